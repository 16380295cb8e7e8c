// Start-up: the display, the pictures, the title screen, the tuning file, the
// new game and the galaxy, then the turn loop.
#pragma once

#include <cstdint>

// The program's entry into the game, once per run; the turn loop ends the
// program, so it returns only when called again.
int32_t ProgramEntry();
void GameMain();

// The steps of start-up, in the order GameMain runs them.
void LoadCockpitPictures();  // pictures 1..15 (weapon panel, cockpit, arcade)
void RunTitleScreen();       // one draw before it, then frames until Enter or Escape
void LoadStatusPictures();   // pictures 16..41 (status display, combat screens)
void ReadValuesFile();       // the sixteen tuning values
bool NewGameSequence();      // grids, bank, seed, new-game values; false without memory

// Everything between the end of the title screen and the turn loop: arcade
// layout, pictures 16..41, tuning file, new game, generation. False (after a
// message on standard error) when the game cannot start.
bool StartNewGame();
