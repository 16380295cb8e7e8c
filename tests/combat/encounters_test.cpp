#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "combat/combat_fixture.h"
#include "game/combat/combat.h"

namespace {

// A key nothing reads: still pending after a frame means nothing cleared
// the key state.
constexpr int32_t UnreadKey = 'Q';

class EncountersTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    MessageLine1 = "old1";
    MessageLine2 = "old2";
  }

  // A hunters' fight that goes on until the space bar is hit.
  static void StartQuiet() {
    CombatMode = CombatHuntersTrade;
    HunterCount = 3;
    CrewLevel = 3;
  }
};

TEST_F(EncountersTest, TheAttackCommandsStartTheirFightsFromAnyShip) {
  struct Case {
    int32_t key, mode;
    const char* line1;
    int32_t shopMenu;
  };
  for (const Case& c : {Case{KeyC, CombatShipToShip, "SHIP to SHIP COMBAT", 2},
                        Case{KeyA, CombatShipToBase, "SHIP to BASE COMBAT", 0}}) {
    SCOPED_TRACE(c.line1);
    SetUp();
    ShopMenu = 2;
    Plunder = 999;
    NeutralRoll = 150;
    EnemyRoll = 150;
    script::HitKey(c.key, 3);
    script::HitKey(UnreadKey);
    RunFrames(1);
    // Nothing attacks in an empty sector, so the first frame of the fight
    // already ends it; what the command set shows in the state it left.
    EXPECT_FALSE(KeyPending(c.key));
    EXPECT_FALSE(KeyPending(UnreadKey));
    EXPECT_EQ(MessageLine1, c.line1);
    EXPECT_EQ(ShopMenu, 0) << "the fight's screen closes the price list";
    EXPECT_EQ(Plunder, 0);
    // The fight's own first frame drew fresh stances.
    EXPECT_EQ(DrawBounds(), (std::vector<std::vector<int32_t>>{{1, 200}, {1, 200}, {1, 200}}));

    // The same in an escape pod: the command acts, the dispatch drops the
    // fight in the same frame and no screen runs.
    SetUp();
    ShipClass = EscapePod;
    ShopMenu = 2;
    Plunder = 999;
    script::HitKey(c.key);
    RunFrameWithDraws(60);
    EXPECT_EQ(ShopMenu, c.shopMenu);
    EXPECT_EQ(CombatMode, CombatNone);
    EXPECT_EQ(MessageLine1, c.line1);
    EXPECT_EQ(MessageLine2, "");
    EXPECT_EQ(Plunder, 0);
    EXPECT_FALSE(Drew("  PRESS SPACEBAR to STEP COMBAT FORWARD AGAIN", 275, 555));
  }
}

TEST_F(EncountersTest, KeysOfCommandsThatCannotActAreSpent) {
  struct Case {
    const char* name;
    int32_t key, mode, specialWeapons;
  };
  // clang-format off
  const Case kCases[] = {
      {"C during a fight", KeyC, CombatHuntersTrade, 0},
      {"A during a fight", KeyA, CombatHuntersTrade, 0},
      {"F outside a fight", KeyF, CombatNone, 3},
      {"F without weapons", KeyF, CombatHuntersTrade, 0},
      {"R outside a fight", KeyR, CombatNone, 0},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    CombatMode = c.mode;
    CrewLevel = 3;
    HunterCount = 3;
    SpecialWeapons = c.specialWeapons;
    Here()[PirateCount] = 2;
    BankedCredits = 9000;
    script::HitKey(c.key);
    script::HitKey(UnreadKey);
    RunFrameWithDraws(60);
    EXPECT_FALSE(KeyPending(c.key));
    EXPECT_TRUE(KeyPending(UnreadKey));
    EXPECT_EQ(CombatMode, c.mode);
    EXPECT_EQ(MessageLine1, "old1");
    EXPECT_EQ(MessageLine2, "old2");
    EXPECT_EQ(SpecialWeapons, c.specialWeapons);
    EXPECT_EQ(Here()[PirateCount], 2);
    EXPECT_EQ(BankedCredits, 9000);
  }
}

