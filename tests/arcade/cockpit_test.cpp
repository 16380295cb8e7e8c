/*
 * Checks what DrawCockpitHud puts in the frame: the cockpit picture at the origin, the weapon name
 * at (10, 625), the defence name at (10, 600) and five help lines at x 30 from y 670 in steps of
 * 15. It also checks enemy shots landing: each slot whose fire timer is exactly 1 flashes the hit
 * picture and may draw a roll from 1 to 50 that takes a defence level. DrewText and TextCount read
 * the draw calls recorded for the frame being built, and every case starts from the fixture's far,
 * living enemies.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "arcade/arcade_fixture.h"

namespace {

using CockpitTest = ArcadeTest;

// The help lines in the order they are drawn; the runs of spaces inside the last two are part of
// the text, since calls are compared whole.
constexpr const char* kHelp[] = {
    "Cursor Keys To Move and SPACE to Fire",
    "Dont Fire if ships are out of Range",
    "'s' below ships are shields, 'h' is hull",
    "The better the weapon you Have, the more Damage is possible          Smart Missiles are not Possible at "
    "close Range",
    "PRESS 'ESCAPE' TO RUN AWAY - BUT IT WILL COST YOU.                   Only 5 Ships can Direct battle at "
    "close Range",
};

// Looks for an exact match of text and position among the frame's text calls; it ignores order and
// any extra calls, so tests pair it with TextCount.
bool DrewText(const std::string& text, int32_t x, int32_t y) {
  for (const script::DrawCall& call : script::DrawCalls()) {
    if (call.kind == script::DrawCall::Text && call.text == text && call.x == x && call.y == y) return true;
  }
  return false;
}

int32_t TextCount() { return static_cast<int32_t>(CallsOf(script::DrawCall::Text).size()); }

// Timers of 2 and 150 are not 1, so no shot lands: the empty random log shows no hit roll was
// drawn, and the 7 texts are the two names plus the five help lines.
TEST_F(CockpitTest, CockpitNamesAndHelpWithoutALandingShot) {
  CockpitPicture = 61;
  WeaponsLevel = 3;
  DefencesLevel = 3;
  EnemyFireTimer[1] = 2;
  EnemyFireTimer[2] = 150;
  DrawCockpitHud();
  EXPECT_TRUE(script::RandomLog().empty());
  const auto& calls = script::DrawCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].picture, 61);
  EXPECT_EQ(calls[0].x, 0);
  EXPECT_EQ(calls[0].y, 0);
  EXPECT_TRUE(DrewText("Light Weapons (3)", 10, 625));
  EXPECT_TRUE(DrewText("Light Armor/Small Shield (3)", 10, 600));
  for (int32_t line = 0; line < 5; ++line) EXPECT_TRUE(DrewText(kHelp[line], 30, 670 + 15 * line)) << line;
  EXPECT_EQ(TextCount(), 7);
}

// One level set on both weapons and defences; a null weapon name means neither name line is
// expected.
struct NameCase {
  int32_t level;
  const char* weapon;  // nullptr: no line
  const char* defence;
};

// Each case is shown by what it sets up: its raw bytes, pointers among them,
// would give the test another name in every build.
void PrintTo(const NameCase& c, std::ostream* out) {
  *out << "level " << c.level << (c.weapon == nullptr ? " has no names" : " has names");
}

class LevelNameTest : public ArcadeTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(LevelNameTest, EachLevelHasItsName) {
  const NameCase& c = GetParam();
  WeaponsLevel = c.level;
  DefencesLevel = c.level;
  DrawCockpitHud();
  // Levels outside 1 to 6 draw no name line of either kind, so only the help lines remain.
  if (c.weapon == nullptr) {
    EXPECT_EQ(TextCount(), 5) << "help lines only";
    return;
  }
  EXPECT_TRUE(DrewText(c.weapon, 10, 625));
  EXPECT_TRUE(DrewText(c.defence, 10, 600));
}

// Names are matched character for character, so the spelling here, 'SHield' included, is what the
// HUD must draw.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelNameTest,
    ::testing::Values(NameCase{1, "Mk1 Laser (1)", "Thin Hull Armor Only (1)"},
                      NameCase{2, "Burst Laser (2)", "Only Tiny Force Shield (2)"},
                      NameCase{3, "Light Weapons (3)", "Light Armor/Small Shield (3)"},
                      NameCase{4, "Medium Weapons (4)", "Medium Armor/Medium Shield (4)"},
                      NameCase{5, "Heavy Weapons (5)", "Heavy Armor/Medium SHield (5)"},
                      NameCase{6, "Massive Weapons Power (6)", "Heavy Armor/Heavy Shield (6)"},
                      NameCase{0, nullptr, nullptr}, NameCase{7, nullptr, nullptr},
                      NameCase{-1, nullptr, nullptr}));

// One frame of shot landings: a slot lands when its timer is 1, rolls are the queued results of
// the hit draws, flashes counts hit pictures and texts says whether any cockpit text appears.
struct HitCase {
  int32_t landing[5];  // timers of slots 1..4 (index 0 unused)
  int32_t defences;
  std::vector<int32_t> rolls;
  int32_t defencesAfter;
  int32_t flashes;
  bool texts;  // name and help lines drawn
};

// Names only the slots that land, since other timers play no part in the case.
void PrintTo(const HitCase& c, std::ostream* out) {
  *out << "landing";
  for (int32_t slot = 1; slot <= 4; ++slot) {
    if (c.landing[slot] == 1) *out << " " << slot;
  }
  *out << " defences " << c.defences << " rolls";
  for (int32_t roll : c.rolls) *out << " " << roll;
  *out << " leaves " << c.defencesAfter;
}

class ShotLandsTest : public ArcadeTest, public ::testing::WithParamInterface<HitCase> {};

// Only a roll of 1 takes a level; the log size matching the queue shows exactly the listed rolls
// were drawn, each from 1 to 50, and a frame left at no defences draws no text at all, help lines
// included.
TEST_P(ShotLandsTest, EachShotAtOneFlashesAndRollsOneInFifty) {
  const HitCase& c = GetParam();
  HitPicture = 62;
  for (int32_t slot = 1; slot <= 4; ++slot) EnemyFireTimer[slot] = c.landing[slot];
  EnemyAlive[3] = 0;  // a destroyed enemy's shot lands all the same
  DefencesLevel = c.defences;
  script::QueueRandom(c.rolls);
  DrawCockpitHud();
  EXPECT_EQ(DefencesLevel, c.defencesAfter);
  EXPECT_EQ(script::RandomLog().size(), c.rolls.size());
  for (const script::RandomDraw& draw : script::RandomLog()) {
    EXPECT_EQ(draw.bound1, 1);
    EXPECT_EQ(draw.bound2, 50);
  }
  int32_t flashes = 0;
  for (const script::DrawCall& call : CallsOf(script::DrawCall::Image)) {
    if (call.picture != 62) continue;
    ++flashes;
    EXPECT_EQ(call.x, 0);
    EXPECT_EQ(call.y, 0);
  }
  EXPECT_EQ(flashes, c.flashes);
  if (c.texts) {
    EXPECT_EQ(TextCount(), 7);
    // The cases with texts end at level 3 or 2, so only those two defence names are checked.
    EXPECT_TRUE(DrewText(c.defencesAfter == 3 ? "Light Armor/Small Shield (3)" : "Only Tiny Force Shield (2)",
                         10, 600));
  } else {
    EXPECT_EQ(TextCount(), 0);
  }
}

// Slots land in order 1 to 4: in the fifth case slots 2 and 4 each roll 1, taking 2 to 1 to 0; in
// the sixth slot 2 rolls 50 and misses, then slot 4 rolls 1, taking 3 to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShotLandsTest,
    ::testing::Values(HitCase{{0, 1, 0, 0, 0}, 3, {2}, 3, 1, true},   // a miss
                      HitCase{{0, 0, 0, 1, 0}, 4, {1}, 3, 1, true},   // one level off, shown at once
                      HitCase{{0, 1, 0, 0, 0}, 1, {1}, 0, 1, false},  // the last level: no texts
                      // Slot 1 takes the last level: slot 3 still flashes but gets no roll.
                      HitCase{{0, 1, 0, 1, 0}, 1, {1}, 0, 2, false},
                      HitCase{{0, 0, 1, 0, 1}, 2, {1, 1}, 0, 2, false},
                      HitCase{{0, 0, 1, 0, 1}, 3, {50, 1}, 2, 2, true},
                      // Already without defences: the roll is drawn, the level stays 0.
                      HitCase{{0, 1, 0, 0, 0}, 0, {1}, 0, 1, false},
                      HitCase{{0, 0, 0, 0, 1}, 0, {30}, 0, 1, false}));

// Weapon and defence levels set apart, with the name line each should give, or null for none.
struct LinesCase {
  int32_t weapons, defences;
  const char* weaponLine;  // nullptr: no line
  const char* defenceLine;
};

void PrintTo(const LinesCase& c, std::ostream* out) {
  *out << "weapons " << c.weapons << " defences " << c.defences;
}

class CockpitLinesTest : public ArcadeTest, public ::testing::WithParamInterface<LinesCase> {};

// Each level picks its own line alone; a level of 0 or past 6 shows no name,
// and the help lines show whatever the levels.
TEST_P(CockpitLinesTest, TheTextsShownAtEachPairOfLevels) {
  const LinesCase& c = GetParam();
  WeaponsLevel = c.weapons;
  DefencesLevel = c.defences;
  DrawCockpitHud();
  struct Line {
    std::string text;
    int32_t x, y;
  };
  std::vector<Line> expected;
  if (c.weaponLine != nullptr) expected.push_back({c.weaponLine, 10, 625});
  if (c.defenceLine != nullptr) expected.push_back({c.defenceLine, 10, 600});
  for (int32_t line = 0; line < 5; ++line) expected.push_back({kHelp[line], 30, 670 + 15 * line});
  const auto texts = CallsOf(script::DrawCall::Text);
  // The whole list of texts is compared in order: weapon name, defence name, then the help lines.
  ASSERT_EQ(texts.size(), expected.size());
  for (size_t n = 0; n < texts.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(texts[n].text, expected[n].text);
    EXPECT_EQ(texts[n].x, expected[n].x);
    EXPECT_EQ(texts[n].y, expected[n].y);
  }
  // The cases set no fire timer, and no hit roll is drawn.
  EXPECT_TRUE(script::RandomLog().empty());
}

// Each level outside 1 to 6, 0 or 7, sits beside a valid level on the other line.
INSTANTIATE_TEST_SUITE_P(Cases, CockpitLinesTest,
                         ::testing::Values(LinesCase{0, 3, nullptr, "Light Armor/Small Shield (3)"},
                                           LinesCase{3, 0, "Light Weapons (3)", nullptr},
                                           LinesCase{0, 0, nullptr, nullptr},
                                           LinesCase{6, 7, "Massive Weapons Power (6)", nullptr},
                                           LinesCase{7, 1, nullptr, "Thin Hull Armor Only (1)"},
                                           LinesCase{1, 6, "Mk1 Laser (1)", "Heavy Armor/Heavy Shield (6)"}));

}  // namespace
