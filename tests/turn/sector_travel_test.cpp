#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/turn/turn.h"
#include "support/game_fixture.h"

namespace {

constexpr int32_t KeyI = 'I';
constexpr const char* kMoving = "Moveing to new space sector";
constexpr const char* kNoCrew1 = "WARNING! NO CREW WARNING NO CREW! WARNING!";
constexpr const char* kNoCrew2 = "SHIP MAY BE CAPTURED BY HUNTERS INSTANTLY";

// A draw as the test expects it: bounds and, when known, the result.
struct Draw {
  int32_t bound1, bound2;
};

class SectorTravelTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    MessageLine1 = "old line 1";
    MessageLine2 = "old line 2";
    ShopMenu = 1;
  }

  // One press of an arrow key, straight into its block.
  void Press(int32_t key) {
    script::HitKey(key);
    MoveSector(key);
  }

  static std::vector<Draw> Draws(size_t from = 0) {
    std::vector<Draw> draws;
    const auto& log = script::RandomLog();
    for (size_t i = from; i < log.size(); ++i) draws.push_back({log[i].bound1, log[i].bound2});
    return draws;
  }
  // A whole frame draws the ally roll (1..100 with the pointer and clock at
  // 0) before any block; the blocks' draws follow it.
  static std::vector<Draw> FrameBlockDraws() {
    EXPECT_FALSE(script::RandomLog().empty());
    if (script::RandomLog().empty()) return {};
    EXPECT_EQ(script::RandomLog()[0].bound2, 100);
    return Draws(1);
  }
};

bool operator==(const Draw& a, const Draw& b) { return a.bound1 == b.bound1 && a.bound2 == b.bound2; }
void PrintTo(const Draw& d, std::ostream* os) { *os << "(" << d.bound1 << "," << d.bound2 << ")"; }

