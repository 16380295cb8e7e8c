#include <gtest/gtest.h>

#include <ostream>

#include "arcade/arcade_fixture.h"
#include "game/arcade/arcade.h"
#include "game/turn/turn.h"

namespace {

using FlyCombatTest = ArcadeTest;

constexpr int32_t KeyK = 'K';

void SetShips(int32_t* cell, int32_t pirates, int32_t police, int32_t neutrals) {
  cell[PirateCount] = pirates;
  cell[PoliceCount] = police;
  cell[NeutralCount] = neutrals;
}

struct SideCase {
  int32_t pirates, neutrals;
  int32_t enemies;
};

// Each case is shown by what it sets up, not by its raw bytes.
void PrintTo(const SideCase& c, std::ostream* out) {
  *out << "pirates " << c.pirates << " neutrals " << c.neutrals << " enemies " << c.enemies;
}

class EnemiesFromSectorTest : public ArcadeTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(EnemiesFromSectorTest, PiratesAndNeutralsFillTheSlotsAtTwoThousandEach) {
  const SideCase& c = GetParam();
  SetShips(Here(), c.pirates, 5, c.neutrals);
  for (int32_t slot = 1; slot <= 4; ++slot) {
    EnemyHull[slot] = -30;
    EnemyShield[slot] = 0;
  }
  // Stop the fight at its first present, to look at what K set up.
  script::SetPresentCap(0);
  script::HitKey(KeyK, 2);
  EXPECT_THROW(RunFrame(), script::PresentCapReached);
  for (int32_t slot = 1; slot <= 4; ++slot) {
    EXPECT_EQ(EnemyAlive[slot], slot <= c.enemies ? 1 : 0) << "slot " << slot;
    EXPECT_EQ(EnemyHull[slot], 100);
    EXPECT_EQ(EnemyShield[slot], 100);
  }
  EXPECT_EQ(Plunder, 2000 * c.enemies);
  EXPECT_EQ(MessageLine1, "YOU FLY SHIP to SHIP COMBAT");
  EXPECT_EQ(MessageLine2, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemiesFromSectorTest,
                         ::testing::Values(SideCase{3, 2, 4}, SideCase{0, 2, 2}, SideCase{1, 0, 1},
                                           SideCase{2, 1, 3}, SideCase{9, 9, 4}, SideCase{-3, 2, 2}));

TEST_F(FlyCombatTest, AWonFightPaysThePlunderAndClearsTheSector) {
  WeaponsLevel = 6;
  SetShips(Here(), 1, 3, 0);
  PlaceEnemy(1, 500, 200, RangeNear);
  ShipCredits = 50;
  NeutralRoll = 33;
  EnemyRoll = 44;
  script::QueueRandom({1});  // the frame's ally roll
  // Three shots of 60 take shield 100 and hull 100 away.
  for (int32_t shot = 0; shot < 3; ++shot) {
    script::ScheduleKey(shot, KeySpace);
    script::QueueRandom({60, 9, 9, 9, 9, 9, 9, 9, 6, 6, 6, 6, 27});
  }
  script::HitKey(KeyK);
  RunFrames(1);
  EXPECT_EQ(EnemyAlive[1], 0);
  EXPECT_EQ(script::PresentCount(), 4) << "three passes and the turn loop's frame";
  EXPECT_EQ(ShipCredits, 2050);
  EXPECT_EQ(MessageLine1, "YOU FLY SHIP to SHIP COMBAT");
  EXPECT_EQ(MessageLine2, "No Ships Are Attacking Bounty/Plunder=2000");
  EXPECT_EQ(Here()[PirateCount], 0);
  EXPECT_EQ(Here()[NeutralCount], 0);
  EXPECT_EQ(Here()[PoliceCount], 3);
  EXPECT_EQ(ShipClass, 2);
  EXPECT_EQ(AllyRoll, 0);
  EXPECT_EQ(NeutralRoll, 0);
  EXPECT_EQ(EnemyRoll, 0);
  // The fight's own line is written over its last pass, and the turn loop
  // writes it again.
  int32_t lines = 0;
  for (const script::DrawCall& call : CallsOf(script::DrawCall::Text, script::PresentedDrawCalls())) {
    lines += call.text == "YOU FLY SHIP to SHIP COMBAT" && call.x == 275 && call.y == 423;
  }
  EXPECT_EQ(lines, 2);
}

TEST_F(FlyCombatTest, AFightWithNoShipsShowsOneFrameAndPaysNothing) {
  SetShips(Here(), 0, 2, 0);
  AllyRoll = 5;
  script::HitKey(KeyK);
  RunFrames(1);
  EXPECT_EQ(script::PresentCount(), 2);
  EXPECT_EQ(ShipCredits, 0);
  EXPECT_EQ(MessageLine2, "No Ships Are Attacking Bounty/Plunder=0");
}

TEST_F(FlyCombatTest, DefencesShotAwayLoseTheShip) {
  SetShips(Here(), 2, 0, 1);
  DefencesLevel = 1;
  ShipCredits = 900;
  SpecialWeapons = 4;
  NeutralRoll = 33;
  EnemyRoll = 44;
  EnemyFireTimer[2] = 2;  // left running by an earlier fight
  const int32_t bank = BankedCredits;
  script::QueueRandom({1, 1});  // the frame's ally roll, then the shot's roll
  script::HitKey(KeyK);
  RunFrames(1);
  EXPECT_EQ(ShipClass, EscapePod);
  for (int32_t slot = 2; slot <= 5; ++slot) EXPECT_EQ(ShipStats[slot], 0) << "slot " << slot;
  EXPECT_EQ(ShipCredits, 0);
  EXPECT_EQ(SpecialWeapons, 0);
  EXPECT_EQ(Plunder, 0);
  EXPECT_EQ(BankedCredits, bank);
  EXPECT_EQ(MessageLine2, "SHIP DESTROYED Pod Launched & ship credits lost");
  EXPECT_EQ(Here()[PirateCount], 2) << "the ships stay in the sector";
  EXPECT_EQ(AllyRoll, 0);
  EXPECT_EQ(NeutralRoll, 0);
  EXPECT_EQ(EnemyRoll, 0);
}

TEST_F(FlyCombatTest, AShipWithoutDefencesIsLostAfterOnePassEvenWhenRunningAway) {
  SetShips(Here(), 2, 0, 0);
  DefencesLevel = 0;
  script::HitKey(KeyK);
  RunFrames(1);
  EXPECT_EQ(script::PresentCount(), 2) << "one pass of the fight, then the turn loop's frame";
  EXPECT_EQ(ShipClass, EscapePod);
  EXPECT_EQ(Here()[PirateCount], 2);
  script::HitKey(KeyK);
  script::HitKey(KeyEscape);
  ShipClass = 2;  // a new hull bought, the defences not yet
  BankedCredits = 9000;
  RansomCost = 2000;
  RunFrames(1);
  EXPECT_EQ(BankedCredits, 7000);
  EXPECT_EQ(ShipClass, EscapePod);
  EXPECT_EQ(MessageLine2, "SHIP DESTROYED Pod Launched & ship credits lost");
}

TEST_F(FlyCombatTest, RunningAwayPaysTheRansomAndLeavesTheSectorEmpty) {
  SetShips(Here(), 1, 0, 2);
  BankedCredits = 12000;
  RansomCost = 2000;
  ShipCredits = 800;
  NeutralRoll = 40;
  EnemyX[1] = 123;
  EnemyRange[1] = 2;
  EnemyFireTimer[1] = 77;
  LaserTimer = 9;
  script::HitKey(KeyK);
  script::HitKey(KeyEscape);
  script::HitKey(KeyRight);  // left untaken by the fight, then cleared
  RunFrames(1);
  EXPECT_EQ(BankedCredits, 10000);
  EXPECT_EQ(ShipCredits, 0);
  EXPECT_EQ(MessageLine1, "YOU HAVE RUN AWAY ship credits lost and");
  EXPECT_EQ(MessageLine2, "No Ships Are Attacking Bounty/Plunder=0");
  EXPECT_EQ(Here()[PirateCount], 0);
  EXPECT_EQ(Here()[NeutralCount], 0);
  EXPECT_EQ(NeutralRoll, 0);
  EXPECT_EQ(PositionX, 0) << "the Right hit was cleared";
  EXPECT_EQ(script::PresentCount(), 1);
  // Nothing of the arcade scene is reset between fights.
  EXPECT_EQ(EnemyX[1], 123);
  EXPECT_EQ(EnemyRange[1], 2);
  EXPECT_EQ(EnemyFireTimer[1], 77);
  EXPECT_EQ(LaserTimer, 9);
}

TEST_F(FlyCombatTest, KDoesNothingInAFightOrInAnEscapePod) {
  SetShips(Here(), 2, 0, 0);
  for (int32_t mode : {CombatShipToShip, CombatHuntersBoarding}) {
    CombatMode = mode;
    script::HitKey(KeyK);
    FlyCombat();
    EXPECT_EQ(TakeKeyHits(KeyK), 0) << "the hit is spent";
  }
  CombatMode = CombatNone;
  ShipClass = EscapePod;
  script::HitKey(KeyK);
  FlyCombat();
  EXPECT_EQ(script::PresentCount(), 0);
  EXPECT_EQ(Plunder, 0);
  EXPECT_EQ(MessageLine1, "");
}

TEST_F(FlyCombatTest, KComesBeforeTheBoardersOfTheSameFrame) {
  // Running away from the fight drops the boarding that was due.
  SetShips(Here(), 2, 0, 0);
  HunterAlert = 2;
  BoardersMax = 7;
  BankedCredits = 9000;
  script::QueueRandom({1});  // the frame's ally roll
  script::HitKey(KeyK);
  script::ScheduleKey(1, KeyEscape);
  RunFrames(1);
  EXPECT_EQ(HunterAlert, 0);
  EXPECT_EQ(CombatMode, CombatNone);
  EXPECT_EQ(MessageLine1, "YOU HAVE RUN AWAY ship credits lost and");
}

TEST_F(FlyCombatTest, KHitsThatKeepComingFlyOneFight) {
  // Every K hit that comes in while K is taken is drained with it: one
  // fight (a sector without ships: one pass), then nothing more.
  SetShips(Here(), 0, 0, 0);
  script::KeepHittingKey(KeyK, 3);
  RunFrames(2);
  EXPECT_EQ(script::UntakenHits(KeyK), 0);
  EXPECT_EQ(script::PresentCount(), 3) << "one pass of the fight and two turn-loop frames";
}

}  // namespace
