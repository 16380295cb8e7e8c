/*
 * Tests the ship-to-ship and ship-to-base fights. StartFight seeds the player's sector cell with
 * three of every side, defences 3 and plunder 100, and sets stance rolls that make every side
 * join. A queued space press then makes one frame draw a roll from 1 to 17 naming an exchange. The
 * tables give the shot, counts, plunder and text each exchange should leave. Further tests pin the
 * hit chance and the player's double hit, when a side's last loss clears its active flag, how
 * stance rolls carry from fight to fight, the loss of the ship, and what the screen draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "combat/combat_fixture.h"

namespace {

// StartFight turns this into a neutral roll of 150 for Friendly or 50 for Hostile.
enum class Neutrals { Friendly, Hostile };

// One exchange of a ship fight: the roll, how the neutral craft stand, the
// draws after the roll, the shot, the counts after it and the text. Every
// fight starts with three of each side, defences 3 and a plunder of 100.
struct ExchangeCase {
  // The exchange roll from 1 to 17; 4 and 13 name no exchange and appear in no row.
  int32_t roll;
  Neutrals neutrals;
  // The draws in order: the roll; for a hit that pays, a bounty from 100 to 1000 added to the
  // plunder; for the player's hit, a hit roll from 1 to 100. A hit roll of 50 is above the
  // starting hit chance of 10, so it gives a single hit.
  std::vector<int32_t> draws;
  // Empty when the exchange plays no shot.
  std::optional<ShotSeen> shot;
  // ally and enemy are read through AllyField and EnemyField, so the same columns hold police and
  // pirates at sea, and pirates and base strength at a base.
  int32_t ally, enemy, neutralCount, defences, plunder;
  const char* text;
};

// clang-format off
const ExchangeCase kShipToShipCases[] = {
    {1, Neutrals::Hostile, {1, 100}, ShotSeen{kBlue, 322, 457, 550, 487, 226}, 3, 2, 3, 3, 200, "Police 'P' fire at Pirates 'X' HIT"},
    {2, Neutrals::Hostile, {2, 555}, ShotSeen{kBlue, 322, 457, 530, 457, 208}, 3, 3, 2, 3, 655, "Police 'P' fire at Neutral craft 'N' HIT"},
    {3, Neutrals::Friendly, {3, 555}, ShotSeen{kGreen, 373, 506, 550, 487, 187}, 3, 2, 3, 3, 655, "Neutral 'N' fire at Pirates 'X' HIT"},
    {5, Neutrals::Hostile, {5, 555, 50}, ShotSeen{kYellow, 360, 535, 550, 487, 190}, 3, 2, 3, 3, 655, "YOU 'you' fire at Pirates 'X' HIT"},
    {6, Neutrals::Hostile, {6, 555, 50}, ShotSeen{kYellow, 360, 535, 530, 457, 180}, 3, 3, 2, 3, 655, "YOU 'you' fire at Neutral craft 'N' HIT"},
    {7, Neutrals::Hostile, {7}, ShotSeen{kBlue, 322, 457, 500, 487, 113}, 3, 3, 3, 3, 100, "Police 'P' fire and miss"},
    {8, Neutrals::Friendly, {8}, ShotSeen{kGreen, 373, 506, 500, 487, 113}, 3, 3, 3, 3, 100, "Neutral 'N' fire and miss"},
    {9, Neutrals::Hostile, {9}, ShotSeen{kYellow, 360, 535, 500, 487, 139}, 3, 3, 3, 3, 100, "YOU 'you' fire and miss"},
    {10, Neutrals::Hostile, {10}, ShotSeen{kRed, 550, 487, 322, 457, 232}, 2, 3, 3, 3, 100, "Pirates 'X' fire at Police 'P' HIT"},
    {11, Neutrals::Hostile, {11}, ShotSeen{kGreen, 530, 457, 322, 457, 228}, 2, 3, 3, 3, 100, "Neutral 'N' fire at Police 'P' HIT"},
    {12, Neutrals::Friendly, {12}, ShotSeen{kRed, 550, 487, 373, 506, 177}, 3, 3, 2, 3, 100, "Pirates 'X' fire at Neutral 'N' HIT'"},
    {14, Neutrals::Hostile, {14}, ShotSeen{kRed, 550, 487, 360, 535, 190}, 3, 3, 3, 2, 100, "Pirates 'X' fire at YOU 'you' HIT"},
    {15, Neutrals::Hostile, {15}, ShotSeen{kGreen, 530, 457, 360, 535, 170}, 3, 3, 3, 2, 100, "Neutral 'N' fire at YOU 'you' HIT"},
    {16, Neutrals::Hostile, {16}, ShotSeen{kRed, 550, 487, 360, 457, 170}, 3, 3, 3, 3, 100, "Pirates 'X' fire and miss"},
    {17, Neutrals::Hostile, {17}, ShotSeen{kGreen, 550, 457, 360, 487, 170}, 3, 3, 3, 3, 100, "Neutral 'N' fire and miss"},
};
// clang-format on

// clang-format off
const ExchangeCase kShipToBaseCases[] = {
    {1, Neutrals::Hostile, {1, 1000}, ShotSeen{kRed, 322, 457, 550, 487, 226}, 3, 2, 3, 3, 1100, "Pirates 'X' fire at 'BASE' HIT"},
    {2, Neutrals::Hostile, {2, 555}, ShotSeen{kRed, 322, 457, 530, 457, 208}, 3, 3, 2, 3, 655, "Pirates 'X' fire at Neutral craft 'N' HIT"},
    {3, Neutrals::Friendly, {3, 555}, ShotSeen{kGreen, 373, 506, 550, 487, 187}, 3, 2, 3, 3, 655, "Neutral 'N' fire at 'BASE' HIT"},
    {5, Neutrals::Hostile, {5, 555, 50}, ShotSeen{kYellow, 360, 535, 550, 487, 190}, 3, 2, 3, 3, 655, "YOU 'you' fire at 'BASE' HIT"},
    {6, Neutrals::Hostile, {6, 555, 50}, ShotSeen{kYellow, 360, 535, 530, 457, 180}, 3, 3, 2, 3, 655, "YOU 'you' fire at Neutral craft 'N' HIT"},
    {7, Neutrals::Hostile, {7}, ShotSeen{kRed, 322, 457, 500, 487, 113}, 3, 3, 3, 3, 100, "Pirates 'X' fire and miss"},
    {8, Neutrals::Friendly, {8}, ShotSeen{kGreen, 373, 506, 500, 487, 113}, 3, 3, 3, 3, 100, "Neutral 'N' fire and miss"},
    {9, Neutrals::Hostile, {9}, ShotSeen{kYellow, 360, 535, 500, 487, 139}, 3, 3, 3, 3, 100, "YOU 'you' fire and miss"},
    {10, Neutrals::Hostile, {10}, ShotSeen{kBlue, 550, 487, 322, 457, 232}, 2, 3, 3, 3, 100, "'BASE' fire at Pirates 'X' HIT"},
    {11, Neutrals::Hostile, {11}, ShotSeen{kGreen, 530, 457, 322, 457, 228}, 2, 3, 3, 3, 100, "Neutral 'N' fire at Pirates 'X' HIT"},
    {12, Neutrals::Friendly, {12}, ShotSeen{kBlue, 550, 487, 373, 506, 177}, 3, 3, 2, 3, 100, "'BASE' fire at Neutral 'N' HIT'"},
    {14, Neutrals::Hostile, {14}, ShotSeen{kBlue, 550, 487, 360, 535, 190}, 3, 3, 3, 2, 100, "'BASE' fire at YOU 'you' HIT"},
    {15, Neutrals::Hostile, {15}, ShotSeen{kGreen, 530, 457, 360, 535, 170}, 3, 3, 3, 2, 100, "Neutral 'N' fire at YOU 'you' HIT"},
    {16, Neutrals::Hostile, {16}, ShotSeen{kBlue, 550, 487, 360, 457, 170}, 3, 3, 3, 3, 100, "'BASE' fire and miss"},
    {17, Neutrals::Hostile, {17}, ShotSeen{kGreen, 550, 457, 360, 487, 170}, 3, 3, 3, 3, 100, "Neutral 'N' fire and miss"},
};
// clang-format on

class ShipFightsTest : public CombatTest {
 protected:
  // The ally and enemy counts of the player's cell for a fight.
  static int32_t AllyField(int32_t mode) { return mode == CombatShipToShip ? PoliceCount : PirateCount; }
  // At a base the base's strength is the enemy and the pirates are the allies, matching the texts
  // of kShipToBaseCases.
  static int32_t EnemyField(int32_t mode) { return mode == CombatShipToShip ? PirateCount : BaseStrength; }

  // A fight under way with three of every side. Its rolls are drawn
  // already: every side fights, the neutral craft as asked.
  static void StartFight(int32_t mode, Neutrals neutrals = Neutrals::Hostile) {
    int32_t* cell = PlayerCellHere();
    cell[PirateCount] = 3;
    cell[PoliceCount] = 3;
    cell[NeutralCount] = 3;
    cell[BaseStrength] = 3;
    // A base kind of Planet is kept unless a base falls, which turns it to OuterSpace.
    cell[BaseKind] = Planet;
    DefencesLevel = 3;
    Plunder = 100;
    ShipCredits = 1000;
    SpecialWeapons = 4;
    CombatMode = mode;
    // 150 is above 100 and makes the neutrals friendly, while 50 is below 70 and makes them
    // hostile; the enemy roll of 150 is above 100, so the pirates attack.
    NeutralRoll = neutrals == Neutrals::Friendly ? 150 : 50;
    EnemyRoll = 150;
  }
  // Indexes the sector grid at the player's position with the same offsets of 30 and 29 that
  // TakeOut uses.
  static int32_t* PlayerCellHere() { return SectorGrid[PositionX + 30][PositionY + 29]; }
};

TEST_F(ShipFightsTest, EveryExchangeOfBothFights) {
  struct Fight {
    int32_t mode;
    const ExchangeCase* begin;
    const ExchangeCase* end;
  };
  for (const Fight& fight :
       {Fight{CombatShipToShip, std::begin(kShipToShipCases), std::end(kShipToShipCases)},
        Fight{CombatShipToBase, std::begin(kShipToBaseCases), std::end(kShipToBaseCases)}}) {
    for (const ExchangeCase* c = fight.begin; c != fight.end; ++c) {
      SCOPED_TRACE(testing::Message() << "mode " << fight.mode << ", roll " << c->roll);
      // Each row runs twice from a fresh SetUp: once for the shot, once for the state the frame
      // leaves.
      SetUp();
      StartFight(fight.mode, c->neutrals);
      // Two presses are queued; one exchange must consume both, as the pending check below
      // expects.
      script::HitKey(KeySpace, 2);
      EXPECT_EQ(ShotOfFrame(60, c->draws), c->shot);

      SetUp();
      StartFight(fight.mode, c->neutrals);
      MessageLine2 = "old";
      script::HitKey(KeySpace, 2);
      RunFrameWithDraws(60, c->draws);
      // Every frame draws the roll from 1 to 17; a second draw is the bounty, from 100 to 1000,
      // and a third is the player's hit roll, from 1 to 100. Example: roll 5 with draws 5, 555 and
      // 50 gives plunder 100 + 555 = 655.
      std::vector<std::vector<int32_t>> bounds = {{1, 17}};
      if (c->draws.size() > 1) bounds.push_back({100, 1000});
      if (c->draws.size() > 2) bounds.push_back({1, 100});
      EXPECT_EQ(DrawBounds(), bounds);
      EXPECT_EQ(Here()[AllyField(fight.mode)], c->ally);
      EXPECT_EQ(Here()[EnemyField(fight.mode)], c->enemy);
      EXPECT_EQ(Here()[NeutralCount], c->neutralCount);
      EXPECT_EQ(DefencesLevel, c->defences);
      EXPECT_EQ(Plunder, c->plunder);
      EXPECT_EQ(MessageLine1, c->text);
      EXPECT_EQ(MessageLine2, "");
      EXPECT_EQ(CombatMode, fight.mode);
      // No base falls in these rows, so the base kind stays Planet.
      EXPECT_EQ(Here()[BaseKind], Planet);
      EXPECT_FALSE(KeyPending(KeySpace));
      EXPECT_TRUE(Drew(c->text, 275, 423)) << "the screen draws the exchange's text in its own frame";
    }
  }
}

TEST_F(ShipFightsTest, AnExchangeWhoseSidesAreNotInTheFightPlaysNothing) {
  struct Case {
    const char* name;
    int32_t mode, roll;
    int32_t police, defences;
    bool shot;
  };
  // clang-format off
  const Case kCases[] = {
      {"pirates at no police", CombatShipToShip, 10, 0, 3, false},
      {"police fire with none there", CombatShipToShip, 7, 0, 3, false},
      {"friendly neutrals among hostile ones", CombatShipToShip, 8, 3, 3, false},
      {"the player's miss without defences", CombatShipToShip, 9, 3, 0, false},
      {"hostile neutrals at a ship without defences", CombatShipToBase, 15, 3, 0, false},
      // The ship still draws fire and fires; nothing comes of it.
      {"the player's hit without defences", CombatShipToShip, 5, 3, 0, true},
      {"a base's hit on a ship without defences", CombatShipToBase, 14, 3, 0, true},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    StartFight(c.mode);
    Here()[PoliceCount] = c.police;
    DefencesLevel = c.defences;
    script::HitKey(KeySpace);
    // has_value tells only whether a shot was played; the last two rows shoot, although nothing
    // comes of it.
    EXPECT_EQ(ShotOfFrame(60, {c.roll}).has_value(), c.shot);

    SetUp();
    StartFight(c.mode);
    Here()[PoliceCount] = c.police;
    DefencesLevel = c.defences;
    script::HitKey(KeySpace);
    RunFrameWithDraws(60, {c.roll});
    EXPECT_EQ(MessageLine1, "");
    // With no defences the frame loses the ship, which zeroes the plunder; otherwise the 100
    // stays.
    EXPECT_EQ(Plunder, c.defences == 0 ? 0 : 100);
    // Pirates, neutrals and base strength start at three each, so a sum of 9 shows no hit landed;
    // police are left out because some rows set them to 0.
    EXPECT_EQ(Here()[PirateCount] + Here()[NeutralCount] + Here()[BaseStrength], 9);
  }
}

TEST_F(ShipFightsTest, ThePlayersSecondHitComesBelowTheHitChance) {
  struct Case {
    const char* name;
    int32_t mode, roll, enemy, hitRoll;
    int32_t enemyAfter, neutralsAfter;
    const char* text;
    int32_t modeAfter;
    int32_t hitChance = 10;  // 10 a new game's ship, -5 the lowest, 75 the highest
  };
  // clang-format off
  const Case kCases[] = {
      {"a roll at the chance: one hit", CombatShipToShip, 5, 3, 10, 2, 3, "YOU 'you' fire at Pirates 'X' HIT", CombatShipToShip},
      {"a roll below it: two", CombatShipToShip, 5, 3, 9, 1, 3, "YOU 'you' fire at Pirates 'X' HIT 2Pts", CombatShipToShip},
      {"a roll above it: one", CombatShipToShip, 5, 3, 11, 2, 3, "YOU 'you' fire at Pirates 'X' HIT", CombatShipToShip},
      {"two on the neutral craft", CombatShipToShip, 6, 3, 9, 3, 1, "YOU 'you' fire at Neutral craft 'N' HIT 2Pts", CombatShipToShip},
      {"two on a base", CombatShipToBase, 5, 3, 9, 1, 3, "YOU 'you' fire at 'BASE' HIT 2Pts", CombatShipToBase},
      // The first hit takes the last pirate; the second clears the pirates'
      // flag at once and, with nobody else hostile, wins in this frame.
      {"a second hit on nobody", CombatShipToShip, 5, 1, 9, 0, 0, "YOU 'you' fire at Pirates 'X' HIT 2Pts", CombatNone},
      {"a second hit on a fallen base", CombatShipToBase, 5, 1, 9, 0, 0, "YOU 'you' fire at 'BASE' HIT 2Pts", CombatNone},
      {"the highest chance, a roll below it", CombatShipToShip, 5, 3, 74, 1, 3, "YOU 'you' fire at Pirates 'X' HIT 2Pts", CombatShipToShip, 75},
      {"the highest chance, a roll at it", CombatShipToBase, 5, 3, 75, 2, 3, "YOU 'you' fire at 'BASE' HIT", CombatShipToBase, 75},
      {"the highest roll", CombatShipToShip, 6, 3, 100, 3, 2, "YOU 'you' fire at Neutral craft 'N' HIT", CombatShipToShip, 75},
      {"the lowest roll at the lowest chance", CombatShipToShip, 5, 3, 1, 2, 3, "YOU 'you' fire at Pirates 'X' HIT", CombatShipToShip, -5},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    StartFight(c.mode);
    // Class, weapons and crew at 6 give the highest chance of 75.
    if (c.hitChance == 75) ShipClass = WeaponsLevel = CrewLevel = 6;
    // Weapons and crew at 0, with the class left as it starts, give the lowest chance of -5.
    if (c.hitChance == -5) WeaponsLevel = CrewLevel = 0;
    Here()[EnemyField(c.mode)] = c.enemy;
    // Clearing the neutrals leaves nobody hostile once the enemy falls, so these rows can end the
    // fight in this frame.
    if (c.modeAfter == CombatNone) Here()[NeutralCount] = 0;
    script::HitKey(KeySpace);
    // Draws: the roll, a bounty of 555, then the hit roll. Only a hit roll strictly below
    // HitChance lands a second hit, so 10 against 10 gives one hit and 9 gives two.
    RunFrameWithDraws(60, {c.roll, 555, c.hitRoll});
    EXPECT_EQ(HitChance, c.hitChance);
    EXPECT_EQ(HitRoll, c.hitRoll);
    EXPECT_EQ(Here()[EnemyField(c.mode)], c.enemyAfter);
    EXPECT_EQ(Here()[NeutralCount], c.neutralsAfter);
    EXPECT_EQ(MessageLine1, c.text);
    EXPECT_EQ(Plunder, 655) << "a second hit brings no more plunder";
    EXPECT_EQ(CombatMode, c.modeAfter);
  }
}

TEST_F(ShipFightsTest, TheHitChanceGrowsWithClassWeaponsAndCrew) {
  struct Case {
    int32_t shipClass, weapons, crew, chance;
  };
  // The four rows fit five times the sum of class, weapons and crew, less fifteen. For example 4 +
  // 1 + 3 = 8, and 8 × 5 − 15 = 25; likewise 2 + 0 + 0 gives −5.
  for (const Case& c : {Case{2, 2, 1, 10}, Case{2, 0, 0, -5}, Case{6, 6, 6, 75}, Case{4, 1, 3, 25}}) {
    SCOPED_TRACE(c.chance);
    SetUp();
    StartFight(CombatShipToShip);
    ShipClass = c.shipClass;
    WeaponsLevel = c.weapons;
    CrewLevel = c.crew;
    script::HitKey(KeySpace);
    // Roll 16 is the pirates' miss, yet the frame still sets HitChance.
    RunFrameWithDraws(60, {16});
    EXPECT_EQ(HitChance, c.chance);
  }
}

TEST_F(ShipFightsTest, HitsOnTheLastOfASide) {
  // A single hit on the last pirate leaves the pirates' flag standing until
  // the next frame, which then wins without a press.
  StartFight(CombatShipToShip);
  Here()[PirateCount] = 1;
  Here()[NeutralCount] = 0;
  script::HitKey(KeySpace);
  RunFrameWithDraws(60, {5, 555, 50});
  EXPECT_EQ(Here()[PirateCount], 0);
  EXPECT_EQ(EnemyActive, 1);
  EXPECT_EQ(CombatMode, CombatShipToShip);
  // No press and no draws: the next frame ends the fight, pays the plunder into the credits (1000
  // + 655 = 1655) and zeroes the three stance rolls.
  RunFrameWithDraws(60);
  EXPECT_EQ(CombatMode, CombatNone);
  EXPECT_EQ(MessageLine2, "No Ships Are Attacking Bounty/Plunder=655");
  EXPECT_EQ(ShipCredits, 1655);
  EXPECT_EQ(Plunder, 655);
  EXPECT_EQ(NeutralRoll, 0);
  EXPECT_EQ(EnemyRoll, 0);
  EXPECT_EQ(AllyRoll, 0);

  // The allies' hit on a base's last point brings it down at once: outer
  // space from then on, and the fight won in the same frame.
  SetUp();
  StartFight(CombatShipToBase);
  Here()[BaseStrength] = 1;
  Here()[NeutralCount] = 0;
  script::HitKey(KeySpace);
  // Roll 1 at a base is the pirates' hit on the base, with a bounty of 555.
  RunFrameWithDraws(60, {1, 555});
  EXPECT_EQ(Here()[BaseStrength], 0);
  EXPECT_EQ(Here()[BaseKind], OuterSpace);
  EXPECT_EQ(CombatMode, CombatNone);
  EXPECT_EQ(MessageLine2, "BASE is Not Attacking Bounty/Plunder=655");
  EXPECT_EQ(ShipCredits, 1655);

  // At a base the pirates' hit on the last hostile neutral clears them at
  // once; the player's single hit leaves them a frame longer.
  for (int32_t roll : {2, 6}) {
    SCOPED_TRACE(roll);
    SetUp();
    StartFight(CombatShipToBase);
    // The base is already down, and one hostile neutral is the last hostile side left.
    Here()[BaseStrength] = 0;
    Here()[NeutralCount] = 1;
    script::HitKey(KeySpace);
    // Roll 2 is the pirates' hit on the neutrals and roll 6 is the player's; the player's also
    // draws a hit roll of 50, which gives a single hit.
    RunFrameWithDraws(60, roll == 2 ? std::vector<int32_t>{2, 555} : std::vector<int32_t>{6, 555, 50});
    EXPECT_EQ(Here()[NeutralCount], 0);
    EXPECT_EQ(CombatMode, roll == 2 ? CombatNone : CombatShipToBase);
  }
}

TEST_F(ShipFightsTest, AShipWithoutDefencesIsLost) {
  struct Case {
    const char* name;
    int32_t mode, defences, pirates, roll;
    const char* line1;
    // The special weapons expected after the loss: 0 at sea, while at a base the 4 is kept.
    int32_t specialWeapons;
  };
  // clang-format off
  const Case kCases[] = {
      {"shot down by pirates", CombatShipToShip, 1, 3, 14, "Pirates 'X' fire at YOU 'you' HIT", 0},
      {"shot down by a base", CombatShipToBase, 1, 3, 14, "'BASE' fire at YOU 'you' HIT", 4},
      // Nothing hostile is left in the very call that loses the ship: the
      // loss is what the player reads, not a victory.
      {"no defences and nobody attacking", CombatShipToShip, 0, 0, 0, "SHIP to SHIP COMBAT", 0},
      {"no defences at a fallen base", CombatShipToBase, 0, 0, 0, "SHIP to SHIP COMBAT", 4},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    StartFight(c.mode);
    DefencesLevel = c.defences;
    Here()[PirateCount] = c.pirates;
    // With no pirates, base or neutrals, nothing hostile is left, yet missing defences still lose
    // the ship in that frame.
    if (c.pirates == 0) {
      Here()[BaseStrength] = 0;
      Here()[NeutralCount] = 0;
    }
    MessageLine1 = "SHIP to SHIP COMBAT";
    // Roll 0 marks the rows that press nothing and draw nothing.
    if (c.roll != 0) script::HitKey(KeySpace);
    RunFrameWithDraws(60, c.roll != 0 ? std::vector<int32_t>{c.roll} : std::vector<int32_t>{});
    EXPECT_EQ(MessageLine2, "SHIP DESTROYED Pod Launched & ship credits lost");
    EXPECT_EQ(MessageLine1, c.line1);
    EXPECT_EQ(CombatMode, CombatNone);
    EXPECT_EQ(ShipClass, EscapePod);
    EXPECT_EQ(WeaponsLevel, 0);
    EXPECT_EQ(CrewLevel, 0);
    EXPECT_EQ(CargoLevel, 0);
    EXPECT_EQ(DefencesLevel, 0);
    EXPECT_EQ(ShipCredits, 0);
    EXPECT_EQ(Plunder, 0);
    EXPECT_EQ(SpecialWeapons, c.specialWeapons);
    EXPECT_EQ(AllyRoll, 0);
    EXPECT_EQ(NeutralRoll, 0);
    EXPECT_EQ(EnemyRoll, 0);
  }
}

TEST_F(ShipFightsTest, SidesKeepTheirStanceFromFightToFight) {
  struct Case {
    const char* name;
    // Pirates join when EnemyRoll is above 100 or EnemyActive is already 1. Neutrals turn friendly
    // above 100 and hostile below 70. From 70 to 100 they keep NeutralHostile as it was: 80 with
    // the flag at 0 leaves nobody fighting, while 70 and 100 with it at 1 keep the fight going.
    int32_t enemyRoll, enemyActiveBefore, neutralRoll, hostileBefore;
    int32_t mode;  // after the first frame
  };
  // clang-format off
  const Case kCases[] = {
      {"pirates that rolled low stay out", 100, 0, 80, 0, CombatNone},
      {"pirates still attacking from the last fight attack again", 100, 1, 80, 0, CombatShipToShip},
      {"pirates that rolled high attack", 101, 0, 80, 0, CombatShipToShip},
      {"undecided neutrals stay hostile", 100, 0, 70, 1, CombatShipToShip},
      {"neutrals that rolled 100 stay hostile", 100, 0, 100, 1, CombatShipToShip},
      {"neutrals that rolled 101 turn friendly", 100, 0, 101, 1, CombatNone},
      {"neutrals that rolled 69 turn hostile", 100, 0, 69, 0, CombatShipToShip},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    StartFight(CombatShipToShip);
    EnemyRoll = c.enemyRoll;
    EnemyActive = c.enemyActiveBefore;
    NeutralRoll = c.neutralRoll;
    NeutralHostile = c.hostileBefore;
    // No press: the frame only settles stances, and with no hostile side left it ends the fight.
    RunFrameWithDraws(60);
    EXPECT_EQ(CombatMode, c.mode);
  }
}

TEST_F(ShipFightsTest, TheAllySideJoinsOnAnAllyRollAboveFifty) {
  for (int32_t roll : {50, 51}) {
    SCOPED_TRACE(roll);
    SetUp();
    StartFight(CombatShipToShip);
    // AllyActive is cleared so that only this frame's ally roll can bring the police in.
    AllyActive = 0;
    script::HitKey(KeySpace);
    // The first argument is the frame's ally roll. At 50 the police stay out and roll 7, their
    // miss, plays nothing; at 51 it plays.
    RunFrameWithDraws(roll, {7});
    EXPECT_EQ(MessageLine1, roll > 50 ? "Police 'P' fire and miss" : "");
  }
}

TEST_F(ShipFightsTest, AFightLeftByRunningAwayLendsItsRollsToTheNextAmbush) {
  StartFight(CombatShipToShip);
  BankedCredits = 9000;
  // Leaving with R keeps the stance rolls of the fight left behind.
  script::HitKey(KeyR);
  RunFrameWithDraws(60);
  EXPECT_EQ(NeutralRoll, 50);
  EXPECT_EQ(EnemyRoll, 150);
  // Pirates ambush the next arrival: the fight draws no stances of its own.
  JustArrived = 1;
  RunFrameWithDraws(60, {10});
  // The ambush makes a single draw from 1 to 10 and no stance draws, yet it starts a ship fight.
  EXPECT_EQ(DrawBounds(), (std::vector<std::vector<int32_t>>{{1, 10}}));
  EXPECT_EQ(CombatMode, CombatShipToShip);
  // C starts afresh.
  CombatMode = CombatNone;
  script::HitKey(KeyC);
  // C makes three fresh stance draws from 1 to 200, each scripted here as 150.
  RunFrameWithDraws(60, {150, 150, 150});
  EXPECT_EQ(DrawBounds(), (std::vector<std::vector<int32_t>>{{1, 200}, {1, 200}, {1, 200}}));
}

TEST_F(ShipFightsTest, ASpaceBarStepDrawsUntilTheRollNamesAnExchange) {
  StartFight(CombatShipToShip);
  script::HitKey(KeySpace, 4);
  StepPromptToggle = 1;
  // Each draw is bounded 1 to 17. 4 and 13 name no exchange, so the frame keeps drawing, through 4
  // again, until 9 names the player's miss; CombatRoll is left holding that 9.
  RunFrameWithDraws(60, {4, 13, 4, 9});
  EXPECT_EQ(DrawBounds(), (std::vector<std::vector<int32_t>>{{1, 17}, {1, 17}, {1, 17}, {1, 17}}));
  EXPECT_EQ(MessageLine1, "YOU 'you' fire and miss");
  EXPECT_EQ(StepPromptToggle, 0);
  EXPECT_EQ(CombatRoll, 9);
}

TEST_F(ShipFightsTest, TheScreenShowsEverySideThatFights) {
  LoadPictures();
  StartFight(CombatShipToShip);
  Here()[PoliceCount] = 4;
  Here()[PirateCount] = 2;
  Here()[NeutralCount] = 1;
  MessageLine1 = "SHIP to SHIP COMBAT";
  // ShopMenu is set so the check below shows a fight frame clears it.
  ShopMenu = 1;
  RunFrameWithDraws(60);
  // Each label carries a count: 4 police, 2 pirates, 1 hostile neutral, and the player's defences
  // of 3.
  EXPECT_TRUE(Drew("P4>", 280, 450));
  EXPECT_TRUE(Drew("     <2X", 550, 480));
  EXPECT_TRUE(Drew("   <1N", 530, 450));
  EXPECT_TRUE(Drew("You3>", 275, 530));
  EXPECT_TRUE(Drew("Bounty/Plunder in Credits So Far = 100", 300, 580));
  EXPECT_TRUE(Drew("  PRESS SPACEBAR to STEP COMBAT FORWARD AGAIN", 275, 555));
  EXPECT_EQ(ShopMenu, 0);

  EXPECT_TRUE(Pictured(PolicePicture, 300, 446));
  EXPECT_TRUE(Pictured(EnemyPiratePicture, 550, 473));
  EXPECT_TRUE(Pictured(HostileNeutralPicture, 530, 446));
  EXPECT_TRUE(Pictured(PlayerShipPicture, 305, 523));
  // The neutrals are hostile here, so the friendly picture is not drawn.
  EXPECT_FALSE(Pictured(FriendlyNeutralPicture, 350, 495));

  SetUp();
  // At a base with friendly neutrals, the pirates show the ally picture and the neutrals stand
  // beside the player.
  StartFight(CombatShipToBase, Neutrals::Friendly);
  Here()[PirateCount] = 5;
  Here()[BaseStrength] = 6;
  Here()[NeutralCount] = 2;
  RunFrameWithDraws(60);
  EXPECT_TRUE(Drew("X5>", 295, 455));
  EXPECT_TRUE(Drew("<6BASE", 550, 480));
  EXPECT_TRUE(Drew("N2>", 320, 500));
  EXPECT_TRUE(Pictured(AllyPiratePicture, 300, 450));
  EXPECT_TRUE(Pictured(FriendlyNeutralPicture, 350, 495));
  // Lines drawn with x at least 550 and y from 475 to 505 are counted; seven of them make the
  // base's outline.
  int32_t lines = 0;
  for (const script::DrawCall& call : script::PresentedDrawCalls()) {
    if (call.kind == script::DrawCall::Line && call.x >= 550 && call.y >= 475 && call.y <= 505) ++lines;
  }
  EXPECT_EQ(lines, 7) << "the base's outline";
}

TEST_F(ShipFightsTest, AFightClearsTheNoCrewWarning) {
  StartFight(CombatShipToShip);
  // The warning is cleared only when the ship has no crew.
  CrewLevel = 0;
  MessageLine1 = "WARNING! NO CREW WARNING NO CREW! WARNING!";
  MessageLine2 = "SHIP MAY BE CAPTURED BY HUNTERS INSTANTLY";
  RunFrameWithDraws(60);
  EXPECT_EQ(MessageLine1, "");
  EXPECT_EQ(MessageLine2, "");
  // With crew aboard the warning is nobody's business here.
  SetUp();
  StartFight(CombatShipToShip);
  MessageLine1 = "WARNING! NO CREW WARNING NO CREW! WARNING!";
  RunFrameWithDraws(60);
  EXPECT_EQ(MessageLine1, "WARNING! NO CREW WARNING NO CREW! WARNING!");
}

// Fired with F, the last special weapon takes the last pirate. With the neutrals friendly nobody
// hostile remains, so the fight ends without a bounty and pays the 100 of plunder: 1000 + 100 =
// 1100.
TEST_F(ShipFightsTest, ASpecialWeaponThatTakesTheLastPirateWinsTheFight) {
  StartFight(CombatShipToShip);
  Here()[PirateCount] = 1;
  Here()[NeutralCount] = 1;
  NeutralRoll = 150;  // the neutral craft are friendly
  SpecialWeapons = 1;
  script::HitKey(KeyF);
  RunFrameWithDraws(60);
  EXPECT_EQ(CombatMode, CombatNone);
  EXPECT_EQ(MessageLine1, "SPECIAL WEAPON FIRED BUT NO BOUNTY");
  EXPECT_EQ(MessageLine2, "No Ships Are Attacking Bounty/Plunder=100");
  EXPECT_EQ(ShipCredits, 1100);
}

}  // namespace

namespace {

// The sides whose flags an exchange may need.
enum class Side { Ally, Enemy, Friendly, Hostile };

// Takes one side out of a fight already set up by StartFight: a side that
// rolled low and never joined, or a base with no points left.
void TakeOut(Side side, int32_t mode) {
  switch (side) {
    case Side::Ally:
      AllyActive = 0;  // with a frame's ally roll of 50
      break;
    case Side::Enemy:
      if (mode == CombatShipToBase) {
        // A base at 0 is out; its roll is left alone because a base fights back whatever its roll.
        SectorGrid[PositionX + 30][PositionY + 29][BaseStrength] = 0;
      } else {
        EnemyActive = 0;
        // A roll of 100 is not above 100, so the pirates do not rejoin.
        EnemyRoll = 100;
      }
      break;
    case Side::Friendly:
      // 50 is below 70, so the neutrals are hostile and none are friendly.
      NeutralRoll = 50;
      break;
    case Side::Hostile:
      // 150 is above 100, so the neutrals are friendly and none are hostile.
      NeutralRoll = 150;
      break;
  }
}

TEST_F(ShipFightsTest, AnExchangeWaitsForEverySideItNeeds) {
  struct Case {
    int32_t roll;
    // The sides the exchange fires from or at; the same list holds for both fights.
    std::vector<Side> needs;
    std::vector<int32_t> draws;  // when it would play
  };
  // The same sides are needed in both fights.
  // clang-format off
  const Case kCases[] = {
      {1, {Side::Ally, Side::Enemy}, {1, 555}},
      {2, {Side::Ally, Side::Hostile}, {2, 555}},
      {3, {Side::Friendly, Side::Enemy}, {3, 555}},
      {5, {Side::Enemy}, {5, 555, 50}},
      {6, {Side::Hostile}, {6, 555, 50}},
      {7, {Side::Ally}, {7}},
      {8, {Side::Friendly}, {8}},
      {9, {}, {9}},
      {10, {Side::Ally, Side::Enemy}, {10}},
      {11, {Side::Ally, Side::Hostile}, {11}},
      {12, {Side::Friendly, Side::Enemy}, {12}},
      {14, {Side::Enemy}, {14}},
      {15, {Side::Hostile}, {15}},
      {16, {Side::Enemy}, {16}},
      {17, {Side::Hostile}, {17}},
  };
  // clang-format on
  for (int32_t mode : {CombatShipToShip, CombatShipToBase}) {
    for (const Case& c : kCases) {
      for (Side out : {Side::Ally, Side::Enemy, Side::Friendly, Side::Hostile}) {
        // The exchange plays only if the side taken out is not one it needs.
        const bool plays = std::find(c.needs.begin(), c.needs.end(), out) == c.needs.end();
        // Rolls that need no side out of this one are pinned elsewhere,
        // except roll 9, which plays whoever is missing.
        if (plays && c.roll != 9) continue;
        SCOPED_TRACE(testing::Message()
                     << "mode " << mode << ", roll " << c.roll << ", side out " << static_cast<int>(out));
        SetUp();
        StartFight(mode);
        TakeOut(out, mode);
        script::HitKey(KeySpace);
        // An ally roll of 50 keeps the police from joining by roll, so TakeOut's cleared
        // AllyActive holds.
        EXPECT_EQ(ShotOfFrame(50, {c.roll}).has_value(), plays);

        SetUp();
        StartFight(mode);
        TakeOut(out, mode);
        // Taking the enemy out at a base has already zeroed its strength, so the check below
        // compares against the value read here.
        const int32_t baseBefore = Here()[BaseStrength];
        script::HitKey(KeySpace);
        // An exchange that waits makes only its roll draw.
        RunFrameWithDraws(50, plays ? c.draws : std::vector<int32_t>{c.roll});
        // Only roll 9, the player's miss, reaches here while playing, and it changes no count.
        EXPECT_EQ(MessageLine1, plays ? "YOU 'you' fire and miss" : "");
        EXPECT_EQ(Plunder, 100);
        EXPECT_EQ(DefencesLevel, 3);
        EXPECT_EQ(Here()[PoliceCount], 3);
        EXPECT_EQ(Here()[PirateCount], 3);
        EXPECT_EQ(Here()[NeutralCount], 3);
        EXPECT_EQ(Here()[BaseStrength], baseBefore);
        EXPECT_EQ(Here()[BaseKind], Planet);
      }
    }
  }
}

TEST_F(ShipFightsTest, ALastHitClearsItsSideAtOnceOrInTheNextFrame) {
  struct Case {
    int32_t mode, roll;
    Neutrals neutrals;
    std::vector<int32_t> draws;
    int32_t field;  // the count of the side hit, set to 1
    // The active flag of the side hit. atOnce tells whether the flag is 0 in this frame or still 1
    // until the next.
    int32_t* flag;
    bool atOnce;
  };
  // clang-format off
  const Case kCases[] = {
      {CombatShipToShip, 1, Neutrals::Hostile, {1, 555}, PirateCount, &EnemyActive, false},
      {CombatShipToShip, 2, Neutrals::Hostile, {2, 555}, NeutralCount, &NeutralHostile, false},
      {CombatShipToShip, 3, Neutrals::Friendly, {3, 555}, PirateCount, &EnemyActive, false},
      {CombatShipToShip, 5, Neutrals::Hostile, {5, 555, 50}, PirateCount, &EnemyActive, false},
      {CombatShipToShip, 6, Neutrals::Hostile, {6, 555, 50}, NeutralCount, &NeutralHostile, false},
      {CombatShipToShip, 10, Neutrals::Hostile, {10}, PoliceCount, &AllyActive, false},
      {CombatShipToShip, 11, Neutrals::Hostile, {11}, PoliceCount, &AllyActive, false},
      {CombatShipToShip, 12, Neutrals::Friendly, {12}, NeutralCount, &NeutralFriendly, false},
      {CombatShipToBase, 1, Neutrals::Hostile, {1, 555}, BaseStrength, &EnemyActive, true},
      {CombatShipToBase, 2, Neutrals::Hostile, {2, 555}, NeutralCount, &NeutralHostile, true},
      {CombatShipToBase, 3, Neutrals::Friendly, {3, 555}, BaseStrength, &EnemyActive, true},
      {CombatShipToBase, 5, Neutrals::Hostile, {5, 555, 50}, BaseStrength, &EnemyActive, true},
      {CombatShipToBase, 6, Neutrals::Hostile, {6, 555, 50}, NeutralCount, &NeutralHostile, false},
      {CombatShipToBase, 10, Neutrals::Hostile, {10}, PirateCount, &AllyActive, false},
      {CombatShipToBase, 11, Neutrals::Hostile, {11}, PirateCount, &AllyActive, false},
      {CombatShipToBase, 12, Neutrals::Friendly, {12}, NeutralCount, &NeutralFriendly, false},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", roll " << c.roll);
    SetUp();
    StartFight(c.mode, c.neutrals);
    // A single member is left, so the exchange's hit takes the last of that side.
    Here()[c.field] = 1;
    script::HitKey(KeySpace);
    RunFrameWithDraws(60, c.draws);
    EXPECT_EQ(Here()[c.field], 0);
    EXPECT_EQ(*c.flag, c.atOnce ? 0 : 1);
    // A fallen base leaves outer space behind in the same step.
    EXPECT_EQ(Here()[BaseKind], c.field == BaseStrength ? OuterSpace : Planet);
  }
}

TEST_F(ShipFightsTest, ABaseFightsBackWhateverItsRoll) {
  StartFight(CombatShipToBase, Neutrals::Friendly);
  // At sea, a roll of 1 with the flag at 0 keeps the pirates out. At a base the frame still sets
  // EnemyActive to 1, and the fight goes on although the neutrals are friendly.
  EnemyActive = 0;
  EnemyRoll = 1;
  RunFrameWithDraws(60);
  EXPECT_EQ(EnemyActive, 1);
  EXPECT_EQ(CombatMode, CombatShipToBase);
}

}  // namespace
