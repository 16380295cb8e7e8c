#include "game/startup/startup.h"
#include "platform/platform.h"
#include "platform/sdl_backend.h"

int main(int, char**) {
  // The renderer probe forks, so it goes first, while there is one thread.
  sdl::Install();
  PrepareGalaxyMemory();
  return ProgramEntry();
}