TEST_F(SectorTravelTest, ArrowKeysStepUpToTheEdgesOfThePlayArea) {
  struct Case {
    const char* name;
    int32_t key, fromX, fromY, toX, toY;
  };
  const Case kCases[] = {
      {"right to the edge", KeyRight, 94, 0, 95, 0}, {"right at the edge", KeyRight, 95, 3, 95, 3},
      {"left to the edge", KeyLeft, -4, 0, -5, 0},   {"left at the edge", KeyLeft, -5, -2, -5, -2},
      {"down to the edge", KeyDown, 7, 4, 7, 5},     {"down at the edge", KeyDown, 7, 5, 7, 5},
      {"up to the edge", KeyUp, 0, -3, 0, -4},       {"up at the edge", KeyUp, 60, -4, 60, -4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PositionX = c.fromX;
    PositionY = c.fromY;
    PlayerX = c.fromX + 30;
    PlayerY = c.fromY + 29;
    const bool steps = c.fromX != c.toX || c.fromY != c.toY;
    // No wreck; a boarding roll of 3 brings the hunters at the edge, 4 does
    // not after a step.
    script::QueueRandom(steps ? std::vector<int32_t>{2, 4} : std::vector<int32_t>{3});
    Press(c.key);
    EXPECT_EQ(PositionX, c.toX);
    EXPECT_EQ(PositionY, c.toY);
    EXPECT_EQ(PlayerX, c.toX + 30);
    EXPECT_EQ(PlayerY, c.toY + 29);
    EXPECT_EQ(ShopMenu, 0);
    if (steps) {
      EXPECT_EQ(Draws(), (std::vector<Draw>{{1, 40}, {1, 130}}));
      EXPECT_EQ(MessageLine1, kMoving);
      EXPECT_EQ(MessageLine2, "");
      EXPECT_EQ(JustArrived, 1);
      EXPECT_EQ(TurnCountdown, 49);
      EXPECT_EQ(HunterAlert, 0);
    } else {
      EXPECT_EQ(Draws(), (std::vector<Draw>{{1, 130}}));
      EXPECT_EQ(MessageLine1, "old line 1");
      EXPECT_EQ(MessageLine2, "old line 2");
      EXPECT_EQ(JustArrived, 0);
      EXPECT_EQ(TurnCountdown, 50);
      EXPECT_EQ(HunterAlert, 2);
    }
    EXPECT_EQ(SectorGrid[c.toX + 30][c.toY + 29][WreckPresent], 0);
  }
}

TEST_F(SectorTravelTest, AWreckRollOfOneLeavesAWreckInTheSectorEntered) {
  struct Case {
    int32_t roll, wreckBefore, wreckAfter;
  };
  for (const Case& c : {Case{1, 0, 1}, Case{1, 1, 1}, Case{2, 1, 1}, Case{40, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "roll " << c.roll << ", wreck before " << c.wreckBefore);
    SetUp();
    SectorGrid[31][29][WreckPresent] = c.wreckBefore;
    script::QueueRandom({c.roll, 100});
    Press(KeyRight);
    EXPECT_EQ(SectorGrid[31][29][WreckPresent], c.wreckAfter);
    EXPECT_EQ(SectorGrid[30][29][WreckPresent], 0);
    EXPECT_EQ(ChanceRoll, 100);  // the boarding roll comes last
  }
}

TEST_F(SectorTravelTest, ManyHitsOfOneKeyInAFrameMakeOnePress) {
  script::HitKey(KeyRight, 3);
  RunFrames(1);
  EXPECT_EQ(PositionX, 1);
  EXPECT_EQ(TurnCountdown, 49);
  EXPECT_EQ(FrameBlockDraws(), (std::vector<Draw>{{1, 40}, {1, 130}}));
  EXPECT_EQ(TakeKeyHits(KeyRight), 0);
}

TEST_F(SectorTravelTest, TwoArrowKeysInOneFrameMakeTwoStepsInBlockOrder) {
  // Down is hit first but runs after Right, from the sector Right reached.
  script::HitKey(KeyDown);
  script::HitKey(KeyRight);
  script::QueueRandom({50, 2, 100, 1, 100});  // ally roll, then a wreck only on the second step
  RunFrames(1);
  EXPECT_EQ(PositionX, 1);
  EXPECT_EQ(PositionY, 1);
  EXPECT_EQ(PlayerX, 31);
  EXPECT_EQ(PlayerY, 30);
  EXPECT_EQ(TurnCountdown, 48);
  EXPECT_EQ(FrameBlockDraws(), (std::vector<Draw>{{1, 40}, {1, 130}, {1, 40}, {1, 130}}));
  EXPECT_EQ(SectorGrid[31][30][WreckPresent], 1);
  EXPECT_EQ(SectorGrid[31][29][WreckPresent], 0);

  // Right and Left together: there and back, each step counted, Right
  // first: the wreck of the first step lies east. The arrival is settled, so
  // this frame is about the moves alone.
  JustArrived = 0;
  script::ClearRandomLog();
  script::HitKey(KeyRight);
  script::HitKey(KeyLeft);
  script::QueueRandom({50, 1, 100, 2, 100});
  RunFrames(1);
  EXPECT_EQ(PositionX, 1);
  EXPECT_EQ(TurnCountdown, 46);
  EXPECT_EQ(FrameBlockDraws().size(), 4u);
  EXPECT_EQ(SectorGrid[32][30][WreckPresent], 1);
  EXPECT_EQ(SectorGrid[30][30][WreckPresent], 0);
}

// At an edge the order of the four arrow blocks decides where the ship ends:
// Right before Left and Down before Up, whatever order the keys came in. A
// refused step draws only its boarding roll.
TEST_F(SectorTravelTest, AtAnEdgeTheArrowBlocksOrderDecidesWhereTheShipEnds) {
  struct Case {
    const char* name;
    int32_t first, second;  // the keys, in the order they are hit
    int32_t fromX, fromY, toX, toY;
    size_t draws;
  };
  const Case kCases[] = {
      {"right refused at the right edge, then left", KeyLeft, KeyRight, 95, 0, 94, 0, 3},
      {"right off the left edge, then left back onto it", KeyLeft, KeyRight, -5, 0, -5, 0, 4},
      {"down refused at the bottom edge, then up", KeyUp, KeyDown, 0, 5, 0, 4, 3},
      {"down off the top edge, then up back onto it", KeyUp, KeyDown, 0, -4, 0, -4, 4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PositionX = c.fromX;
    PositionY = c.fromY;
    script::HitKey(c.first);
    script::HitKey(c.second);
    RunFrames(1);
    EXPECT_EQ(PositionX, c.toX);
    EXPECT_EQ(PositionY, c.toY);
    EXPECT_EQ(FrameBlockDraws().size(), c.draws);
  }
}

// The frame's expiry never lets a step meet a countdown this low, but the
// count is still a 32-bit number that wraps rather than overflows.
TEST_F(SectorTravelTest, TheCountdownWrapsAtItsLowestValue) {
  TurnCountdown = INT32_MIN;
  Press(KeyRight);
  EXPECT_EQ(TurnCountdown, INT32_MAX);
}

// A range of 0 draws between 1 and 0: either result is below 4.
TEST_F(SectorTravelTest, BoardingRangeZeroBoardsOnEveryPress) {
  for (const int32_t drawn : {0, 1}) {
    SCOPED_TRACE(drawn);
    SetUp();
    BoardingChanceRange = 0;
    PositionY = -4;
    PlayerY = 25;
    script::QueueRandom({drawn});
    Press(KeyUp);  // refused at the edge, still rolled
    EXPECT_EQ(Draws(), (std::vector<Draw>{{1, 0}}));
    EXPECT_EQ(HunterAlert, 2);
  }
}

TEST_F(SectorTravelTest, NothingMovesDuringAFight) {
  CombatMode = CombatShipToShip;
  for (int32_t key : {KeyRight, KeyLeft, KeyDown, KeyUp}) {
    Press(key);
    EXPECT_EQ(TakeKeyHits(key), 0) << "the hit is spent";
  }
  EXPECT_EQ(PositionX, 0);
  EXPECT_EQ(PositionY, 0);
  EXPECT_EQ(ShopMenu, 1);
  EXPECT_EQ(TurnCountdown, 50);
  EXPECT_TRUE(script::RandomLog().empty());
}

TEST_F(SectorTravelTest, AShipWithoutCrewIsWarnedOnEveryStep) {
  struct Case {
    const char* name;
    int32_t crew, shipClass, hunterAlert;
    bool warned;
  };
  const Case kCases[] = {
      {"no crew", 0, 2, 0, true},
      {"no crew in a battlecruiser", 0, 6, 0, true},
      {"an escape pod has nothing to capture", 0, 1, 0, false},
      {"one crew", 1, 2, 0, false},
      {"hunters already on their way", 0, 2, 2, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    CrewLevel = c.crew;
    ShipClass = c.shipClass;
    HunterAlert = c.hunterAlert;
    script::QueueRandom({2, 3});  // the boarding roll after the warning still brings hunters
    Press(KeyDown);
    EXPECT_EQ(MessageLine1, c.warned ? kNoCrew1 : kMoving);
    EXPECT_EQ(MessageLine2, c.warned ? kNoCrew2 : "");
    EXPECT_EQ(HunterAlert, 2);
  }
}

TEST_F(SectorTravelTest, SearchingAWreckPaysTheSalvageDraw) {
  struct Case {
    const char* name;
    int32_t salvageMax, draw, credits, creditsAfter;
    const char* found;
  };
  const Case kCases[] = {
      {"salvage from the tuning file", 5000, 1234, 100, 1334, "found credits 1234"},
      {"salvage maximum 0 draws from 0..1", 0, 0, 100, 100, "found credits 0"},
      {"salvage maximum 0 draws from 0..1, top", 0, 1, 100, 101, "found credits 1"},
      // A loaded game may carry any credits; the sum wraps as a 32-bit count.
      {"credits wrap", 5000, 2, INT32_MAX, INT32_MIN + 1, "found credits 2"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    WreckSalvageMax = c.salvageMax;
    Here()[WreckPresent] = 1;
    ShipCredits = c.credits;
    Plunder = 999;
    HunterAlert = 2;
    script::QueueRandom({c.draw});
    script::HitKey(KeyI, 2);
    script::HitKey(KeyRight);
    InvestigateWreck();
    EXPECT_EQ(Draws(), (std::vector<Draw>{{1, c.salvageMax}}));
    EXPECT_EQ(ShipCredits, c.creditsAfter);
    EXPECT_EQ(MessageLine1, "You search a disintegrating spaceship be Quick");
    EXPECT_EQ(MessageLine2, c.found);
    EXPECT_EQ(Here()[WreckPresent], 0);
    EXPECT_EQ(Plunder, 0);
    EXPECT_EQ(HunterAlert, 0);
    EXPECT_EQ(ShopMenu, 0);
    EXPECT_EQ(TakeKeyHits(KeyI), 0);
    EXPECT_EQ(TakeKeyHits(KeyRight), 1) << "the search keeps other keys' hits";
  }
}

TEST_F(SectorTravelTest, ISpendsItsHitWithoutAWreckOrDuringAFight) {
  struct Case {
    const char* name;
    int32_t wreck, combatMode;
  };
  for (const Case& c : {Case{"no wreck", 0, CombatNone}, Case{"a fight", 1, CombatHuntersBoarding}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    Here()[WreckPresent] = c.wreck;
    CombatMode = c.combatMode;
    script::HitKey(KeyI);
    InvestigateWreck();
    EXPECT_EQ(TakeKeyHits(KeyI), 0);
    EXPECT_TRUE(script::RandomLog().empty());
    EXPECT_EQ(Here()[WreckPresent], c.wreck);
    EXPECT_EQ(MessageLine1, "old line 1");
    EXPECT_EQ(ShopMenu, 1);
  }
}

TEST_F(SectorTravelTest, TheWreckSearchRunsInTheFrame) {
  Here()[WreckPresent] = 1;
  script::HitKey(KeyI);
  RunFrames(1);
  EXPECT_EQ(Here()[WreckPresent], 0);
  EXPECT_EQ(FrameBlockDraws(), (std::vector<Draw>{{1, 5000}}));
  EXPECT_TRUE(Drew("You search a disintegrating spaceship be Quick", 275, 423));
}

TEST_F(SectorTravelTest, AnExpiredCountdownRerollsTheShipsOfThePlayArea) {
  // Everything but the three counts stays, and so do the other systems.
  SectorGrid[30][29][BaseKind] = Planet;
  SectorGrid[30][29][WreckPresent] = 1;
  SectorGrid[25][25][SectorNumber] = 0;
  SectorGrid[125][34][SectorNumber] = 1000;
  SectorGrid[24][25][PirateCount] = 9;
  SectorGrid[126][34][PoliceCount] = 9;
  SystemGridStore[2][30][29][PirateCount] = 4;
  TurnCountdown = 0;
  CombatMode = CombatShipToBase;  // fights do not hold it up
  std::vector<int32_t> rolls;
  for (int32_t i = 0; i < 3030; ++i) rolls.push_back((i * 7) % 19);
  script::QueueRandom(rolls);
  CountdownExpiry();
  EXPECT_EQ(TurnCountdown, 50);
  ASSERT_EQ(script::RandomLog().size(), 3030u);
  for (const script::RandomDraw& draw : script::RandomLog()) {
    EXPECT_EQ(draw.bound1, 0);
    EXPECT_EQ(draw.bound2, 18);
  }
  // x outer, y inner, then pirates, police and neutrals of each cell.
  int32_t i = 0;
  for (int32_t x = 25; x <= 125; ++x) {
    for (int32_t y = 25; y <= 34; ++y) {
      for (int32_t field : {PirateCount, PoliceCount, NeutralCount}) {
        const int32_t roll = rolls[i++];
        ASSERT_EQ(SectorGrid[x][y][field], roll > 5 ? 0 : roll) << x << "," << y << " field " << field;
      }
    }
  }
  EXPECT_EQ(SectorGrid[30][29][BaseKind], Planet);
  EXPECT_EQ(SectorGrid[30][29][WreckPresent], 1);
  EXPECT_EQ(SectorGrid[125][34][SectorNumber], 1000);
  EXPECT_EQ(SectorGrid[24][25][PirateCount], 9);
  EXPECT_EQ(SectorGrid[126][34][PoliceCount], 9);
  EXPECT_EQ(SystemGridStore[2][30][29][PirateCount], 4);
  EXPECT_EQ(MessageLine1, "old line 1");

  script::ClearRandomLog();
  TurnCountdown = 1;
  CountdownExpiry();
  EXPECT_EQ(TurnCountdown, 1);
  EXPECT_TRUE(script::RandomLog().empty());
}

// The move that uses up the countdown shows 0 for one frame; that frame's
// expiry, after the display, rolls the ships and starts it again.
TEST_F(SectorTravelTest, TheCountdownRunsOutInTheFrameAfterTheLastMove) {
  TurnCountdown = 1;
  script::HitKey(KeyRight);
  RunFrames(1);
  EXPECT_EQ(TurnCountdown, 0);
  script::ClearRandomLog();
  RunFrames(1);
  EXPECT_TRUE(Drew("TURN COUNTDOWN 0", 10, 535));
  EXPECT_EQ(TurnCountdown, 50);
  int32_t shipRolls = 0;
  for (const script::RandomDraw& draw : script::RandomLog())
    shipRolls += draw.bound1 == 0 && draw.bound2 == 18;
  EXPECT_EQ(shipRolls, 3030);
  RunFrames(1);
  EXPECT_TRUE(Drew("TURN COUNTDOWN 50", 10, 535));
}

}  // namespace
