// The game from its start to its title shown in a real window, then out:
// timed as a whole process beside one_sdl_frame, the least SDL program that
// shows a frame (scripts/bench-table.sh runs the two side by side).
#include "game/startup/startup.h"
#include "game/state/game_state.h"
#include "platform/platform.h"
#include "platform/sdl_backend.h"

int main(int, char**) {
  // As the game's own main() starts.
  sdl::Install();
  PrepareGalaxyMemory();
  OpenTheGame();
  RandomInt(MousePosX(), MousePosY());
  DrawTitleFrame();
  FlipBuffers(-1);
  EndProgram(0);
}
