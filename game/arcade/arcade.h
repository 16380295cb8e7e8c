// The fly-combat arcade mode.
#pragma once

// Start-up: creates the arcade field, before the title screen. False when the
// memory cannot be had.
bool CreateArcadeScene();
// Start-up: lays out the star field and the four enemies, after the title
// screen and before the generator is seeded.
void LayOutArcadeScene();

void FlyCombat();