TEST_F(EncountersTest, TheSpecialWeaponStrikesEveryCountOfTheSectorDownToNothing) {
  StartQuiet();
  int32_t* cell = Here();
  cell[PirateCount] = 0;
  cell[PoliceCount] = 1;
  cell[NeutralCount] = 2;
  cell[BaseStrength] = 5;
  cell[BaseKind] = Planet;
  SpecialWeapons = 2;
  Plunder = 300;
  script::HitKey(KeyF, 2);
  script::HitKey(UnreadKey);
  RunFrameWithDraws(60);
  EXPECT_EQ(SpecialWeapons, 1);
  EXPECT_EQ(cell[PirateCount], 0);
  EXPECT_EQ(cell[PoliceCount], 0);
  EXPECT_EQ(cell[NeutralCount], 1);
  EXPECT_EQ(cell[BaseStrength], 4);
  EXPECT_EQ(cell[BaseKind], Planet);
  EXPECT_EQ(MessageLine1, kSpecialWeaponFired);
  EXPECT_EQ(MessageLine1, "SPECIAL WEAPON FIRED BUT NO BOUNTY");
  EXPECT_EQ(MessageLine2, "");
  EXPECT_EQ(Plunder, 300);
  EXPECT_EQ(HunterCount, 3) << "the hunters are not in the sector's counts";
  EXPECT_EQ(CombatMode, CombatHuntersTrade);
  EXPECT_FALSE(KeyPending(KeyF));
  EXPECT_FALSE(KeyPending(UnreadKey));
}

TEST_F(EncountersTest, RunningAwayCostsTheRansomAndLetsAMoveFollow) {
  struct Case {
    int32_t banked, ransom, bankedAfter;
  };
  // A ransom of 0 takes nothing from the bank.
  for (const Case& c : {Case{9000, 5000, 4000}, Case{3000, 5000, 0}, Case{4999, 5000, 0}, Case{5000, 5000, 0},
                        Case{5001, 5000, 1}, Case{3000, 0, 3000}}) {
    SCOPED_TRACE(c.banked);
    SetUp();
    StartQuiet();
    BankedCredits = c.banked;
    RansomCost = c.ransom;
    ShipCredits = 700;
    Plunder = 300;
    HunterAlert = 2;
    ShopMenu = 1;
    NeutralRoll = 33;
    EnemyRoll = 44;
    script::HitKey(KeyR, 2);
    script::HitKey(KeyRight);
    // The frame's ally roll, then the move's wreck and boarding rolls.
    RunFrameWithDraws(60, {2, 100});
    EXPECT_EQ(CombatMode, CombatNone);
    EXPECT_EQ(BankedCredits, c.bankedAfter);
    EXPECT_EQ(ShipCredits, 0);
    EXPECT_EQ(Plunder, 0);
    EXPECT_EQ(HunterAlert, 0);
    EXPECT_EQ(ShopMenu, 0);
    EXPECT_EQ(NeutralRoll, 33);
    EXPECT_EQ(EnemyRoll, 44);
    EXPECT_EQ(HunterCount, 3);
    EXPECT_EQ(PositionX, 1) << "R leaves the key state: the move goes ahead";
    EXPECT_EQ(MessageLine1, "Moveing to new space sector");
    EXPECT_FALSE(KeyPending(KeyR));
  }
  // The texts of running away, when nothing follows.
  SetUp();
  StartQuiet();
  script::HitKey(KeyR);
  RunFrameWithDraws(60);
  EXPECT_EQ(MessageLine1, "YOU HAVE RUN AWAY ship credits lost and");
  EXPECT_EQ(MessageLine2, "Credits paid To Enemy For freedom");
}

