// Jumping between systems.
#pragma once

void Hyperjump();
