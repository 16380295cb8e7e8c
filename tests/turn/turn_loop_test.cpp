#include <gtest/gtest.h>

#include <climits>

#include "game/turn/turn.h"
#include "support/game_fixture.h"

namespace {

using TurnLoopTest = GameTest;

TEST_F(TurnLoopTest, EscapeEndsTheProgramAfterTheFrameItWasHitIn) {
  script::ScheduleKey(2, KeyEscape);
  try {
    MainLoop();
    FAIL() << "MainLoop returned";
  } catch (const script::ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  EXPECT_EQ(script::PresentCount(), 2);
}

TEST_F(TurnLoopTest, FrameStartsWithTheBridgeAndEndsWithTheMessageLines) {
  LoadPictures();
  MessageLine1 = "first line";
  MessageLine2 = "second line";
  RunFrames(1);
  const auto& calls = script::PresentedDrawCalls();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, script::DrawCall::Clear);
  EXPECT_EQ(calls[1].kind, script::DrawCall::Image);
  EXPECT_EQ(calls[1].picture, BridgePicture);
  EXPECT_EQ(calls[1].x, 665);
  EXPECT_EQ(calls[1].y, 75);
  EXPECT_TRUE(Drew("first line", 275, 423));
  EXPECT_TRUE(Drew("second line", 275, 443));
  // The message lines stay until a block replaces them.
  RunFrames(1);
  EXPECT_TRUE(Drew("first line", 275, 423));
}

TEST_F(TurnLoopTest, TotalCreditsIsRecomputedEveryFrame) {
  BankedCredits = 1200;
  ShipCredits = 34;
  RunFrames(1);
  EXPECT_EQ(TotalCredits, 1234);
}

TEST_F(TurnLoopTest, AnEscapePodDropsTheCombatModeBeforeTheFrameIsDrawn) {
  ShipClass = EscapePod;
  CombatMode = CombatShipToShip;
  RunFrames(1);
  EXPECT_EQ(CombatMode, CombatNone);
}

struct AllyRollCase {
  int32_t pointerY, clock;
  int32_t bound;  // the second bound the draw is asked for
};

class AllyRollTest : public GameTest, public ::testing::WithParamInterface<AllyRollCase> {};

TEST_P(AllyRollTest, IsDrawnEveryFrameFromOneToPointerPlusHundredPlusClock) {
  script::SetPointer(0, GetParam().pointerY);
  script::SetClock(GetParam().clock);
  AllyRoll = 0;
  script::ClearRandomLog();
  RunFrames(1);
  ASSERT_FALSE(script::RandomLog().empty());
  const script::RandomDraw& draw = script::RandomLog().front();
  EXPECT_EQ(draw.bound1, 1);
  EXPECT_EQ(draw.bound2, GetParam().bound);
  int32_t low = std::min(1, GetParam().bound), high = std::max(1, GetParam().bound);
  EXPECT_GE(AllyRoll, low);
  EXPECT_LE(AllyRoll, high);
}

INSTANTIATE_TEST_SUITE_P(Cases, AllyRollTest,
                         ::testing::Values(AllyRollCase{0, 0, 100}, AllyRollCase{300, 5000, 5400},
                                           // A clock near its top wraps the sum to a negative bound.
                                           AllyRollCase{10, INT_MAX - 50, INT_MIN + 59}));

}  // namespace
