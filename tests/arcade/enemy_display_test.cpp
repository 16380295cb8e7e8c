/*
 * Checks DrawArcadeEnemies: each living enemy is drawn as its alien picture scaled by range, 50 by
 * 30 at range 1, 35 by 20 at 2 and 25 by 15 at 3, and that size is written back to its width and
 * height. Ranges 1 and 2 also get hull and shield labels 30 and 42 below the enemy's y, and slots
 * whose fire timer is set, alive or not, get the swords picture at their place.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "arcade/arcade_fixture.h"

namespace {

using EnemyDisplayTest = ArcadeTest;

// Expected picture size for one range, 0 meaning nothing is drawn, and whether labels follow.
struct RangeCase {
  int32_t range;
  int32_t width, height;  // 0: not drawn
  bool labels;
};

// Each case is shown by what it sets up, not by its raw bytes.
void PrintTo(const RangeCase& c, std::ostream* out) {
  *out << "range " << c.range;
  if (c.width == 0) {
    *out << " not drawn";
    return;
  }
  *out << " size " << c.width << " by " << c.height << (c.labels ? " labelled" : " unlabelled");
}

class DisplayByRangeTest : public ArcadeTest, public ::testing::WithParamInterface<RangeCase> {};

// Slot 3 is the only living enemy, so any drawing is its own; hull 0 and shield -4 show the labels
// print the values as they are.
TEST_P(DisplayByRangeTest, SizeAndFiguresFollowTheRange) {
  const RangeCase& c = GetParam();
  for (int32_t slot = 1; slot <= 4; ++slot) AlienPicture[slot] = 40 + slot;
  for (int32_t slot = 1; slot <= 4; ++slot) EnemyAlive[slot] = 0;
  EnemyAlive[3] = 1;
  PlaceEnemy(3, 300, 200, c.range);
  EnemyWidth[3] = 7;
  EnemyHeight[3] = 8;
  EnemyHull[3] = 0;
  EnemyShield[3] = -4;
  DrawArcadeEnemies();
  const auto pictures = CallsOf(script::DrawCall::ImageScaled);
  const auto texts = CallsOf(script::DrawCall::Text);
  if (c.width == 0) {
    EXPECT_TRUE(pictures.empty());
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(EnemyWidth[3], 7) << "an unknown range keeps the last size";
    return;
  }
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].picture, 43);
  EXPECT_EQ(pictures[0].x, 300);
  EXPECT_EQ(pictures[0].y, 200);
  EXPECT_EQ(pictures[0].w, c.width);
  EXPECT_EQ(pictures[0].h, c.height);
  EXPECT_EQ(EnemyWidth[3], c.width);
  EXPECT_EQ(EnemyHeight[3], c.height);
  if (!c.labels) {
    EXPECT_TRUE(texts.empty());
    return;
  }
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "h0");
  EXPECT_EQ(texts[0].x, 300);
  EXPECT_EQ(texts[0].y, 230);
  EXPECT_EQ(texts[1].text, "s-4");
  EXPECT_EQ(texts[1].x, 300);
  EXPECT_EQ(texts[1].y, 242);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayByRangeTest,
                         ::testing::Values(RangeCase{1, 50, 30, true}, RangeCase{2, 35, 20, true},
                                           RangeCase{3, 25, 15, false}, RangeCase{0, 0, 0, false},
                                           RangeCase{4, 0, 0, false}));

// Nine calls: three scaled pictures for living slots 1 to 3, hull labels for near slot 1 and
// middle slot 2, then their shield labels, then swords for slot 1 (timer 150) and destroyed slot 4
// (timer 1) at its fixture place 400, 400; far slot 3 gets no labels.
TEST_F(EnemyDisplayTest, PicturesThenHullThenShieldThenSwords) {
  SwordsPicture = 99;
  PlaceEnemy(1, 100, 100, RangeNear);
  PlaceEnemy(2, 110, 105, RangeMiddle);
  EnemyHull[2] = 75;
  EnemyAlive[4] = 0;
  EnemyFireTimer[4] = 1;  // destroyed, its shot still on the way
  EnemyFireTimer[1] = 150;
  DrawArcadeEnemies();
  const auto& calls = script::DrawCalls();
  ASSERT_EQ(calls.size(), 9u);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(calls[i].kind, script::DrawCall::ImageScaled);
  EXPECT_EQ(calls[3].text, "h100");
  EXPECT_EQ(calls[4].text, "h75");
  EXPECT_EQ(calls[5].text, "s100");
  EXPECT_EQ(calls[6].text, "s100");
  EXPECT_EQ(calls[7].picture, 99);
  EXPECT_EQ(calls[7].x, 100);
  EXPECT_EQ(calls[7].y, 100);
  EXPECT_EQ(calls[8].picture, 99);
  EXPECT_EQ(calls[8].x, 400);
  EXPECT_EQ(calls[8].y, 400);
}

}  // namespace
