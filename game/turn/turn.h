// The turn loop, the status display, the sector chart and sector travel.
#pragma once

#include <cstdint>

// Runs frames until Escape; ends the program.
[[noreturn]] void MainLoop();
// One frame of the turn loop, from the credits sum to the present.
void RunFrame();

void DrawHud();
void DrawSectorChart();

void CountdownExpiry();
void InvestigateWreck();
// One arrow key: KeyRight, KeyLeft, KeyDown or KeyUp.
void MoveSector(int32_t key);
