// The J command inside whole frames: where it stands among the blocks of a
// frame, and what a jump leaves as it was.
#include <vector>

#include "game/hyperjump/hyperjump.h"
#include "support/game_fixture.h"

namespace {

constexpr int32_t KeyJ = 'J';
// Three encounter counts for each of the 1,010 sectors of the play area.
constexpr size_t kDrawsPerRoll = 3030;

using JumpRulesTest = GameTest;

// Calls `visit` with each encounter count of the play area of `grid`.
template <typename Visit>
void ForEachCount(GridCells* grid, Visit visit) {
  for (int32_t x = PlayAreaMinX; x <= PlayAreaMaxX; ++x) {
    for (int32_t y = PlayAreaMinY; y <= PlayAreaMaxY; ++y) {
      for (int32_t f : {PirateCount, PoliceCount, NeutralCount}) visit(grid[x][y][f]);
    }
  }
}

// How many encounter counts of the play area of `grid` differ from `count`.
int32_t CountsOtherThan(GridCells* grid, int32_t count) {
  int32_t other = 0;
  ForEachCount(grid, [&](int32_t& value) { other += value != count ? 1 : 0; });
  return other;
}

// The map download comes earlier in the frame and clears the key state, so a
// J hit with it is lost.
TEST_F(JumpRulesTest, AMapBoughtInTheSameFrameSwallowsTheJump) {
  Here()[HyperjumpLink] = 7;
  script::HitKey('P');
  script::HitKey(KeyJ);
  RunFrames(1);
  EXPECT_EQ(BankedCredits, StartingBank - 5000);
  EXPECT_EQ(CurrentSystem, 1);
  EXPECT_EQ(MessageLine1, "MAPs DIGITAL DOWNLOAD 5000");
  EXPECT_EQ(TakeKeyHits(KeyJ), 0);
}

// The payment runs after the jump in the frame and looks at the new system:
// arriving at the mission's sector pays at once. The status display was drawn
// before the jump and names the new system from the next frame on.
TEST_F(JumpRulesTest, ArrivingAtTheMissionSectorPaysInTheFrameOfTheJump) {
  const int32_t sector = 417;
  Here()[HyperjumpLink] = 7;
  Here()[SectorNumber] = sector;
  SystemGridStore[7][PlayerX][PlayerY][SectorNumber] = sector;
  MissionSector = sector;
  MissionSystem = 7;
  MissionFee = 4000;
  ShipCredits = 10;
  TurnCountdown = 9;
  script::HitKey(KeyJ);
  RunFrames(1);
  EXPECT_EQ(CurrentSystem, 7);
  EXPECT_EQ(ShipCredits, 4010);
  EXPECT_EQ(MissionSector, 0);
  EXPECT_EQ(MessageLine1, "MISSION PAYMENT RECIEVED");
  EXPECT_TRUE(Drew("In System 1", 30, 120));
  RunFrames(1);
  EXPECT_TRUE(Drew("In System 7", 30, 120));
}

// The countdown's expiry comes after the jump in the frame: it rolls the
// encounters of the arrival system once more, and the system left goes into
// its store with the counts it had.
TEST_F(JumpRulesTest, AnExpiringCountdownRollsTheArrivalSystemAfterTheJump) {
  Here()[HyperjumpLink] = 7;
  ForEachCount(SectorGrid, [](int32_t& value) { value = 3; });
  TurnCountdown = 0;
  std::vector<int32_t> draws = {1};  // the frame's ally roll
  draws.insert(draws.end(), kDrawsPerRoll, 1);
  draws.insert(draws.end(), kDrawsPerRoll, 2);
  script::QueueRandom(draws);
  script::HitKey(KeyJ);
  RunFrames(1);
  EXPECT_EQ(script::QueuedRandomLeft(), 0u);
  EXPECT_EQ(CurrentSystem, 7);
  EXPECT_EQ(CountsOtherThan(SystemGridStore[1], 3), 0);
  EXPECT_EQ(CountsOtherThan(SectorGrid, 2), 0);
  EXPECT_EQ(TurnCountdown, 50);
}

// A jump is no move and no purchase: the ship, its credits, the open price
// list, the mission and the counters all stay as they were.
TEST_F(JumpRulesTest, AJumpChangesOnlyTheSystem) {
  struct Kept {
    const char* name;
    int32_t* variable;
    int32_t value;
  };
  const Kept kept[] = {
      {"PositionX", &PositionX, 40},
      {"PositionY", &PositionY, 3},
      {"PlayerX", &PlayerX, 70},
      {"PlayerY", &PlayerY, 32},
      {"ShownSectorNumber", &ShownSectorNumber, 745},
      {"TurnCountdown", &TurnCountdown, 23},
      {"JustArrived", &JustArrived, 0},
      {"CombatMode", &CombatMode, CombatNone},
      {"ShopMenu", &ShopMenu, ShopMenuWeapons},
      {"HunterAlert", &HunterAlert, 0},
      {"Plunder", &Plunder, 640},
      {"SpecialWeapons", &SpecialWeapons, 4},
      {"ShipCredits", &ShipCredits, 1234},
      {"BankedCredits", &BankedCredits, 5678},
      {"ShipClass", &ShipStats[1], 3},
      {"WeaponsLevel", &ShipStats[2], 4},
      {"DefencesLevel", &ShipStats[3], 5},
      {"CrewLevel", &ShipStats[4], 6},
      {"CargoLevel", &ShipStats[5], 0},
      {"MissionSector", &MissionSector, 88},
      {"MissionSystem", &MissionSystem, 3},
      {"MissionFee", &MissionFee, 15000},
  };
  for (const Kept& k : kept) *k.variable = k.value;
  Here()[HyperjumpLink] = 12;
  script::HitKey(KeyJ);
  Hyperjump();
  ASSERT_EQ(CurrentSystem, 12);
  for (const Kept& k : kept) EXPECT_EQ(*k.variable, k.value) << k.name;
}

}  // namespace
