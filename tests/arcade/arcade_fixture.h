// Fly-combat tests: a new game with the four enemy slots set out of harm's
// way, so a case places only the enemies it is about.
#pragma once

#include <cstdint>
#include <vector>

#include "game/arcade/fight.h"
#include "support/game_fixture.h"

// The draw calls of one kind, by default in the frame being built.
inline std::vector<script::DrawCall> CallsOf(
    script::DrawCall::Kind kind, const std::vector<script::DrawCall>& calls = script::DrawCalls()) {
  std::vector<script::DrawCall> found;
  for (const script::DrawCall& call : calls) {
    if (call.kind == kind) found.push_back(call);
  }
  return found;
}

// Plane 0 of every cell of the field, [0][0] to [400][400].
inline std::vector<int32_t> FieldPlane0() {
  std::vector<int32_t> cells;
  for (int32_t i = 0; i <= FieldLast; ++i) {
    for (int32_t j = 0; j <= FieldLast; ++j) cells.push_back(ArcadeField[0][i][j]);
  }
  return cells;
}

class ArcadeTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (int32_t slot = 1; slot <= EnemySlots; ++slot) {
      // Far, so no shot reaches them; alive and at full strength.
      PlaceEnemy(slot, 100 * slot, 400, RangeFar);
      EnemyAlive[slot] = 1;
      EnemyHull[slot] = 100;
      EnemyShield[slot] = 100;
    }
    // A runaway loop stops the test instead of hanging it.
    script::SetPresentCap(1000);
  }

  static void PlaceEnemy(int32_t slot, int32_t x, int32_t y, int32_t range) {
    EnemyX[slot] = x;
    EnemyY[slot] = y;
    EnemyRange[slot] = range;
  }
};
