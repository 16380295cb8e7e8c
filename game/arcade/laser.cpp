// The laser: one shot strikes every near or middle enemy whose corner lies in
// the aim box for its range, shield first, then hull.
#include <cstdint>

#include "game/arcade/fight.h"
#include "game/state/game_state.h"
#include "game/state/wrapping.h"
#include "platform/platform.h"

namespace {

// An enemy is in the box when its corner lies strictly between the limits.
struct AimBox {
  int32_t range;
  int32_t left, right;
  int32_t top, bottom;
};

// Tested in this order, each box against slots 1 to 4. The middle box lies
// inside the near one; far enemies are out of reach.
constexpr AimBox kAimBoxes[] = {
    {RangeNear, 480, 525, 178, 220},
    {RangeMiddle, 485, 515, 182, 210},
};

constexpr int32_t DamageRollLow = 9;
constexpr int32_t DamagePerWeaponsLevel = 10;

bool InBox(const AimBox& box, int32_t slot) {
  return EnemyRange[slot] == box.range && EnemyX[slot] > box.left && EnemyX[slot] < box.right &&
         EnemyY[slot] > box.top && EnemyY[slot] < box.bottom;
}

void DamageHull(int32_t slot) {
  // A destroyed enemy in the box keeps losing hull; the count wraps rather
  // than overflows on the rare player who shoots a wreck forever.
  EnemyHull[slot] = WrapSub(EnemyHull[slot], DamageRoll);
  if (EnemyHull[slot] < 0) EnemyAlive[slot] = 0;
}

// Three steps one after the other, each on what the one before left: a
// roll that outruns the shield takes the rest from the hull.
void ApplyDamage(int32_t slot) {
  if (EnemyShield[slot] < 1) DamageHull(slot);
  if (EnemyShield[slot] > 0 && EnemyShield[slot] > DamageRoll) {
    EnemyShield[slot] = EnemyShield[slot] - DamageRoll;
  }
  if (EnemyShield[slot] > 0 && EnemyShield[slot] < DamageRoll) {
    DamageRoll = DamageRoll - EnemyShield[slot];
    EnemyShield[slot] = 0;
    DamageHull(slot);
  }
}

}  // namespace

void FireLaser() {
  for (const AimBox& box : kAimBoxes) {
    for (int32_t slot = 1; slot <= EnemySlots; ++slot) {
      DamageRoll = RandomInt(DamageRollLow, WrapMul(DamagePerWeaponsLevel, WeaponsLevel));
      if (InBox(box, slot)) ApplyDamage(slot);
    }
  }
}

void DrawLaserFlash() {
  if (LaserTimer > 0) DrawImageAt(LaserPicture, 0, 0, 0);
}
