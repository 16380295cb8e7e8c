#include <gtest/gtest.h>

#include <vector>

#include "arcade/arcade_fixture.h"
#include "game/arcade/arcade.h"

namespace {

using StarFieldTest = ArcadeTest;

TEST_F(StarFieldTest, SteeringTurnsTheFieldAndWrapsAtTheEdges) {
  ArcadeField[0][5][0] = 1;
  ArcadeField[100][7][0] = 2;
  ArcadeField[3][0][0] = 3;
  ArcadeField[4][76][0] = 4;
  SteerRight();
  EXPECT_EQ(ArcadeField[400][5][0], 1);
  EXPECT_EQ(ArcadeField[99][7][0], 2);
  EXPECT_EQ(ArcadeField[0][5][0], 0);
  SteerLeft();
  EXPECT_EQ(ArcadeField[0][5][0], 1);
  EXPECT_EQ(ArcadeField[100][7][0], 2);
  SteerLeft();
  EXPECT_EQ(ArcadeField[101][7][0], 2);
  SteerUp();
  EXPECT_EQ(ArcadeField[4][400][0], 3);
  EXPECT_EQ(ArcadeField[5][75][0], 4);
  SteerDown();
  SteerDown();
  EXPECT_EQ(ArcadeField[4][1][0], 3);
  EXPECT_EQ(ArcadeField[5][77][0], 4);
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

class SlideTest : public ArcadeTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, EnemiesSlideTenPixelsAndStopAtTheScreenLimits) {
  const SlideCase& c = GetParam();
  PlaceEnemy(2, c.x, c.y, RangeNear);
  EnemyAlive[2] = 0;  // the destroyed slide like the living
  c.step();
  EXPECT_EQ(EnemyX[2], c.xAfter);
  EXPECT_EQ(EnemyY[2], c.yAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlideTest,
    ::testing::Values(SlideCase{SteerRight, 5, 300, 0, 300}, SlideCase{SteerRight, 500, 300, 490, 300},
                      SlideCase{SteerLeft, 0, 300, 10, 300}, SlideCase{SteerLeft, 955, 300, 960, 300},
                      SlideCase{SteerDown, 500, 725, 500, 730}, SlideCase{SteerDown, 500, 300, 500, 310},
                      SlideCase{SteerUp, 500, 0, 500, 0}, SlideCase{SteerUp, 500, 5, 500, 0}));

TEST_F(StarFieldTest, TheViewDrawsEachKindAtTenTimesItsCell) {
  for (int32_t star = 1; star <= 5; ++star) StarPicture[star] = 200 + star;
  for (int32_t kind = 1; kind <= 7; ++kind) ArcadeField[kind][2 * kind][0] = kind;
  ArcadeField[100][76][0] = 1;  // the last cell in view
  ArcadeField[101][3][0] = 2;   // out of view
  ArcadeField[3][77][0] = 3;
  ArcadeField[50][50][0] = 8;  // no such kind
  ArcadeField[51][50][0] = -1;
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

}  // namespace
