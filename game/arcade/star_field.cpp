// The star field behind the fight and the arrow keys that fly through it.
// The field is kept relative to the view: steering turns its contents by one
// cell and slides the enemies with it; cell [i][j] is always drawn at
// (10i, 10j).
#include <cstdint>
#include <cstring>
#include <iterator>

#include "game/arcade/fight.h"
#include "game/state/game_state.h"
#include "platform/platform.h"

namespace {

constexpr int32_t FieldCells = FieldLast + 1;
constexpr size_t RowBytes = sizeof(int32_t) * FieldCells;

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

// Row i of the star field: the cells [i][0..400].
int32_t* Row(int32_t i) { return ArcadeField[0][i]; }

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
  int32_t firstRow[FieldCells];
  std::memcpy(firstRow, Row(0), RowBytes);
  for (int32_t i = 0; i < FieldLast; ++i) std::memcpy(Row(i), Row(i + 1), RowBytes);
  std::memcpy(Row(FieldLast), firstRow, RowBytes);
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) MoveEnemyX(slot, -EnemyStep);
}

void SteerLeft() {
  int32_t lastRow[FieldCells];
  std::memcpy(lastRow, Row(FieldLast), RowBytes);
  for (int32_t i = FieldLast; i > 0; --i) std::memcpy(Row(i), Row(i - 1), RowBytes);
  std::memcpy(Row(0), lastRow, RowBytes);
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) MoveEnemyX(slot, EnemyStep);
}

void SteerUp() {
  for (int32_t i = 0; i < FieldCells; ++i) {
    int32_t* row = Row(i);
    const int32_t first = row[0];
    std::memmove(row, row + 1, RowBytes - sizeof(int32_t));
    row[FieldLast] = first;
  }
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) MoveEnemyY(slot, -EnemyStep);
}

void SteerDown() {
  for (int32_t i = 0; i < FieldCells; ++i) {
    int32_t* row = Row(i);
    const int32_t last = row[FieldLast];
    std::memmove(row + 1, row, RowBytes - sizeof(int32_t));
    row[0] = last;
  }
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) MoveEnemyY(slot, EnemyStep);
}

void DrawArcadeField() {
  for (int32_t i = 0; i <= FieldViewLastI; ++i) {
    for (int32_t j = 0; j <= FieldViewLastJ; ++j) {
      const int32_t kind = Row(i)[j];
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
