// What the enemies do of their own accord, each time a key of the player
// acts: drift by chance, and now and then open fire.
#include <cstdint>

#include "game/arcade/fight.h"
#include "game/state/game_state.h"
#include "platform/platform.h"

namespace {

// One roll in ten each: right, left, down, up, a new range; else keep still.
constexpr int32_t DriftRollRange = 10;
constexpr int32_t DriftRight = 1;
constexpr int32_t DriftLeft = 2;
constexpr int32_t DriftDown = 3;
constexpr int32_t DriftUp = 4;
constexpr int32_t DriftNewRange = 5;

// A roll of 1 to 4 names the slot that opens fire; the rest start nothing.
constexpr int32_t FireRollRange = 27;

}  // namespace

void EnemyDrift() {
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) {
    ArcadeRoll = RandomInt(1, DriftRollRange);
    switch (ArcadeRoll) {
      case DriftRight:
        MoveEnemyX(slot, EnemyStep);
        break;
      case DriftLeft:
        MoveEnemyX(slot, -EnemyStep);
        break;
      case DriftDown:
        MoveEnemyY(slot, EnemyStep);
        break;
      case DriftUp:
        MoveEnemyY(slot, -EnemyStep);
        break;
      case DriftNewRange:
        EnemyRange[slot] = RandomInt(RangeNear, RangeFar);
        break;
      default:
        break;
    }
  }
}

void EnemyFireRoll() {
  ArcadeRoll = RandomInt(1, FireRollRange);
  // A slot already firing starts again: its shot on the way never lands.
  if (ArcadeRoll >= 1 && ArcadeRoll <= EnemySlots && EnemyAlive[ArcadeRoll] == 1) {
    EnemyFireTimer[ArcadeRoll] = EnemyFireStart;
  }
}
