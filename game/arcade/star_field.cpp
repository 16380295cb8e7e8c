// The star field behind the fight and the arrow keys that fly through it.
// The field is kept relative to the view: steering turns its contents by one
// cell and slides the enemies with it; cell [i][j] is always drawn at
// (10i, 10j).
#include <cstdint>
#include <iterator>

#include "game/arcade/fight.h"
#include "game/state/game_state.h"
#include "platform/platform.h"

namespace {

constexpr int32_t FieldCells = FieldLast + 1;

// What each object kind of the field draws: a text, a star picture (1..5),
// or nothing.
struct FieldObject {
  const char* text;
  int32_t star;
};

constexpr FieldObject kFieldObjects[] = {
    {nullptr, 0},  // 0: empty space
    {".", 0},     {"+", 0}, {nullptr, 1}, {nullptr, 2}, {nullptr, 3}, {nullptr, 4}, {nullptr, 5},
};
constexpr int32_t FieldObjectKinds = static_cast<int32_t>(std::size(kFieldObjects));

int32_t& Cell(int32_t i, int32_t j) { return ArcadeField[i][j][0]; }

}  // namespace

void MoveEnemyX(int32_t slot, int32_t by) {
  EnemyX[slot] = EnemyX[slot] + by;
  if (EnemyX[slot] < 0) EnemyX[slot] = 0;
  if (EnemyX[slot] > EnemyMaxX) EnemyX[slot] = EnemyMaxX;
}

void MoveEnemyY(int32_t slot, int32_t by) {
  EnemyY[slot] = EnemyY[slot] + by;
  if (EnemyY[slot] < 0) EnemyY[slot] = 0;
  if (EnemyY[slot] > EnemyMaxY) EnemyY[slot] = EnemyMaxY;
}

// The field is closed on itself: what leaves one edge comes back at the
// other, so nothing is ever lost or doubled.
void SteerRight() {
  int32_t firstColumn[FieldCells];
  for (int32_t j = 0; j < FieldCells; ++j) firstColumn[j] = Cell(0, j);
  for (int32_t i = 0; i < FieldLast; ++i) {
    for (int32_t j = 0; j < FieldCells; ++j) Cell(i, j) = Cell(i + 1, j);
  }
  for (int32_t j = 0; j < FieldCells; ++j) Cell(FieldLast, j) = firstColumn[j];
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) MoveEnemyX(slot, -EnemyStep);
}

void SteerLeft() {
  int32_t lastColumn[FieldCells];
  for (int32_t j = 0; j < FieldCells; ++j) lastColumn[j] = Cell(FieldLast, j);
  for (int32_t i = FieldLast; i > 0; --i) {
    for (int32_t j = 0; j < FieldCells; ++j) Cell(i, j) = Cell(i - 1, j);
  }
  for (int32_t j = 0; j < FieldCells; ++j) Cell(0, j) = lastColumn[j];
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) MoveEnemyX(slot, EnemyStep);
}

void SteerUp() {
  for (int32_t i = 0; i < FieldCells; ++i) {
    const int32_t first = Cell(i, 0);
    for (int32_t j = 0; j < FieldLast; ++j) Cell(i, j) = Cell(i, j + 1);
    Cell(i, FieldLast) = first;
  }
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) MoveEnemyY(slot, -EnemyStep);
}

void SteerDown() {
  for (int32_t i = 0; i < FieldCells; ++i) {
    const int32_t last = Cell(i, FieldLast);
    for (int32_t j = FieldLast; j > 0; --j) Cell(i, j) = Cell(i, j - 1);
    Cell(i, 0) = last;
  }
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) MoveEnemyY(slot, EnemyStep);
}

void DrawArcadeField() {
  for (int32_t i = 0; i <= FieldViewLastI; ++i) {
    for (int32_t j = 0; j <= FieldViewLastJ; ++j) {
      const int32_t kind = Cell(i, j);
      if (kind <= 0 || kind >= FieldObjectKinds) continue;
      const FieldObject& object = kFieldObjects[kind];
      const int32_t x = FieldCellPixels * i;
      const int32_t y = FieldCellPixels * j;
      if (object.text != nullptr) {
        DrawString(object.text, x, y);
      } else {
        DrawImageAt(StarPicture[object.star], x, y, 0);
      }
    }
  }
}
