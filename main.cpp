#include "game/startup/startup.h"
#include "game/state/game_state.h"
#include "platform/platform.h"
#include "platform/sdl_backend.h"

int main(int, char**) {
  // The renderer probe forks, so it goes first, while there is one thread.
  sdl::Install();
  // The first touch of the galaxy's memory would hold up the first frame
  // after the title by a tenth of a second; a helper gets it done while the
  // window opens. The arcade field is asked for first, before the title.
  PrepareZeroedBlocks({ArcadeFieldBytes, SectorGridBytes, GridStoreBytes});
  return ProgramEntry();
}
