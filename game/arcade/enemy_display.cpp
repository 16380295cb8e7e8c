// The enemies as the cockpit sees them: sized by range, with hull and shield
// figures under the ones in reach, and swords on every slot that is firing.
#include <cstdint>
#include <iterator>
#include <string>

#include "game/arcade/fight.h"
#include "game/state/game_state.h"
#include "platform/platform.h"

namespace {

struct DrawnSize {
  int32_t width, height;
};

// By range 1 (near) to 3 (far); index 0 is no range at all.
constexpr DrawnSize kSizeByRange[] = {{0, 0}, {50, 30}, {35, 20}, {25, 15}};
constexpr int32_t RangeCount = static_cast<int32_t>(std::size(kSizeByRange));

// Under the picture's corner, the same for every range.
constexpr int32_t HullLabelBelow = 30;
constexpr int32_t ShieldLabelBelow = 42;

bool KnownRange(int32_t slot) { return EnemyRange[slot] >= RangeNear && EnemyRange[slot] < RangeCount; }

// Alive and drawn, with its figures when near or middle.
bool Shown(int32_t slot) { return EnemyAlive[slot] == 1 && KnownRange(slot); }
bool Labelled(int32_t slot) { return Shown(slot) && EnemyRange[slot] < RangeFar; }

void DrawLabel(char letter, int32_t value, int32_t x, int32_t y) {
  static std::string label;
  label.assign(1, letter);
  label += IntToString(value);
  DrawString(label, x, y);
}

}  // namespace

void DrawArcadeEnemies() {
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) {
    if (!KnownRange(slot)) continue;
    EnemyWidth[slot] = kSizeByRange[EnemyRange[slot]].width;
    EnemyHeight[slot] = kSizeByRange[EnemyRange[slot]].height;
  }
  // Every picture first, so no enemy hides another's figures.
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) {
    if (Shown(slot)) {
      DrawImageScaled(AlienPicture[slot], EnemyX[slot], EnemyY[slot], EnemyWidth[slot], EnemyHeight[slot], 0);
    }
  }
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) {
    if (Labelled(slot)) DrawLabel('h', EnemyHull[slot], EnemyX[slot], EnemyY[slot] + HullLabelBelow);
  }
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) {
    if (Labelled(slot)) DrawLabel('s', EnemyShield[slot], EnemyX[slot], EnemyY[slot] + ShieldLabelBelow);
  }
  // A shot on its way shows even after its enemy is gone.
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) {
    if (EnemyFireTimer[slot] > 0) DrawImageAt(SwordsPicture, EnemyX[slot], EnemyY[slot], 0);
  }
}
