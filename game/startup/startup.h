// Start-up: the display, the pictures, the title screen, the tuning file, the
// new game and the galaxy, then the turn loop. The top of the game, beside
// the turn loop: it calls the start-up steps of every subsystem, and only
// the program entry calls it.
#pragma once

#include <cstdint>
#include <string>

// The program's entry into the game, once per run; the turn loop ends the
// program, so it returns only when called again.
int32_t ProgramEntry();
void GameMain();

// Called by main() before the program entry: the first touch of the
// galaxy's memory would hold up the first frame after the title by a tenth
// of a second, so the platform gets it done on a helper while the window
// opens and the title shows. The game cannot tell.
void PrepareGalaxyMemory();

// Everything from the program's entry to the first frame of play, as
// GameMain runs it before the turn loop: the steps below, in their order.
// Ends the program when the game cannot start.
void StartUp();

// The steps of start-up, in the order StartUp runs them.
// The display opened and cleared, pictures 1..15 and the arcade field: all
// that comes before the title. Ends the program when the game cannot start.
void OpenTheGame();
void LoadCockpitPictures();  // pictures 1..15 (weapon panel, cockpit, arcade)
void RunTitleScreen();       // one draw before it, then frames until Enter or Escape
void DrawTitleFrame();       // one title frame, drawn but not yet presented
void LoadStatusPictures();   // pictures 16..41 (status display, combat screens)
bool NewGameSequence();      // grids, bank, seed, new-game values; false without memory

// Everything between the end of the title screen and the turn loop: arcade
// layout, pictures 16..41, tuning file, new game, generation. False when the
// game cannot start: the reason is then on standard error and in
// StartFailure().
bool StartNewGame();
const std::string& StartFailure();

// The last step before the turn loop: every key hit on the title or while
// the new game was made is dropped, but Escape, which stays pending for the
// turn loop's first test.
void DropKeysBeforePlay();

// Called by GameMain when the game cannot start once the display is open,
// with the reason already said on standard error: a player who started the
// game from a desktop reads it on the screen until Enter or Escape, then the
// program ends with exit code 1.
[[noreturn]] void ShowStartFailure(const std::string& reason);
