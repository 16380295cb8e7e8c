#include "game/arcade/arcade.h"
#include "game/state/game_state.h"

bool CreateArcadeScene() {
  if (!CreateArcadeField()) return false;
  // The marker the fly-combat loop carries along with the star field.
  ArcadeField[5][5][1] = 1;
  return true;
}

// The star field and the enemies' places arrive with the fly-combat mode.
void LayOutArcadeScene() {}
