/*
 * Tests of the laser shot. FireLaser draws eight rolls in all: one for each of the four enemy
 * slots against the near box, then one for each against the middle box. A roll lands only on a
 * slot whose top-left corner lies in the box of its range. The damage cases pin down how a roll is
 * split between shield and hull, and when a craft counts as destroyed. The last tests cover the
 * roll's bounds and the flash drawn while the laser timer runs.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "arcade/arcade_fixture.h"

namespace {

using LaserTest = ArcadeTest;

// Eight rolls a shot: slots 1..4 against the near box, then the middle box.
void QueueShot(int32_t slot1Near, int32_t slot1Middle) {
  // Index 0 and index 4 are slot 1's near and middle rolls. The rolls of 9 for slots 2..4 land
  // nowhere unless a test places a craft in those slots.
  script::QueueRandom({slot1Near, 9, 9, 9, slot1Middle, 9, 9, 9});
}

struct BoxCase {
  int32_t range, x, y;
  bool hit;
};

// Each case is shown by what it sets up, not by its raw bytes.
void PrintTo(const BoxCase& c, std::ostream* out) {
  *out << "range " << c.range << " at " << c.x << "," << c.y << (c.hit ? " hit" : " missed");
}

class AimBoxTest : public ArcadeTest, public ::testing::WithParamInterface<BoxCase> {};

// The near box runs x 481..524, y 179..219, and the middle box x 486..514, y 183..209, with both
// ends hit. A roll of 15 takes a full shield of 100 down to 85. As the range 3 case shows, a range
// other than near or middle is never hit.
TEST_P(AimBoxTest, TheCornerMustLieStrictlyInsideTheBoxOfItsRange) {
  const BoxCase& c = GetParam();
  PlaceEnemy(1, c.x, c.y, c.range);
  QueueShot(15, 15);
  FireLaser();
  EXPECT_EQ(EnemyShield[1], c.hit ? 85 : 100);
  EXPECT_EQ(script::QueuedRandomLeft(), 0u) << "a roll is drawn for every test, hit or not";
}

INSTANTIATE_TEST_SUITE_P(Cases, AimBoxTest,
                         ::testing::Values(BoxCase{1, 481, 179, true}, BoxCase{1, 524, 219, true},
                                           BoxCase{1, 480, 200, false}, BoxCase{1, 525, 200, false},
                                           BoxCase{1, 500, 178, false}, BoxCase{1, 500, 220, false},
                                           BoxCase{2, 486, 183, true}, BoxCase{2, 514, 209, true},
                                           BoxCase{2, 485, 200, false}, BoxCase{2, 515, 200, false},
                                           BoxCase{2, 500, 182, false}, BoxCase{2, 500, 210, false},
                                           // Inside the near box only, at middle range.
                                           BoxCase{2, 481, 179, false}, BoxCase{3, 500, 200, false}));

struct DamageCase {
  int32_t shield, hull, roll;
  int32_t shieldAfter, hullAfter, aliveAfter;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << "shield " << c.shield << " hull " << c.hull << " roll " << c.roll << " leaves shield "
       << c.shieldAfter << " hull " << c.hullAfter << (c.aliveAfter != 0 ? " flying" : " destroyed");
}

class DamageTest : public ArcadeTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTest, ShieldThenHullStepByStep) {
  const DamageCase& c = GetParam();
  WeaponsLevel = 6;
  PlaceEnemy(1, 500, 200, RangeNear);
  EnemyShield[1] = c.shield;
  EnemyHull[1] = c.hull;
  QueueShot(c.roll, 9);
  FireLaser();
  EXPECT_EQ(EnemyShield[1], c.shieldAfter);
  EXPECT_EQ(EnemyHull[1], c.hullAfter);
  EXPECT_EQ(EnemyAlive[1], c.aliveAfter);
}

// Take roll d and shield s. A shield of 0 puts all of d on the hull, and a shield of 2d or more
// loses d. A shield of exactly d is left untouched. Otherwise the shield goes to 0 and the hull
// loses 2d-s when s is above d, or d-s when s is below it: shield 100 against roll 60 costs
// 120-100 = 20 hull. Only a hull below 0 clears the alive flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageTest,
    ::testing::Values(DamageCase{100, 100, 60, 0, 80, 1},    // d+1..2d-1: 2d-s of hull
                      DamageCase{100, 100, 50, 50, 100, 1},  // 2d or more
                      DamageCase{50, 100, 50, 50, 100, 1},   // exactly d: nothing
                      DamageCase{30, 100, 45, 0, 85, 1},     // 1..d-1: d-s of hull
                      DamageCase{0, 100, 20, 0, 80, 1},      // no shield
                      DamageCase{0, 9, 9, 0, 0, 1},          // hull 0 still flies
                      DamageCase{0, 5, 9, 0, -4, 0},         // below 0: destroyed
                      DamageCase{10, 5, 60, 0, -45, 0},
                      // Each row at both of its ends, roll 20.
                      DamageCase{1, 100, 20, 0, 81, 1}, DamageCase{19, 100, 20, 0, 99, 1},
                      DamageCase{20, 100, 20, 20, 100, 1}, DamageCase{21, 100, 20, 0, 81, 1},
                      DamageCase{39, 100, 20, 0, 99, 1}, DamageCase{40, 100, 20, 20, 100, 1},
                      // A hull left at exactly 0 flies on; at -1 it is destroyed.
                      DamageCase{0, 9, 10, 0, -1, 0}, DamageCase{5, 5, 10, 0, 0, 1},
                      DamageCase{5, 4, 10, 0, -1, 0}));

// By index, slot 1 takes the near roll of 10 and slot 3 the near roll of 20. Slot 4 takes the
// middle roll of 12, the last of the eight. Slot 2 is empty, so its 9 lands nowhere.
TEST_F(LaserTest, OneShotHitsEveryEnemyInABoxWithItsOwnRoll) {
  PlaceEnemy(1, 500, 200, RangeNear);
  PlaceEnemy(3, 510, 190, RangeNear);
  PlaceEnemy(4, 500, 200, RangeMiddle);
  script::QueueRandom({10, 9, 20, 9, 9, 9, 9, 12});
  FireLaser();
  EXPECT_EQ(EnemyShield[1], 90);
  EXPECT_EQ(EnemyShield[3], 80);
  EXPECT_EQ(EnemyShield[4], 88);
}

// Slot 2's near roll of 20 goes wholly to the hull because the shield is 0, so -4 falls to -24.
TEST_F(LaserTest, ADestroyedEnemyInTheBoxKeepsLosingHullAndStaysDestroyed) {
  PlaceEnemy(2, 500, 200, RangeNear);
  EnemyAlive[2] = 0;
  EnemyShield[2] = 0;
  EnemyHull[2] = -4;
  script::QueueRandom({9, 20, 9, 9, 9, 9, 9, 9});
  FireLaser();
  EXPECT_EQ(EnemyHull[2], -24);
  EXPECT_EQ(EnemyAlive[2], 0);
}

// Each of the eight draws carries the bounds 9 and ten times the level, so level 6 asks for 9 and
// 60.
TEST_F(LaserTest, TheRollGrowsWithTheWeaponsLevel) {
  for (int32_t level = 0; level <= 6; ++level) {
    WeaponsLevel = level;
    script::ClearRandomLog();
    FireLaser();
    ASSERT_EQ(script::RandomLog().size(), 8u);
    for (const script::RandomDraw& draw : script::RandomLog()) {
      EXPECT_EQ(draw.bound1, 9);
      EXPECT_EQ(draw.bound2, 10 * level);
    }
  }
}

TEST_F(LaserTest, TheFlashIsTheLaserPictureAtTheCornerWhileTheTimerRuns) {
  LaserPicture = 77;
  LaserTimer = 1;
  DrawLaserFlash();
  ASSERT_EQ(script::DrawCalls().size(), 1u);
  EXPECT_EQ(script::DrawCalls()[0].picture, 77);
  EXPECT_EQ(script::DrawCalls()[0].x, 0);
  EXPECT_EQ(script::DrawCalls()[0].y, 0);
  LaserTimer = 0;
  DrawLaserFlash();
  EXPECT_EQ(script::DrawCalls().size(), 1u);
}

TEST_F(LaserTest, WithoutWeaponsTheRollRunsFromNothingToNine) {
  // The bounds come as 9 and 0: a roll of 0 leaves shield and hull as they
  // were, a roll of 9 is the most it can do.
  WeaponsLevel = 0;
  PlaceEnemy(1, 500, 200, RangeNear);
  PlaceEnemy(2, 500, 200, RangeNear);
  EnemyShield[2] = 0;
  script::QueueRandom({0, 0, 9, 9, 9, 9, 9, 9});
  FireLaser();
  EXPECT_EQ(EnemyShield[1], 100);
  EXPECT_EQ(EnemyHull[2], 100);
  script::QueueRandom({9, 9, 0, 0, 0, 0, 0, 0});
  FireLaser();
  EXPECT_EQ(EnemyShield[1], 91);
  EXPECT_EQ(EnemyHull[2], 91);
  for (const script::RandomDraw& draw : script::RandomLog()) {
    EXPECT_EQ(draw.bound1, 9);
    EXPECT_EQ(draw.bound2, 0);
  }
}

}  // namespace
