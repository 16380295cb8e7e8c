/*
 * Drives the bounty hunters' fight through the combat fixture and checks what it leaves behind.
 * Each test sets the shared globals a fight starts from, queues key presses, and runs one frame
 * with scripted random draws. It then compares the counts, message lines, drawn text and pictures
 * against a table. Both hunter modes, CombatHuntersTrade and CombatHuntersBoarding, go through the
 * same exchange table. The end-of-fight table shows where they part: only a boarding that loses
 * the last crew costs the ship and its credits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "combat/combat_fixture.h"

namespace {

class HunterScreensTest : public CombatTest {
 protected:
  // A hunters' fight under way, as the block that started it left it.
  void StartHunterFight(int32_t mode, int32_t crew, int32_t hunters) {
    CombatMode = mode;
    CrewLevel = crew;
    HunterCount = hunters;
    // The end-of-fight rows start from these figures: a bounty adds the plunder to the 1000
    // credits, and a capture zeroes credits, plunder and special weapons.
    ShipCredits = 1000;
    Plunder = 200;
    SpecialWeapons = 4;
  }
};

TEST_F(HunterScreensTest, EachExchangeShootsAndStrikesAsItsRowSays) {
  // roll is the exchange's first draw, from 1 to 4, and draws is every draw the frame makes. A hit
  // on the hunters (roll 1) also draws a bounty that is added to the plunder: 200 + 1000 = 1200.
  struct Case {
    int32_t roll;
    std::vector<int32_t> draws;
    ShotSeen shot;
    const char* text;
    int32_t crew, hunters, plunder;
  };
  // clang-format off
  const Case kCases[] = {
      {1, {1, 1000}, {kYellow, 352, 480, 610, 480, 238}, "You fire and HIT Bounty hunters", 3, 2, 1200},
      {2, {2}, {kYellow, 352, 480, 500, 460, 238}, "You fire and MISS!", 3, 3, 200},
      {3, {3}, {kRed, 570, 480, 332, 480, 238}, "BountyHunters fire and HIT you", 2, 3, 200},
      {4, {4}, {kRed, 570, 480, 402, 460, 238}, "Bounty hunters fire and MISS!", 3, 3, 200},
  };
  // clang-format on
  for (int32_t mode : {CombatHuntersTrade, CombatHuntersBoarding}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", roll " << c.roll);
      // Each row runs twice from a fresh SetUp: once to catch the shot the frame plays, once to
      // read the state it leaves, so neither check sees the other's frame.
      SetUp();
      StartHunterFight(mode, 3, 3);
      // A stale second line is planted so the check below shows an exchange empties it.
      MessageLine2 = "old";
      // Three presses are queued, and one exchange must consume all of them.
      script::HitKey(KeySpace, 3);
      EXPECT_EQ(ShotOfFrame(60, c.draws), c.shot);

      SetUp();
      StartHunterFight(mode, 3, 3);
      MessageLine2 = "old";
      script::HitKey(KeySpace, 3);
      RunFrameWithDraws(60, c.draws);
      std::vector<std::vector<int32_t>> bounds = {{1, 4}};
      // Only a hit on the hunters draws a bounty, bounded 100 to 1000.
      if (c.roll == 1) bounds.push_back({100, 1000});
      EXPECT_EQ(DrawBounds(), bounds);
      EXPECT_EQ(MessageLine1, c.text);
      EXPECT_EQ(MessageLine2, "");
      EXPECT_EQ(CrewLevel, c.crew);
      EXPECT_EQ(HunterCount, c.hunters);
      EXPECT_EQ(Plunder, c.plunder);
      EXPECT_EQ(CombatMode, mode);
      EXPECT_EQ(CombatRoll, 0);
      EXPECT_FALSE(KeyPending(KeySpace)) << "one exchange spends every press";
    }
  }
}

TEST_F(HunterScreensTest, TheScreenShowsThePicturesCountsAndPrompt) {
  struct Case {
    int32_t mode;
    const int32_t* picture;
    int32_t x, y;
  };
  LoadPictures();
  for (const Case& c : {Case{CombatHuntersTrade, &TradeHuntersPicture, 271, 441},
                        Case{CombatHuntersBoarding, &BoardingHuntersPicture, 270, 440}}) {
    StartHunterFight(c.mode, 2, 5);
    // With the toggle at 1 the frame shows the plain prompt; a step sets it to 0 and the next
    // frame shows the AGAIN wording.
    StepPromptToggle = 1;
    RunFrames(1);
    EXPECT_TRUE(Drew("Bounty/Plunder in Credits So Far = 200", 300, 580));
    EXPECT_TRUE(Drew("  PRESS THE SPACEBAR to STEP COMBAT FORWARD", 275, 555));
    EXPECT_TRUE(Drew("Crew 2", 300, 534));
    EXPECT_TRUE(Drew("Hunters 5", 560, 534));
    EXPECT_TRUE(Pictured(*c.picture, c.x, c.y));
    // A step turns the prompt over, and the next frame shows the other one.
    script::HitKey(KeySpace);
    // Roll 2 is the player's miss, so only the prompt toggle changes between the two frames.
    RunFrameWithDraws(60, {2});
    RunFrames(1);
    EXPECT_TRUE(Drew("  PRESS SPACEBAR to STEP COMBAT FORWARD AGAIN", 275, 555));
    EXPECT_EQ(StepPromptToggle, 0);
  }
}

TEST_F(HunterScreensTest, HowAFightEnds) {
  struct Case {
    const char* name;
    int32_t mode, crew, hunters;
    std::vector<int32_t> draws;  // none: no press
    const char* line1;
    const char* line2;
    int32_t shipClass, shipCredits, specialWeapons, plunder, crewAfter, huntersAfter;
  };
  // clang-format off
  const Case kCases[] = {
      {"the last hunter falls: bounty paid", CombatHuntersTrade, 2, 1, {1, 100}, "All Bounty Hunters Killed", "Bounty = 300 Credits", 2, 1300, 4, 300, 2, 0},
      {"the last crew falls at a base: ship kept, plunder unpaid", CombatHuntersTrade, 1, 3, {3}, "All Crew Killed or captured", "Recruit more crew As fast as you can", 2, 1000, 4, 200, 0, 3},
      {"the last crew falls to boarders: ship captured", CombatHuntersBoarding, 1, 3, {3}, "All Crew Killed or captured", "SHIP CAPTURED Pod Launched & ship credits lost", 1, 0, 0, 0, 0, 3},
      {"no hunters from the start", CombatHuntersTrade, 2, 0, {}, "All Bounty Hunters Killed", "Bounty = 200 Credits", 2, 1200, 4, 200, 2, 0},
      {"no crew from the start at a base", CombatHuntersTrade, 0, 2, {}, "All Crew Killed or captured", "Recruit more crew As fast as you can", 2, 1000, 4, 200, 0, 2},
      {"no crew from the start aboard", CombatHuntersBoarding, 0, 2, {}, "All Crew Killed or captured", "SHIP CAPTURED Pod Launched & ship credits lost", 1, 0, 0, 0, 0, 2},
      // The capture stands; the bounty check follows and pays the nothing
      // that is left.
      {"both gone from the start aboard", CombatHuntersBoarding, 0, 0, {}, "All Bounty Hunters Killed", "Bounty = 0 Credits", 1, 0, 0, 0, 0, 0},
      // A press in the frame of a fight that starts with nobody left cannot
      // take a count below nothing: the fight still ends.
      {"a hit on no hunters", CombatHuntersTrade, 2, 0, {1, 300}, "All Bounty Hunters Killed", "Bounty = 500 Credits", 2, 1500, 4, 500, 2, 0},
      {"a hit on no crew", CombatHuntersTrade, 0, 2, {3}, "All Crew Killed or captured", "Recruit more crew As fast as you can", 2, 1000, 4, 200, 0, 2},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    StartHunterFight(c.mode, c.crew, c.hunters);
    HunterAlert = 2;  // a boarding rolled meanwhile is dropped with the fight
    // Rows with no draws press nothing, so the fight must end on the starting counts alone.
    if (!c.draws.empty()) script::HitKey(KeySpace);
    RunFrameWithDraws(60, c.draws);
    EXPECT_EQ(CombatMode, CombatNone);
    EXPECT_EQ(HunterAlert, 0);
    EXPECT_EQ(MessageLine1, c.line1);
    EXPECT_EQ(MessageLine2, c.line2);
    EXPECT_EQ(ShipClass, c.shipClass);
    EXPECT_EQ(ShipCredits, c.shipCredits);
    EXPECT_EQ(SpecialWeapons, c.specialWeapons);
    EXPECT_EQ(Plunder, c.plunder);
    EXPECT_EQ(CrewLevel, c.crewAfter);
    EXPECT_EQ(HunterCount, c.huntersAfter);
    // StartHunterFight does not set these levels. They are expected at 2, 2 and 1 unless the ship
    // ends as EscapePod, and then at 0.
    const int32_t level = c.shipClass == EscapePod ? 0 : 2;
    EXPECT_EQ(WeaponsLevel, level);
    EXPECT_EQ(DefencesLevel, level);
    EXPECT_EQ(CargoLevel, c.shipClass == EscapePod ? 0 : 1);
  }
}

TEST_F(HunterScreensTest, WithoutAPressNothingHappens) {
  StartHunterFight(CombatHuntersTrade, 2, 2);
  MessageLine1 = "BountyHunters have found you & crew Tradeing";
  // No key is queued, so the frame draws nothing, plays no exchange and presents exactly one
  // frame.
  RunFrameWithDraws(60);
  EXPECT_EQ(CombatMode, CombatHuntersTrade);
  EXPECT_EQ(MessageLine1, "BountyHunters have found you & crew Tradeing");
  EXPECT_EQ(script::PresentCount(), 1);
  // The hunters' fight leaves the ship fights' rolls alone.
  EXPECT_EQ(NeutralRoll, 0);
}

}  // namespace
