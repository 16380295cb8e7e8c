/*
 * Checks the enemies' random moves. EnemyDrift draws one roll from 1 to 10 for each slot in order,
 * destroyed or not: 1 adds 10 to x, 2 takes 10 off x, 3 adds 10 to y, 4 takes 10 off y, with x
 * held in 0 to 960 and y in 0 to 730; 5 draws a new range from 1 to 3 at once; 6 to 10 leave the
 * slot. EnemyFireRoll then draws from 1 to 27, and a result of 1 to 4 sets that slot's fire timer
 * to 150 if it is alive.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "arcade/arcade_fixture.h"

namespace {

using EnemyDriftTest = ArcadeTest;

struct DriftCase {
  int32_t roll;
  int32_t x, y, range;
  int32_t xAfter, yAfter, rangeAfter;
};

// Each case is shown by what it sets up, not by its raw bytes.
void PrintTo(const DriftCase& c, std::ostream* out) {
  *out << "roll " << c.roll << " at " << c.x << "," << c.y << " range " << c.range << " ends " << c.xAfter
       << "," << c.yAfter << " range " << c.rangeAfter;
}

class DriftTest : public ArcadeTest, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(DriftTest, EachRollMovesOrReRangesWithinTheScreenLimits) {
  const DriftCase& c = GetParam();
  PlaceEnemy(1, c.x, c.y, c.range);
  EnemyAlive[1] = 0;  // the destroyed drift as well
  script::QueueRandom({c.roll});
  // A roll of 5 is followed by the range roll, so the queued new range is that roll's result;
  // slots 2 to 4 then take 6, 7 and 10.
  if (c.roll == 5) script::QueueRandom({c.rangeAfter});
  script::QueueRandom({6, 7, 10});
  EnemyDrift();
  EXPECT_EQ(EnemyX[1], c.xAfter);
  EXPECT_EQ(EnemyY[1], c.yAfter);
  EXPECT_EQ(EnemyRange[1], c.rangeAfter);
  EXPECT_EQ(script::QueuedRandomLeft(), 0u);
  EXPECT_EQ(EnemyX[2], 200) << "rolls of 6 to 10 keep still";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriftTest,
    ::testing::Values(DriftCase{1, 500, 300, 1, 510, 300, 1}, DriftCase{1, 955, 300, 1, 960, 300, 1},
                      DriftCase{1, 960, 300, 1, 960, 300, 1}, DriftCase{2, 5, 300, 1, 0, 300, 1},
                      DriftCase{3, 500, 725, 1, 500, 730, 1}, DriftCase{4, 500, 5, 1, 500, 0, 1},
                      DriftCase{4, 500, 0, 1, 500, 0, 1}, DriftCase{5, 500, 300, 1, 500, 300, 3},
                      DriftCase{5, 500, 300, 2, 500, 300, 2}, DriftCase{5, 500, 300, 3, 500, 300, 1},
                      DriftCase{6, 500, 300, 2, 500, 300, 2}, DriftCase{10, 500, 300, 2, 500, 300, 2}));

// Slot 2's roll of 5 pulls its range roll, bound 3, in right after it and before slot 3's roll;
// the fire roll comes last.
TEST_F(EnemyDriftTest, DrawsComeSlotBySlotThenTheFireRoll) {
  script::QueueRandom({6, 5, 2, 6, 6, 27});
  EnemyDrift();
  EnemyFireRoll();
  const auto& log = script::RandomLog();
  ASSERT_EQ(log.size(), 6u);
  const int32_t bounds[6] = {10, 10, 3, 10, 10, 27};
  for (size_t draw = 0; draw < 6; ++draw) {
    EXPECT_EQ(log[draw].bound1, 1);
    EXPECT_EQ(log[draw].bound2, bounds[draw]);
  }
}

struct FireCase {
  int32_t roll;
  int32_t deadSlot;    // 0: all alive
  int32_t firingSlot;  // 0: none starts
};

void PrintTo(const FireCase& c, std::ostream* out) {
  *out << "roll " << c.roll;
  if (c.deadSlot != 0) *out << " slot " << c.deadSlot << " destroyed";
  if (c.firingSlot == 0) {
    *out << " starts none";
  } else {
    *out << " starts slot " << c.firingSlot;
  }
}

class FireTest : public ArcadeTest, public ::testing::WithParamInterface<FireCase> {};

// Slot 4 already runs at 40: a roll of 4 puts it back to 150, other rolls leave it; a roll naming
// a destroyed slot starts nothing.
TEST_P(FireTest, ARollOfOneToFourStartsThatLiveSlotsFire) {
  const FireCase& c = GetParam();
  if (c.deadSlot != 0) EnemyAlive[c.deadSlot] = 0;
  EnemyFireTimer[4] = 40;  // already firing
  script::QueueRandom({c.roll});
  EnemyFireRoll();
  for (int32_t slot = 1; slot <= 4; ++slot) {
    const int32_t before = slot == 4 ? 40 : 0;
    EXPECT_EQ(EnemyFireTimer[slot], slot == c.firingSlot ? 150 : before) << "slot " << slot;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FireTest,
                         ::testing::Values(FireCase{3, 0, 3}, FireCase{1, 0, 1}, FireCase{2, 2, 0},
                                           FireCase{4, 0, 4},  // a restart replaces the shot on its way
                                           FireCase{5, 0, 0}, FireCase{27, 0, 0}));

}  // namespace
