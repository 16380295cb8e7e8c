// The arcade scene start-up prepares: the field, its stars and the four
// enemies' first places. It is drawn before the generator is seeded, so the
// same number of title frames gives the same scene.
#include "game/arcade/arcade.h"
#include "game/arcade/fight.h"
#include "game/state/game_state.h"
#include "platform/platform.h"

namespace {

// One cell in 200 holds something: a dot, a cross or one of five stars.
constexpr int32_t StarChanceRange = 200;
constexpr int32_t ObjectKinds = 7;

}  // namespace

bool CreateArcadeScene() {
  if (!CreateArcadeField()) return false;
  // Plane 1 holds a single marker; the stars live in plane 0.
  ArcadeField[1][5][5] = 1;
  return true;
}

void LayOutArcadeScene() {
  for (int32_t i = 0; i <= FieldLast; ++i) {
    for (int32_t j = 0; j <= FieldLast; ++j) {
      if (RandomInt(1, StarChanceRange) == 1) ArcadeField[0][i][j] = RandomInt(1, ObjectKinds);
    }
  }
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) {
    EnemyX[slot] = RandomInt(1, EnemyMaxX);
    EnemyY[slot] = RandomInt(1, EnemyMaxY);
    EnemyRange[slot] = RandomInt(RangeNear, RangeFar);
  }
}
