// What the four step-combat screens put on the screen, call by call: the
// layers in the order they are drawn, where each lands, drawn scaled or not,
// and which sides show at which counts and stances.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "combat/combat_fixture.h"

namespace {

// One draw call as the player would see it. A picture is named by the
// global that holds its handle, as handles are given out when the pictures
// load; no picture at all stands for the dots of a shot.
struct Drawn {
  script::DrawCall::Kind kind;
  const int32_t* picture;
  int32_t x, y, x2, y2;  // x2, y2: a line's end point
  std::string text;
};

Drawn Text(const std::string& text, int32_t x, int32_t y) {
  return {script::DrawCall::Text, nullptr, x, y, 0, 0, text};
}
Drawn Picture(const int32_t* picture, int32_t x, int32_t y) {
  return {script::DrawCall::Image, picture, x, y, 0, 0, ""};
}
Drawn Segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return {script::DrawCall::Line, nullptr, x1, y1, x2, y2, ""};
}
// The dots a shot has drawn up to its first present.
Drawn Dots() { return {script::DrawCall::Image, nullptr, 0, 0, 0, 0, ""}; }

std::vector<Drawn> Cat(std::initializer_list<std::vector<Drawn>> parts) {
  std::vector<Drawn> all;
  for (const std::vector<Drawn>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::string At(int32_t x, int32_t y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// Names for the screens' pictures, so that a failure reads as the frame.
std::string PictureName(int32_t handle) {
  const std::pair<const int32_t*, const char*> kNames[] = {
      {&PolicePicture, "police"},
      {&EnemyPiratePicture, "enemy pirates"},
      {&AllyPiratePicture, "allied pirates"},
      {&FriendlyNeutralPicture, "friendly neutrals"},
      {&HostileNeutralPicture, "hostile neutrals"},
      {&PlayerShipPicture, "player"},
      {&TradeHuntersPicture, "hunters at a base"},
      {&BoardingHuntersPicture, "boarders"},
  };
  for (const auto& [picture, name] : kNames) {
    if (*picture == handle) return name;
  }
  return "picture " + std::to_string(handle);
}

std::string Describe(const Drawn& d) {
  switch (d.kind) {
    case script::DrawCall::Text:
      return "text \"" + d.text + "\" at " + At(d.x, d.y);
    case script::DrawCall::Line:
      return "line " + At(d.x, d.y) + "-" + At(d.x2, d.y2);
    case script::DrawCall::Image:
      if (d.picture == nullptr) return "shot dots";
      return PictureName(*d.picture) + " at " + At(d.x, d.y);
    default:
      return "?";
  }
}

const std::string kLineOne = "line one";
const std::string kLineTwo = "line two";

const Drawn kPlunder = Text("Bounty/Plunder in Credits So Far = 100", 300, 580);
const Drawn kPromptAgain = Text("  PRESS SPACEBAR to STEP COMBAT FORWARD AGAIN", 275, 555);
const Drawn kPromptFirst = Text("  PRESS THE SPACEBAR to STEP COMBAT FORWARD", 275, 555);
// The screen's own draw of the first message line closes a ship fight's frame.
const Drawn kOwnLineOne = Text(kLineOne, 275, 423);
const std::vector<Drawn> kBaseOutline = {
    Segment(550, 475, 600, 475), Segment(550, 505, 600, 505), Segment(600, 475, 600, 505),
    Segment(580, 500, 590, 500), Segment(580, 496, 590, 496), Segment(560, 500, 570, 500),
    Segment(560, 496, 570, 496),
};

// A frame of a fight under way. The frame's ally roll is drawn by the turn
// loop; the other two rolls were drawn when the fight began.
struct ScreenCase {
  const char* name;
  int32_t mode;
  int32_t police = 0, pirates = 0, neutrals = 0, base = 0, defences = 3, crew = 1, hunters = 0;
  int32_t allyRoll = 60, neutralRoll = 80, enemyRoll = 150;
  // The ally side, the hostile neutral craft and the enemy still in from
  // the last fight.
  bool sidesInBefore = false;
  int32_t prompt = 0;
  std::vector<int32_t> step = {};  // the draws of a space-bar step; none: no press
  // What follows the turn loop's two message lines; for a step, up to the
  // first present of its shot.
  std::vector<Drawn> screen;
};

// clang-format off
const ScreenCase kScreenCases[] = {
    {.name = "ship to ship: every side in, the neutral craft hostile", .mode = CombatShipToShip,
     .police = 4, .pirates = 2, .neutrals = 3, .defences = 6, .allyRoll = 51, .neutralRoll = 69, .enemyRoll = 101,
     .screen = {kPlunder, kPromptAgain,
                Picture(&EnemyPiratePicture, 550, 473), Picture(&PlayerShipPicture, 305, 523),
                Picture(&HostileNeutralPicture, 530, 446), Picture(&PolicePicture, 300, 446),
                Text("P4>", 280, 450), Text("   <3N", 530, 450), Text("     <2X", 550, 480), Text("You6>", 275, 530),
                kOwnLineOne}},
    {.name = "ship to ship: one of each, the neutral craft friendly", .mode = CombatShipToShip,
     .police = 1, .pirates = 1, .neutrals = 1, .defences = 1, .allyRoll = 100, .neutralRoll = 101, .enemyRoll = 200,
     .prompt = 1,
     .screen = {kPlunder, kPromptFirst,
                Picture(&EnemyPiratePicture, 550, 473), Picture(&PlayerShipPicture, 305, 523),
                Picture(&FriendlyNeutralPicture, 350, 495), Picture(&PolicePicture, 300, 446),
                Text("P1>", 280, 450), Text("N1>", 320, 500), Text("     <1X", 550, 480), Text("You1>", 275, 530),
                kOwnLineOne}},
    {.name = "ship to ship: rolls at their limits, nobody joins", .mode = CombatShipToShip,
     .police = 1, .pirates = 1, .neutrals = 1, .allyRoll = 50, .neutralRoll = 70, .enemyRoll = 100,
     .screen = {kPlunder, kPromptAgain, Picture(&PlayerShipPicture, 305, 523), Text("You3>", 275, 530), kOwnLineOne}},
    {.name = "ship to ship: rolls at their limits keep the last fight's sides", .mode = CombatShipToShip,
     .police = 2, .pirates = 2, .neutrals = 2, .allyRoll = 50, .neutralRoll = 100, .enemyRoll = 100,
     .sidesInBefore = true,
     .screen = {kPlunder, kPromptAgain,
                Picture(&EnemyPiratePicture, 550, 473), Picture(&PlayerShipPicture, 305, 523),
                Picture(&HostileNeutralPicture, 530, 446), Picture(&PolicePicture, 300, 446),
                Text("P2>", 280, 450), Text("   <2N", 530, 450), Text("     <2X", 550, 480), Text("You3>", 275, 530),
                kOwnLineOne}},
    {.name = "ship to ship: nobody left, no defences", .mode = CombatShipToShip, .defences = 0,
     .allyRoll = 100, .neutralRoll = 1, .enemyRoll = 200, .sidesInBefore = true,
     .screen = {kPlunder, kPromptAgain, Picture(&PlayerShipPicture, 305, 523), kOwnLineOne}},
    {.name = "ship to base: every side in, the neutral craft hostile", .mode = CombatShipToBase,
     .police = 9, .pirates = 4, .neutrals = 3, .base = 2, .defences = 5, .allyRoll = 51, .neutralRoll = 1, .enemyRoll = 1,
     .screen = Cat({{kPlunder, kPromptAgain}, kBaseOutline,
                    {Picture(&AllyPiratePicture, 300, 450), Picture(&PlayerShipPicture, 305, 523),
                     Picture(&HostileNeutralPicture, 530, 446),
                     Text("X4>", 295, 455), Text("   <3N", 530, 450), Text("<2BASE", 550, 480), Text("You5>", 275, 530),
                     kOwnLineOne}})},
    {.name = "ship to base: the base down, the neutral craft friendly", .mode = CombatShipToBase,
     .pirates = 1, .neutrals = 1, .defences = 1, .allyRoll = 100, .neutralRoll = 200, .enemyRoll = 200, .prompt = 1,
     .screen = Cat({{kPlunder, kPromptFirst}, kBaseOutline,
                    {Picture(&AllyPiratePicture, 300, 450), Picture(&PlayerShipPicture, 305, 523),
                     Picture(&FriendlyNeutralPicture, 350, 495),
                     Text("X1>", 295, 455), Text("N1>", 320, 500), Text("You1>", 275, 530), kOwnLineOne}})},
    {.name = "ship to base: the pirates stay out", .mode = CombatShipToBase,
     .pirates = 3, .base = 1, .defences = 2, .allyRoll = 50,
     .screen = Cat({{kPlunder, kPromptAgain}, kBaseOutline,
                    {Picture(&PlayerShipPicture, 305, 523), Text("<1BASE", 550, 480), Text("You2>", 275, 530),
                     kOwnLineOne}})},
    {.name = "hunters found the crew trading", .mode = CombatHuntersTrade, .crew = 2, .hunters = 5, .prompt = 1,
     .screen = {kPlunder, kPromptFirst, Picture(&TradeHuntersPicture, 271, 441), Text("Crew 2", 300, 534),
                Text("Hunters 5", 560, 534)}},
    {.name = "hunters boarded, none left", .mode = CombatHuntersBoarding, .crew = 3, .hunters = 0,
     .screen = {kPlunder, kPromptAgain, Picture(&BoardingHuntersPicture, 270, 440), Text("Crew 3", 300, 534),
                Text("Hunters 0", 560, 534)}},
    // A step's shot flies over the frame as drawn before the exchange: the
    // prompt not yet turned, the counts not yet lowered.
    {.name = "ship to ship: the pirates hit the police", .mode = CombatShipToShip,
     .police = 3, .pirates = 3, .neutrals = 3, .neutralRoll = 50, .step = {10},
     .screen = {kPlunder, kPromptAgain,
                Picture(&EnemyPiratePicture, 550, 473), Picture(&PlayerShipPicture, 305, 523),
                Picture(&HostileNeutralPicture, 530, 446), Picture(&PolicePicture, 300, 446),
                Text("P3>", 280, 450), Text("   <3N", 530, 450), Text("     <3X", 550, 480), Text("You3>", 275, 530),
                Dots()}},
    {.name = "ship to base: the allied pirates hit the base", .mode = CombatShipToBase,
     .pirates = 3, .neutrals = 3, .base = 3, .neutralRoll = 50, .step = {1},
     .screen = Cat({{kPlunder, kPromptAgain}, kBaseOutline,
                    {Picture(&AllyPiratePicture, 300, 450), Picture(&PlayerShipPicture, 305, 523),
                     Picture(&HostileNeutralPicture, 530, 446),
                     Text("X3>", 295, 455), Text("   <3N", 530, 450), Text("<3BASE", 550, 480), Text("You3>", 275, 530),
                     Dots()}})},
    {.name = "hunters boarded: they hit the crew", .mode = CombatHuntersBoarding, .crew = 3, .hunters = 3,
     .step = {3},
     .screen = {kPlunder, kPromptAgain, Picture(&BoardingHuntersPicture, 270, 440), Text("Crew 3", 300, 534),
                Text("Hunters 3", 560, 534), Dots()}},
};
// clang-format on

class FightScreenTest : public CombatTest {
 protected:
  static void StartFight(const ScreenCase& c) {
    int32_t* cell = SectorGrid[PositionX + 30][PositionY + 29];
    cell[PoliceCount] = c.police;
    cell[PirateCount] = c.pirates;
    cell[NeutralCount] = c.neutrals;
    cell[BaseStrength] = c.base;
    cell[BaseKind] = Planet;
    DefencesLevel = c.defences;
    CrewLevel = c.crew;
    HunterCount = c.hunters;
    NeutralRoll = c.neutralRoll;
    EnemyRoll = c.enemyRoll;
    const int32_t in = c.sidesInBefore ? 1 : 0;
    AllyActive = in;
    NeutralHostile = in;
    EnemyActive = in;
    StepPromptToggle = c.prompt;
    Plunder = 100;
    MessageLine1 = kLineOne;
    MessageLine2 = kLineTwo;
    CombatMode = c.mode;
  }

  bool IsDot(int32_t picture) const {
    return picture == RedDotPicture || picture == GreenDotPicture || picture == BlueDotPicture ||
           picture == YellowDotPicture;
  }

  // The calls from the turn loop's first message line on, a run of shot
  // dots folded into one entry.
  std::vector<std::string> FromTheMessageLines(const std::vector<script::DrawCall>& calls) const {
    size_t from = calls.size();
    for (size_t i = 1; i < calls.size(); ++i) {
      if (calls[i].kind == script::DrawCall::Text && calls[i].x == 275 && calls[i].y == 443) {
        from = i - 1;
        break;
      }
    }
    std::vector<std::string> seen;
    for (size_t i = from; i < calls.size(); ++i) {
      const script::DrawCall& call = calls[i];
      if (call.kind == script::DrawCall::Image && IsDot(call.picture)) {
        if (seen.empty() || seen.back() != "shot dots") seen.push_back("shot dots");
        continue;
      }
      if (call.kind == script::DrawCall::ImageScaled) {
        seen.push_back(PictureName(call.picture) + " scaled to " + std::to_string(call.w) + "x" +
                       std::to_string(call.h) + " at " + At(call.x, call.y));
        continue;
      }
      seen.push_back(Describe({call.kind, &call.picture, call.x, call.y, call.x2, call.y2, call.text}));
    }
    return seen;
  }
};

TEST_F(FightScreenTest, EachScreenDrawsItsLayersInOrderOverTheMessageLines) {
  for (const ScreenCase& c : kScreenCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    LoadPictures();
    StartFight(c);
    std::vector<std::string> expected = {Describe(Text(kLineOne, 275, 423)),
                                         Describe(Text(kLineTwo, 275, 443))};
    for (const Drawn& d : c.screen) expected.push_back(Describe(d));
    if (c.step.empty()) {
      RunFrameWithDraws(c.allyRoll);
      EXPECT_EQ(FromTheMessageLines(script::PresentedDrawCalls()), expected);
      continue;
    }
    // Stop the frame at the shot's first present and look at what it shows.
    script::HitKey(KeySpace);
    std::vector<int32_t> draws = c.step;
    draws.insert(draws.begin(), c.allyRoll);
    script::QueueRandom(draws);
    script::SetPresentCap(script::PresentCount());
    EXPECT_THROW(RunFrames(1), script::PresentCapReached);
    script::SetPresentCap(1000000);
    EXPECT_EQ(FromTheMessageLines(script::DrawCalls()), expected);
  }
}

TEST_F(FightScreenTest, AnAttackDrawsItsSidesStancesFromOneToTwoHundred) {
  struct Case {
    int32_t key;
    int32_t ally, neutral, enemy;
    int32_t allyActive, friendly, hostile, enemyActive;
  };
  // Each roll below, at and above its limit, and at both ends of its range.
  // clang-format off
  const Case kCases[] = {
      {KeyC, 1, 1, 1, 0, 0, 1, 0},
      {KeyC, 49, 69, 99, 0, 0, 1, 0},
      {KeyC, 50, 70, 100, 0, 0, 0, 0},
      {KeyC, 51, 71, 101, 1, 0, 0, 1},
      {KeyC, 200, 99, 200, 1, 0, 0, 1},
      {KeyC, 50, 100, 101, 0, 0, 0, 1},
      {KeyC, 51, 101, 100, 1, 1, 0, 0},
      {KeyC, 200, 200, 1, 1, 1, 0, 0},
      // A base fights back on any roll.
      {KeyA, 1, 1, 1, 0, 0, 1, 1},
      {KeyA, 200, 200, 200, 1, 1, 0, 1},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << static_cast<char>(c.key) << " " << c.ally << "/" << c.neutral << "/"
                                    << c.enemy);
    SetUp();
    int32_t* cell = SectorGrid[PositionX + 30][PositionY + 29];
    for (int32_t field : {PoliceCount, PirateCount, NeutralCount, BaseStrength}) cell[field] = 3;
    script::HitKey(c.key);
    RunFrameWithDraws(60, {c.ally, c.neutral, c.enemy});
    EXPECT_EQ(DrawBounds(), (std::vector<std::vector<int32_t>>{{1, 200}, {1, 200}, {1, 200}}));
    EXPECT_EQ(AllyActive, c.allyActive);
    EXPECT_EQ(NeutralFriendly, c.friendly);
    EXPECT_EQ(NeutralHostile, c.hostile);
    EXPECT_EQ(EnemyActive, c.enemyActive);
  }
}

}  // namespace
