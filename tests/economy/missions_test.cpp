/*
 * Exercises mission briefings, refusals and payments through whole frames at a parked base.
 * Accepting with M takes three draws after the ally roll: a fee in 1000..20000, a kind in 1..9 and
 * a sector in 1..999. It also fills the message lines and the Mission globals. Payment runs
 * earlier in the frame: when the current system and sector number match the mission, it adds
 * MissionFee to ShipCredits and sets sector and fee to 0. Sector 0 stands for no mission, and
 * standing on a sector 0 cell pays nothing.
 */
#include <string>
#include <vector>

#include "economy/economy_fixture.h"

namespace {

constexpr int32_t KeyM = 'M';

using MissionTest = EconomyTest;

TEST_F(MissionTest, BriefingFromScriptedDraws) {
  struct Case {
    int32_t fee, kind, sector;
    const char* line2;
  };
  const Case cases[] = {
      {1000, 1, 1, "Transport Medical Supplies to 1"},
      {20000, 2, 999, "Passenger voyage to 999"},
      {7345, 3, 412, "Cargo Transport to 412"},
      {5000, 4, 300, "Patrol at 300"},
      {5000, 5, 77, "Map location 77"},
      {5000, 6, 500, "Food Transport to 500"},
      {5000, 7, 501, "Materials Transport to 501"},
      {5000, 8, 502, "Water Transport to 502"},
      {12000, 9, 503, "Gold Transport to 503"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line2);
    SetUp();
    ParkHere(Planet, 3);
    CurrentSystem = 7;
    ShopMenu = 1;
    // M is hit twice, yet the three bounds below show one briefing drawn, and the unread key being
    // gone shows the block cleared the key state.
    script::HitKey(KeyM, 2);
    script::HitKey(UnreadKey);
    RunFrameWithDraws({c.fee, c.kind, c.sector});
    const std::vector<std::vector<int32_t>> bounds = {{1000, 20000}, {1, 9}, {1, 999}};
    EXPECT_EQ(CommandDrawBounds(), bounds);
    EXPECT_EQ(MessageLine1, "MISSION BRIEFING fee " + std::to_string(c.fee));
    EXPECT_EQ(MessageLine2, c.line2);
    EXPECT_EQ(MissionFee, c.fee);
    EXPECT_EQ(MissionSector, c.sector);
    EXPECT_EQ(MissionSystem, 7);
    EXPECT_EQ(ShopMenu, 1) << "a briefing leaves the price list open";
    EXPECT_FALSE(KeyStillPending(UnreadKey));
    EXPECT_TRUE(Drew("Mission to System=7 Sector " + std::to_string(c.sector), 10, 580));
  }
}

// Moon bases and colonies brief too, and a dead base still hands out work.
TEST_F(MissionTest, AcceptedAtEveryTradingBase) {
  for (int32_t kind : {Planet, AsteroidColony, MoonBase}) {
    for (int32_t strength : {0, 6}) {
      // Packs kind and strength into one number to label the trace.
      SCOPED_TRACE(kind * 10 + strength);
      SetUp();
      ParkHere(kind, strength);
      script::HitKey(KeyM);
      RunFrameWithDraws({4000, 2, 600});
      EXPECT_EQ(MissionSector, 600);
    }
  }
}

TEST_F(MissionTest, RefusalsSpendTheHitSilently) {
  struct Case {
    const char* name;
    int32_t kind;
    int32_t shipClass;
    bool fight;
    int32_t openMission;
  };
  const Case cases[] = {
      {"outer space", OuterSpace, 2, false, 0},        {"space station", SpaceStation, 2, false, 0},
      {"docked craft", DockedSpacecraft, 2, false, 0}, {"escape pod", Planet, EscapePod, false, 0},
      {"fight under way", Planet, 2, true, 0},         {"mission already open", Planet, 2, false, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ParkHere(c.kind, 3);
    ShipClass = c.shipClass;
    if (c.fight) StartQuietFight();
    MissionSector = c.openMission;
    MissionSystem = 1;
    MissionFee = 900;
    MessageLine1 = "old1";
    MessageLine2 = "old2";
    script::HitKey(KeyM);
    script::HitKey(UnreadKey);
    RunFrameWithDraws();
    // No draws, and the unread key still pending: a refused M spends only its own hit and clears
    // nothing else.
    EXPECT_TRUE(CommandDrawBounds().empty());
    EXPECT_FALSE(KeyStillPending(KeyM));
    EXPECT_TRUE(KeyStillPending(UnreadKey));
    EXPECT_EQ(MissionSector, c.openMission);
    EXPECT_EQ(MissionFee, 900);
    EXPECT_EQ(MessageLine1, "old1");
    EXPECT_EQ(MessageLine2, "old2");
  }
}

// Sector numbers 100..900 each mark two cells: the right end of one row and
// the left end of the next. Either pays.
TEST_F(MissionTest, PaidOnArrivalInEitherCellOfASharedNumber) {
  struct Cell {
    int32_t positionX, positionY;
  };
  // By the numbering (x - PlayAreaMinX) + 100 * (y - PlayAreaMinY), position 95,-2 is cell 125,27
  // and -5,-1 is cell 25,28. The 100 extra columns make up for one row less, so both read 300.
  for (const Cell& target : {Cell{95, -2}, Cell{-5, -1}}) {
    SCOPED_TRACE(target.positionX);
    SetUp();
    ParkHere(Planet, 3);
    CurrentSystem = 4;
    MissionSector = 300;
    MissionSystem = 4;
    MissionFee = 8000;
    ShipCredits = 10;
    RunFrames(1);
    EXPECT_EQ(MissionSector, 300) << "not paid away from the target";

    ParkAt(target.positionX, target.positionY, OuterSpace, 1);
    ASSERT_EQ(Here()[SectorNumber], 300);
    MessageLine2 = "old2";
    RunFrames(1);
    // The 10 already on the ship plus the 8000 fee.
    EXPECT_EQ(ShipCredits, 8010);
    EXPECT_EQ(MissionSector, 0);
    EXPECT_EQ(MissionFee, 0);
    // Only sector and fee are reset; the system stays.
    EXPECT_EQ(MissionSystem, 4);
    EXPECT_EQ(MessageLine1, "MISSION PAYMENT RECIEVED");
    EXPECT_EQ(MessageLine2, "");
    EXPECT_TRUE(Drew("Mission to System=4 Sector 0", 10, 580));

    // With the sector back at 0, a further frame here pays nothing.
    RunFrames(1);
    EXPECT_EQ(ShipCredits, 8010) << "paid once";
  }
}

TEST_F(MissionTest, PaymentWaitsForTheRightSystemAndARealShip) {
  ParkAt(10, 2, Planet, 3);  // cell (40, 31), sector 615
  MissionSector = 615;
  MissionSystem = 2;
  MissionFee = 3000;
  CurrentSystem = 3;
  RunFrames(1);
  EXPECT_EQ(MissionSector, 615) << "the same number in another system pays nothing";

  CurrentSystem = 2;
  ShipClass = EscapePod;
  RunFrames(1);
  EXPECT_EQ(MissionSector, 615) << "an escape pod is not paid";
  EXPECT_EQ(ShipCredits, 0);

  ShipClass = 2;
  StartQuietFight();
  RunFrames(1);
  EXPECT_EQ(MissionSector, 0) << "a fight does not hold the payment back";
  EXPECT_EQ(ShipCredits, 3000);
}

// The payment comes before acceptance in the frame, so a mission to the
// sector the ship is in is paid in the next frame.
TEST_F(MissionTest, MissionToTheCurrentSectorIsPaidNextFrame) {
  ParkHere(MoonBase, 2);
  const int32_t here = Here()[SectorNumber];
  script::HitKey(KeyM);
  // The sector drawn is this cell's own number, but payment has already run this frame, before the
  // mission exists.
  RunFrameWithDraws({6000, 4, here});
  EXPECT_EQ(MissionSector, here);
  EXPECT_EQ(ShipCredits, 0);
  RunFrames(1);
  EXPECT_EQ(MissionSector, 0);
  EXPECT_EQ(ShipCredits, 6000);
  EXPECT_EQ(MessageLine1, "MISSION PAYMENT RECIEVED");
}

// "No mission" is sector 0, and the top-left sector of every system bears
// the number 0. A game saved with no mission and loaded over an open one
// keeps that mission's system and fee; standing on sector 0 of that system
// must still pay nothing.
TEST_F(MissionTest, NoMissionIsPaidInSectorZero) {
  ParkAt(PositionMinX, PositionMinY, OuterSpace, 0);
  // PositionMinX, PositionMinY park the ship on the top-left cell, whose number is 0.
  ASSERT_EQ(Here()[SectorNumber], 0);
  MissionSector = 0;
  MissionSystem = CurrentSystem;
  MissionFee = 5000;
  MessageLine1 = "before";
  // Two frames, so a payment in either one would show.
  RunFrames(2);
  EXPECT_EQ(ShipCredits, 0);
  EXPECT_EQ(MissionFee, 5000);
  EXPECT_EQ(MessageLine1, "before");
}

TEST_F(MissionTest, MissionLineAtANewGame) {
  RunFrames(1);
  EXPECT_TRUE(Drew("Mission to System=0 Sector 0", 10, 580));
}

TEST_F(MissionTest, FeeWrapsAtTheTopOfTheRange) {
  ParkHere(Planet, 3);
  MissionSector = Here()[SectorNumber];
  MissionSystem = CurrentSystem;
  MissionFee = 20000;
  ShipCredits = INT32_MAX - 100;
  RunFrames(1);
  // INT32_MAX - 100 + 20000 is 19900 past INT32_MAX, which wraps to INT32_MIN + 19899.
  EXPECT_EQ(ShipCredits, INT32_MIN + 19899);
}

}  // namespace