TEST_F(EncountersTest, ATradersAlertBecomesTheHuntersFightInTheSameFrame) {
  Here()[BaseKind] = Planet;
  Here()[BaseStrength] = 3;
  TradeHunterRollRange = 170;
  TradeHuntersMax = 6;
  ShopMenu = 1;
  Plunder = 50;
  script::HitKey(KeyT);
  StepPromptToggle = 0;
  RunFrameWithDraws(60, {6, 4});  // the hunters' roll, then their number
  EXPECT_EQ(DrawBounds(), (std::vector<std::vector<int32_t>>{{1, 170}, {1, 6}}));
  EXPECT_EQ(CombatMode, CombatHuntersTrade);
  EXPECT_EQ(HunterAlert, 0);
  EXPECT_EQ(HunterCount, 4);
  EXPECT_EQ(Plunder, 0);
  EXPECT_EQ(ShopMenu, 0);
  EXPECT_EQ(MessageLine1, "BountyHunters have found you & crew Tradeing");
  EXPECT_EQ(MessageLine2, "");
  EXPECT_TRUE(Drew("Hunters 4", 560, 534)) << "the fight's screen is drawn in the frame it starts";

  // Without a base the alert waits: the found-trading block needs one.
  SetUp();
  HunterAlert = 1;
  RunFrameWithDraws(60);
  EXPECT_EQ(CombatMode, CombatNone);
  EXPECT_EQ(HunterAlert, 1);
}

TEST_F(EncountersTest, ABoardingWaitsOutAShipFight) {
  BoardersMax = 7;
  HunterAlert = 2;
  CombatMode = CombatShipToShip;
  Here()[PirateCount] = 2;
  EnemyRoll = 150;
  NeutralRoll = 80;
  RunFrameWithDraws(60);
  EXPECT_EQ(CombatMode, CombatShipToShip);
  EXPECT_EQ(HunterAlert, 2);
  // The pirates are gone (a special weapon, say): the fight ends at the
  // end of this frame, and the boarders come aboard in the next.
  Here()[PirateCount] = 0;
  RunFrameWithDraws(60);
  EXPECT_EQ(CombatMode, CombatNone);
  EXPECT_EQ(HunterAlert, 2);
  script::HitKey(UnreadKey);
  RunFrameWithDraws(60, {5});
  EXPECT_EQ(DrawBounds(), (std::vector<std::vector<int32_t>>{{1, 7}}));
  EXPECT_EQ(CombatMode, CombatHuntersBoarding);
  EXPECT_EQ(HunterAlert, 0);
  EXPECT_EQ(HunterCount, 5);
  EXPECT_EQ(MessageLine1, "BountyHunters Attack and have Boarded your ship");
  EXPECT_EQ(MessageLine2, "");
  EXPECT_FALSE(KeyPending(UnreadKey));
}

TEST_F(EncountersTest, TheHuntersComeInNumbersUpToTheirTuningMaximum) {
  struct Case {
    int32_t alert, max, drawn;
    const char* line1;
    const char* line2;
    int32_t mode;
  };
  constexpr const char* kBoarded = "BountyHunters Attack and have Boarded your ship";
  constexpr const char* kFound = "BountyHunters have found you & crew Tradeing";
  // Alert 1: found trading, 2: boarding. A maximum of 0 draws between 1 and
  // 0: no hunters at all ends the fight in its first frame, with nothing won.
  // clang-format off
  const Case kCases[] = {
      {2, 0, 0, "All Bounty Hunters Killed", "Bounty = 0 Credits", CombatNone},
      {2, 0, 1, kBoarded, "", CombatHuntersBoarding},
      {2, 9, 1, kBoarded, "", CombatHuntersBoarding},
      {2, 9, 9, kBoarded, "", CombatHuntersBoarding},
      {1, 0, 0, "All Bounty Hunters Killed", "Bounty = 0 Credits", CombatNone},
      {1, 0, 1, kFound, "", CombatHuntersTrade},
      {1, 9, 9, kFound, "", CombatHuntersTrade},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "alert " << c.alert << ", " << c.max << ": " << c.drawn);
    SetUp();
    Here()[BaseStrength] = 3;  // hunters find a crew only where it can trade
    // Each kind of hunters reads its own line of the tuning file.
    BoardersMax = c.alert == 2 ? c.max : 7;
    TradeHuntersMax = c.alert == 1 ? c.max : 7;
    HunterAlert = c.alert;
    RunFrameWithDraws(60, {c.drawn});
    EXPECT_EQ(DrawBounds(), (std::vector<std::vector<int32_t>>{{1, c.max}}));
    EXPECT_EQ(HunterCount, c.drawn);
    EXPECT_EQ(MessageLine1, c.line1);
    EXPECT_EQ(MessageLine2, c.line2);
    EXPECT_EQ(CombatMode, c.mode);
    EXPECT_TRUE(Drew("Hunters " + std::to_string(c.drawn), 560, 534));
  }
}

