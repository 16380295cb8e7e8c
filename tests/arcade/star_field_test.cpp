/*
 * Tests of the arcade star field, a 401 by 401 plane ArcadeField[0][i][j], and of the steering
 * calls that turn it. Each step shifts every cell by one along i or j, wrapping at the edges. Each
 * step also slides the enemy crafts ten pixels, stopping at the screen limits. DrawArcadeField is
 * checked for which cells are in view, where each kind is drawn and in what order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "arcade/arcade_fixture.h"
#include "game/arcade/arcade.h"

namespace {

using StarFieldTest = ArcadeTest;

// SteerRight moves a cell from i to i-1, with 0 wrapping to 400, and SteerLeft moves it the other
// way. SteerUp moves j to j-1, with 0 wrapping to 400, and SteerDown moves it back. The net left
// step carries cells 3 and 4 to i 4 and 5 before the vertical steps run.
TEST_F(StarFieldTest, SteeringTurnsTheFieldAndWrapsAtTheEdges) {
  ArcadeField[0][0][5] = 1;
  ArcadeField[0][100][7] = 2;
  ArcadeField[0][3][0] = 3;
  ArcadeField[0][4][76] = 4;
  SteerRight();
  EXPECT_EQ(ArcadeField[0][400][5], 1);
  EXPECT_EQ(ArcadeField[0][99][7], 2);
  EXPECT_EQ(ArcadeField[0][0][5], 0);
  SteerLeft();
  EXPECT_EQ(ArcadeField[0][0][5], 1);
  EXPECT_EQ(ArcadeField[0][100][7], 2);
  SteerLeft();
  EXPECT_EQ(ArcadeField[0][101][7], 2);
  SteerUp();
  EXPECT_EQ(ArcadeField[0][4][400], 3);
  EXPECT_EQ(ArcadeField[0][5][75], 4);
  SteerDown();
  SteerDown();
  EXPECT_EQ(ArcadeField[0][4][1], 3);
  EXPECT_EQ(ArcadeField[0][5][77], 4);
}

TEST_F(StarFieldTest, EveryStepMovesTheCellsNextToBothEdges) {
  struct Step {
    void (*step)();
    int32_t fromI, fromJ, toI, toJ;
  };
  const Step steps[] = {
      {SteerRight, 400, 9, 399, 9}, {SteerRight, 1, 9, 0, 9},  {SteerLeft, 399, 9, 400, 9},
      {SteerLeft, 0, 9, 1, 9},      {SteerUp, 9, 400, 9, 399}, {SteerUp, 9, 1, 9, 0},
      {SteerDown, 9, 399, 9, 400},  {SteerDown, 9, 400, 9, 0},
  };
  for (const Step& s : steps) {
    ArcadeField[0][s.fromI][s.fromJ] = 6;
    s.step();
    EXPECT_EQ(ArcadeField[0][s.toI][s.toJ], 6) << s.fromI << "," << s.fromJ;
    ArcadeField[0][s.toI][s.toJ] = 0;
    // Clearing the one moved cell must leave the whole plane at zero, so a step neither copies a
    // cell nor leaves one behind at an edge.
    EXPECT_EQ(FieldPlane0(), std::vector<int32_t>(401 * 401, 0)) << s.fromI << "," << s.fromJ;
  }
}

TEST_F(StarFieldTest, AFullTurnOrTwoOppositeStepsLeaveTheFieldAsItWas) {
  LayOutArcadeScene();
  const std::vector<int32_t> before = FieldPlane0();
  SteerRight();
  EXPECT_NE(FieldPlane0(), before);
  SteerLeft();
  EXPECT_EQ(FieldPlane0(), before);
  SteerDown();
  SteerUp();
  EXPECT_EQ(FieldPlane0(), before);
  // The plane is 401 cells wide, so 401 single steps bring every cell back to where it started.
  for (int32_t step = 0; step < 401; ++step) SteerUp();
  EXPECT_EQ(FieldPlane0(), before);
  for (int32_t step = 0; step < 401; ++step) SteerLeft();
  EXPECT_EQ(FieldPlane0(), before);
}

struct SlideCase {
  void (*step)();
  int32_t x, y;
  int32_t xAfter, yAfter;
};

// A case is shown by the step and where it moves the enemies: its raw bytes,
// the step's address among them, would give the test another name in every
// build.
void PrintTo(const SlideCase& c, std::ostream* out) {
  const char* step = c.step == SteerRight  ? "right"
                     : c.step == SteerLeft ? "left"
                     : c.step == SteerDown ? "down"
                     : c.step == SteerUp   ? "up"
                                           : "another step";
  *out << "steer " << step << " " << c.x << "," << c.y << " to " << c.xAfter << "," << c.yAfter;
}

class SlideTest : public ArcadeTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, EnemiesSlideTenPixelsAndStopAtTheScreenLimits) {
  const SlideCase& c = GetParam();
  for (int32_t slot = 1; slot <= 4; ++slot) PlaceEnemy(slot, c.x, c.y, RangeNear);
  EnemyAlive[2] = 0;  // the destroyed slide like the living
  c.step();
  for (int32_t slot = 1; slot <= 4; ++slot) {
    EXPECT_EQ(EnemyX[slot], c.xAfter) << "slot " << slot;
    EXPECT_EQ(EnemyY[slot], c.yAfter) << "slot " << slot;
  }
}

// Right and Up take 10 off x or y and stop at 0. Left and Down add 10 and stop at x 960 or y 730,
// so 955 moves only as far as 960.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlideTest,
    ::testing::Values(SlideCase{SteerRight, 5, 300, 0, 300}, SlideCase{SteerRight, 500, 300, 490, 300},
                      SlideCase{SteerLeft, 0, 300, 10, 300}, SlideCase{SteerLeft, 955, 300, 960, 300},
                      SlideCase{SteerDown, 500, 725, 500, 730}, SlideCase{SteerDown, 500, 300, 500, 310},
                      SlideCase{SteerUp, 500, 0, 500, 0}, SlideCase{SteerUp, 500, 5, 500, 0}));

// A cell at i, j is drawn at 10*i, 10*j. Kinds 1 and 2 are drawn as the texts dot and plus, and
// kinds 3..7 as StarPicture 1..5. Only i up to 100 and j up to 76 are in view, and kinds 8 and -1
// draw nothing, which gives eight calls in all.
TEST_F(StarFieldTest, TheViewDrawsEachKindAtTenTimesItsCell) {
  for (int32_t star = 1; star <= 5; ++star) StarPicture[star] = 200 + star;
  for (int32_t kind = 1; kind <= 7; ++kind) ArcadeField[0][kind][2 * kind] = kind;
  ArcadeField[0][100][76] = 1;  // the last cell in view
  ArcadeField[0][101][3] = 2;   // out of view
  ArcadeField[0][3][77] = 3;
  ArcadeField[0][50][50] = 8;  // no such kind
  ArcadeField[0][51][50] = -1;
  DrawArcadeField();
  const auto& calls = script::DrawCalls();
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls[0].text, ".");
  EXPECT_EQ(calls[0].x, 10);
  EXPECT_EQ(calls[0].y, 20);
  EXPECT_EQ(calls[1].text, "+");
  EXPECT_EQ(calls[1].x, 20);
  EXPECT_EQ(calls[1].y, 40);
  for (int32_t kind = 3; kind <= 7; ++kind) {
    const script::DrawCall& call = calls[kind - 1];
    EXPECT_EQ(call.kind, script::DrawCall::Image);
    EXPECT_EQ(call.picture, 200 + kind - 2);
    EXPECT_EQ(call.x, 10 * kind);
    EXPECT_EQ(call.y, 20 * kind);
  }
  EXPECT_EQ(calls[7].text, ".");
  EXPECT_EQ(calls[7].x, 1000);
  EXPECT_EQ(calls[7].y, 760);
}

TEST_F(StarFieldTest, TheViewIsDrawnColumnByColumn) {
  // A later column covers an earlier one, whatever the rows.
  ArcadeField[0][1][5] = 1;
  ArcadeField[0][2][1] = 2;
  DrawArcadeField();
  const auto& calls = script::DrawCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, ".");
  EXPECT_EQ(calls[1].text, "+");
}

}  // namespace