TEST_F(EncountersTest, AnEscapePodEndsFightsAndAlerts) {
  // At the frame start: the fight is gone before the blocks run, so an
  // arrow key of the same frame moves the pod.
  ShipClass = EscapePod;
  CombatMode = CombatShipToShip;
  script::HitKey(KeyRight);
  RunFrameWithDraws(60, {2, 100});
  EXPECT_EQ(CombatMode, CombatNone);
  EXPECT_EQ(PositionX, 1);

  // In the dispatch: a boarding rolled on a lost fight still comes aboard
  // the pod, sets its texts, and is dropped in the same frame.
  SetUp();
  ShipClass = EscapePod;
  HunterAlert = 2;
  BoardersMax = 5;
  RunFrameWithDraws(60, {3});
  EXPECT_EQ(CombatMode, CombatNone);
  EXPECT_EQ(HunterAlert, 0);
  EXPECT_EQ(MessageLine1, "BountyHunters Attack and have Boarded your ship");
  EXPECT_FALSE(Drew("Hunters 3", 560, 534));

  // An alert that no block turns into a fight is dropped by the dispatch.
  SetUp();
  ShipClass = EscapePod;
  HunterAlert = 1;
  RunFrameWithDraws(60);
  EXPECT_EQ(HunterAlert, 0);
}

TEST_F(EncountersTest, PiratesMayJumpAShipOncePerArrival) {
  struct Case {
    const char* name;
    int32_t pirates;
    std::vector<int32_t> draws;
    int32_t mode;
  };
  // clang-format off
  const Case kCases[] = {
      {"a ten: ambushed", 2, {10}, CombatShipToShip},
      {"a nine: left alone", 2, {9}, CombatNone},
      {"a one: left alone", 2, {1}, CombatNone},
      {"no pirates: no roll", 0, {}, CombatNone},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Here()[PirateCount] = c.pirates;
    JustArrived = 1;
    Plunder = 400;
    ShopMenu = 1;
    // The pirates fight in the ambush frame but hold their fire until the
    // space bar is pressed.
    EnemyRoll = 150;
    NeutralRoll = 80;
    RunFrameWithDraws(10, c.draws);
    std::vector<std::vector<int32_t>> bounds;
    if (!c.draws.empty()) bounds.push_back({1, 10});
    EXPECT_EQ(DrawBounds(), bounds);
    EXPECT_EQ(JustArrived, 0);
    EXPECT_EQ(CombatMode, c.mode);
    EXPECT_EQ(Plunder, c.mode == CombatNone ? 400 : 0);
    EXPECT_EQ(MessageLine1, "old1") << "the ambush sets no message";
    EXPECT_EQ(EnemyRoll, 150) << "the ambush keeps the rolls";
    // The next frame rolls no more.
    CombatMode = CombatNone;
    RunFrameWithDraws(10);
    EXPECT_TRUE(DrawBounds().empty());
  }
}

TEST_F(EncountersTest, AMoveArrivesAndTheNextFrameSettlesTheArrival) {
  Here()[PirateCount] = 0;
  script::HitKey(KeyRight);
  RunFrameWithDraws(60, {2, 100});
  EXPECT_EQ(JustArrived, 1);
  RunFrameWithDraws(60);
  EXPECT_EQ(JustArrived, 0);
}

TEST_F(EncountersTest, AfterHuntersTookTheCrewTheMoveWarnsAgain) {
  // A trade finds the crew, the hunters kill the last of it in the fight's
  // first frame; the alert is spent, so the next move warns of boarders.
  Here()[BaseKind] = Planet;
  Here()[BaseStrength] = 3;
  CrewLevel = 0;
  script::HitKey(KeyT);
  RunFrameWithDraws(60, {1, 2});
  EXPECT_EQ(CombatMode, CombatNone);
  EXPECT_EQ(HunterAlert, 0);
  EXPECT_EQ(MessageLine1, "All Crew Killed or captured");
  script::HitKey(KeyRight);
  RunFrameWithDraws(60, {2, 100});
  EXPECT_EQ(MessageLine1, kNoCrewWarning);
  EXPECT_EQ(MessageLine2, "SHIP MAY BE CAPTURED BY HUNTERS INSTANTLY");
}

TEST_F(EncountersTest, ABoardingStartsAfreshEvenAtABase) {
  // Left over from a won fight and a price list asked for: neither may
  // follow the crew into the boarding fight.
  Here()[BaseKind] = Planet;
  Here()[BaseStrength] = 3;
  BoardersMax = 7;
  HunterAlert = 2;
  Plunder = 655;
  ShopMenu = 1;
  RunFrameWithDraws(60, {5});
  EXPECT_EQ(CombatMode, CombatHuntersBoarding);
  EXPECT_EQ(HunterCount, 5);
  EXPECT_EQ(Plunder, 0);
  EXPECT_EQ(ShopMenu, 0);
}

TEST_F(EncountersTest, AnAmbushLeavesTheKeysToItsFirstFrame) {
  // A space-bar hit from before the arrival plays the first exchange.
  Here()[PirateCount] = 2;
  JustArrived = 1;
  EnemyRoll = 150;
  NeutralRoll = 80;
  script::HitKey(KeySpace);
  RunFrameWithDraws(60, {10, 16});
  EXPECT_EQ(CombatMode, CombatShipToShip);
  EXPECT_EQ(MessageLine1, "Pirates 'X' fire and miss");

  // An escape pod is jumped too, and may buy its way out in that frame.
  SetUp();
  ShipClass = EscapePod;
  Here()[PirateCount] = 2;
  JustArrived = 1;
  BankedCredits = 9000;
  RansomCost = 5000;
  script::HitKey(KeyR);
  RunFrameWithDraws(60, {10});
  EXPECT_EQ(CombatMode, CombatNone);
  EXPECT_EQ(BankedCredits, 4000);
  EXPECT_EQ(MessageLine1, "YOU HAVE RUN AWAY ship credits lost and");
}

TEST_F(EncountersTest, AnAttackKeepsWhatEarlierFightsLeft) {
  struct Case {
    int32_t key, mode, allyField;
  };
  for (const Case& c :
       {Case{KeyC, CombatShipToShip, PoliceCount}, Case{KeyA, CombatShipToBase, PirateCount}}) {
    SCOPED_TRACE(c.mode);
    SetUp();
    // No pirates to fight, no base left: only the hostile neutrals from the
    // last fight keep this one going.
    Here()[PirateCount] = 0;
    Here()[BaseStrength] = 0;
    Here()[c.allyField] = 2;
    Here()[NeutralCount] = 2;
    AllyActive = 1;
    NeutralHostile = 1;
    StepPromptToggle = 1;
    // Boarders seen before a C wait for its fight to end; A comes after
    // their block, so it is left without them.
    if (c.key == KeyC) HunterAlert = 2;
    script::HitKey(c.key);
    // The attack's fresh stances: ally 30, neutrals 80, enemy 50.
    RunFrameWithDraws(60, {30, 80, 50});
    EXPECT_EQ(CombatMode, c.mode);
    EXPECT_EQ(AllyActive, 1);
    EXPECT_EQ(NeutralHostile, 1);
    EXPECT_EQ(StepPromptToggle, 1);
    EXPECT_TRUE(Drew("  PRESS THE SPACEBAR to STEP COMBAT FORWARD", 275, 555));
    EXPECT_EQ(HunterAlert, c.key == KeyC ? 2 : 0);
  }
}

TEST_F(EncountersTest, TheFightIsDrawnOverTheMessageLines) {
  Here()[PirateCount] = 2;
  CombatMode = CombatShipToShip;
  EnemyRoll = 150;
  NeutralRoll = 80;
  RunFrameWithDraws(60);
  ASSERT_EQ(CombatMode, CombatShipToShip);
  const std::vector<script::DrawCall>& calls = script::PresentedDrawCalls();
  auto at = [&](int32_t x, int32_t y) {
    for (size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].kind == script::DrawCall::Text && calls[i].x == x && calls[i].y == y) return i;
    }
    ADD_FAILURE() << "nothing written at " << x << "," << y;
    return calls.size();
  };
  EXPECT_LT(at(275, 443), at(300, 580)) << "line 2 comes before the fight's header";
}

}  // namespace
