/*
 * Tests of the status display, driven by the script backend's draw log. DrawOnce calls DrawHud
 * alone and keeps only the calls it added. Each test then either walks the whole list against
 * Expected entries through Matches, or queries it by position or picture with the fixture's
 * counters. Text, AnyText, Picture and Line build the Expected entries, and Describe words a
 * mismatch. The last two tests run whole frames instead and read the presented frame, so they also
 * see the frame's credit sum and countdown expiry.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/turn/turn.h"
#include "support/game_fixture.h"

namespace {

using script::DrawCall;

// One expected draw call. A text of nullptr stands for any text (the title
// block's credit lines are ours to word).
struct Expected {
  // Compared on every entry, together with x and y; the other fields count only for their own
  // kind.
  DrawCall::Kind kind;
  // Checked only for Image entries.
  int32_t picture;
  int32_t x, y, x2, y2;
  // Checked only for Text entries; nullptr accepts any text at the position.
  const char* text;
};

// Fields that Matches ignores for a kind are left 0 or "".
Expected Text(const char* text, int32_t x, int32_t y) { return {DrawCall::Text, 0, x, y, 0, 0, text}; }
Expected AnyText(int32_t x, int32_t y) { return {DrawCall::Text, 0, x, y, 0, 0, nullptr}; }
// The picture is a loaded picture id such as LevelPicture[1]; the text is never compared for
// images.
Expected Picture(int32_t picture, int32_t x, int32_t y) { return {DrawCall::Image, picture, x, y, 0, 0, ""}; }
// A line keeps its start in x and y and its end in x2 and y2, as DrawCall does.
Expected Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return {DrawCall::Line, 0, x1, y1, x2, y2, ""};
}

// Feeds only the failure message of a mismatched draw, so a test can say which call came instead
// of the expected one.
std::string Describe(const DrawCall& call) {
  switch (call.kind) {
    case DrawCall::Text:
      return "text \"" + call.text + "\" at " + std::to_string(call.x) + "," + std::to_string(call.y);
    case DrawCall::Image:
      return "picture " + std::to_string(call.picture) + " at " + std::to_string(call.x) + "," +
             std::to_string(call.y);
    case DrawCall::Line:
      return "line " + std::to_string(call.x) + "," + std::to_string(call.y) + "-" + std::to_string(call.x2) +
             "," + std::to_string(call.y2);
    // Kinds other than text, picture and line get a generic word, not a crash.
    default:
      return "other draw call";
  }
}

// Kind and top-left position must agree first; then texts compare their words, pictures their id
// and lines their end point.
bool Matches(const Expected& want, const DrawCall& got) {
  if (want.kind != got.kind || want.x != got.x || want.y != got.y) return false;
  switch (want.kind) {
    case DrawCall::Text:
      return want.text == nullptr || got.text == want.text;
    case DrawCall::Image:
      return want.picture == got.picture;
    case DrawCall::Line:
      return want.x2 == got.x2 && want.y2 == got.y2;
    // Any other kind matches on kind and position alone.
    default:
      return true;
  }
}

class StatusDisplayTest : public GameTest {
 protected:
  // Each test draws pictures, so the build folder's pictures are loaded first.
  void SetUp() override {
    GameTest::SetUp();
    LoadPictures();
    // DrawOnce does not run a frame, so the total is set here to the sum it is expected to show:
    // 50000 banked plus 0 on the ship in a new game.
    TotalCredits = BankedCredits + ShipCredits;
  }

  // The draw calls of one status display.
  const std::vector<DrawCall>& DrawOnce() {
    // The log keeps every call since the test began, so only the calls after this mark belong to
    // this display.
    const size_t before = script::DrawCalls().size();
    DrawHud();
    // The returned reference stays valid only until the next DrawOnce overwrites calls_.
    calls_.assign(script::DrawCalls().begin() + before, script::DrawCalls().end());
    return calls_;
  }

  bool DrewText(const std::string& text, int32_t x, int32_t y) const {
    for (const DrawCall& call : calls_) {
      if (call.kind == DrawCall::Text && call.text == text && call.x == x && call.y == y) return true;
    }
    return false;
  }
  // Counts texts at a position whatever they say, so a test can prove a row drew nothing there (0)
  // or drew exactly once (1).
  int32_t TextsAt(int32_t x, int32_t y) const {
    int32_t count = 0;
    for (const DrawCall& call : calls_) count += call.kind == DrawCall::Text && call.x == x && call.y == y;
    return count;
  }
  // The pictures drawn, in order, whose top-left corner is (x, y).
  std::vector<int32_t> PicturesAt(int32_t x, int32_t y) const {
    std::vector<int32_t> pictures;
    for (const DrawCall& call : calls_) {
      if (call.kind == DrawCall::Image && call.x == x && call.y == y) pictures.push_back(call.picture);
    }
    return pictures;
  }
  // Counts one picture id anywhere in the display, across all four bars.
  int32_t CountPicture(int32_t picture) const {
    int32_t count = 0;
    for (const DrawCall& call : calls_) count += call.kind == DrawCall::Image && call.picture == picture;
    return count;
  }

  std::vector<DrawCall> calls_;
};

TEST_F(StatusDisplayTest, NewGameScreenDrawsEveryItemInOrder) {
  int32_t* cell = SectorGrid[30][29];
  cell[SectorNumber] = 405;
  cell[BaseKind] = Planet;
  cell[BaseStrength] = 3;
  cell[PirateCount] = 1;
  cell[NeutralCount] = 2;
  PlayerX = 0;  // stale: the display finds the cell itself
  PlayerY = 0;

  // The whole display in drawing order; an extra, missing or reordered call fails the test.
  const std::vector<Expected> expected = {
      Text("Scout Ship (2)", 10, 10),
      Text("ScoutShip(2)", 673, 131),
      Picture(LevelPicture[1], 670, 275),
      Picture(LevelPicture[2], 690, 275),
      Text("Burst Laser (2)", 10, 25),
      Picture(LevelPicture[1], 670, 226),
      Picture(LevelPicture[2], 690, 226),
      Text("Only Tiny Force Shield (2)", 10, 40),
      Picture(LevelPicture[1], 670, 177),
      Text("Crew Level 1", 10, 55),
      Picture(LevelPicture[1], 670, 324),
      Text("Cargo Bay size 1", 10, 70),
      Text("Total Special Weapons = 0", 10, 210),
      Text("Total Credits = 50000", 10, 240),
      Text("Banked Credits = 50000", 10, 255),
      Text("Credits on Ship = 0", 10, 270),
      Text("BANK SHIP CREDITs 'B'", 10, 295),
      Text("ATTACK SPACECRAFT 'C'", 10, 310),
      Text("ATTACK BASE       'A'", 10, 325),
      Text("RUN FROM COMBAT   'R'", 10, 340),
      Text("SPEC/WEAPON FIRE  'F'", 10, 355),
      Text("TRADE WITH BASE   'T'", 10, 370),
      Text("UPGRADE SHIP      'Y'", 10, 385),
      Text("SPEC/WEAPON PRICE 'W'", 10, 400),
      Text("ACCEPT A MISSION  'M'", 10, 415),
      Text("JUMP INTO WORMHOLE'J'", 10, 430),
      Text("BUY WORMHOLEs MAPs'P'", 10, 445),
      Text("INVESTIGATE WRECK 'I'", 10, 460),
      Text("LOAD SAVED GAME   'L'", 10, 475),
      Text("SAVE GAME         'S'", 10, 490),
      Text("YOU FLY COMBAT    'K'", 10, 515),
      Text("TURN COUNTDOWN 50", 10, 535),
      Text("Your Objective is to gain 10 Million credits to buy your Pardon", 10, 600),
      Text("Key input is instant, so be sure you want the command", 10, 615),
      Text("If you cant start combat, keep pressing 'C' brcause some neutrals are choosing not to", 10, 630),
      Text("You can always press 'K' to Ship to Ship Combat, and give them no choice", 10, 645),
      Text("When you move from sector to sector, you may be attacked, so keep crew to repel boarding parties",
           10, 660),
      Text("The better your ship, cargo bays, crew etc the better your chances in all sorts of things", 10,
           675),
      Text("The game is all turn-based and only uses the keyboard", 10, 690),
      Text("             Tarvolin41", 670, 10),
      Text("                    By", 670, 25),
      AnyText(670, 40),
      AnyText(670, 55),
      Line(665, 9, 1023, 9),
      Line(665, 23, 1023, 23),
      Line(665, 69, 1023, 69),
      Picture(WeaponPanelPicture, 810, 73),
      Text("Sector [405]", 10, 105),
      Text("In System 1", 30, 120),
      Text("Planet (3)", 10, 90),
      Text("VIDEO SENSOR", 670, 435),
      Picture(PlanetPicture, 670, 450),
      Text("SENSORS", 10, 144),
      Text("One Pirate Here", 20, 160),
      Text("No Law around", 20, 175),
      Text("Two Neutral Here", 20, 190),
  };
  const std::vector<DrawCall>& calls = DrawOnce();
  // Checked first, so the loop below never indexes past the calls drawn.
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(Matches(expected[i], calls[i])) << "draw " << i << " was " << Describe(calls[i]);
  }
  // The display derives the cell from the position: PositionX 0 + 30 and PositionY 0 + 29 give
  // cell (30,29), replacing the stale 0,0.
  EXPECT_EQ(PlayerX, 30);
  EXPECT_EQ(PlayerY, 29);
  EXPECT_EQ(ShownSectorNumber, 405);
}

TEST_F(StatusDisplayTest, EveryClassAndLevelHasItsNames) {
  struct Names {
    const char* longName;
    const char* shortName;
    const char* weapons;
    const char* defences;
  };
  const Names kNames[] = {
      {"Escape Pod (1)", "EscapePod(1)", "Mk1 Laser (1)", "Thin Hull Armor Only (1)"},
      {"Scout Ship (2)", "ScoutShip(2)", "Burst Laser (2)", "Only Tiny Force Shield (2)"},
      {"Fighter Spacecraft (3)", "Fighter(3)", "Light Weapons (3)", "Light Armor/Small Shield (3)"},
      {"Trader Spacecraft (4)", "Trader(4)", "Medium Weapons (4)", "Medium Armor/Medium Shield (4)"},
      {"Merchant Spacecraft (5)", "Merchant(5)", "Heavy Weapons (5)", "Heavy Armor/Medium SHield (5)"},
      {"BattleCruiser (6)", "Cruiser(6)", "Massive Weapons Power (6)", "Heavy Armor/Heavy Shield (6)"},
  };
  for (int32_t value = 1; value <= 6; ++value) {
    SCOPED_TRACE(value);
    const Names& names = kNames[value - 1];
    // Every slot takes the same value, so each name row and each bar shows that value's entry.
    for (int32_t slot = 1; slot <= 5; ++slot) ShipStats[slot] = value;
    DrawOnce();
    EXPECT_TRUE(DrewText(names.longName, 10, 10));
    EXPECT_TRUE(DrewText(names.shortName, 673, 131));
    EXPECT_TRUE(DrewText(names.weapons, 10, 25));
    EXPECT_TRUE(DrewText(names.defences, 10, 40));
    EXPECT_TRUE(DrewText("Crew Level " + std::to_string(value), 10, 55));
    EXPECT_TRUE(DrewText("Cargo Bay size " + std::to_string(value), 10, 70));
    // Each bar shows one segment per level, from the left.
    for (int32_t barY : {177, 226, 275, 324}) {
      std::vector<int32_t> segments;
      for (int32_t k = 1; k <= 6; ++k) {
        for (int32_t picture : PicturesAt(670 + 20 * (k - 1), barY)) segments.push_back(picture);
      }
      // A bar at level v shows LevelPicture[1] to LevelPicture[v] at x 670, 690 and so on; for v =
      // 3 that is three segments at x 670, 690 and 710.
      std::vector<int32_t> want(LevelPicture + 1, LevelPicture + 1 + value);
      EXPECT_EQ(segments, want) << "bar at y " << barY;
    }
  }
}

TEST_F(StatusDisplayTest, ValuesNoRowMatchesDrawNothingThere) {
  struct Case {
    const char* name;
    int32_t shipClass, level, baseKind, count;
    const char* classText;  // nullptr: none
    int32_t segments;       // per bar: a segment shows while the level reaches it
  };
  // Level 7 lies past the tables yet still fills all six segments of each bar; levels 0 and -1
  // fill none.
  const Case kCases[] = {
      {"a lost ship", 1, 0, OuterSpace, 0, "Escape Pod (1)", 0},
      {"values past the tables", 7, 7, 6, 6, nullptr, 6},
      {"values below the tables", 0, -1, -1, -1, nullptr, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ShipClass = c.shipClass;
    for (int32_t slot = 2; slot <= 5; ++slot) ShipStats[slot] = c.level;
    int32_t* cell = SectorGrid[30][29];
    cell[BaseKind] = c.baseKind;
    cell[PirateCount] = c.count;
    cell[PoliceCount] = c.count;
    cell[NeutralCount] = 1;
    DrawOnce();
    // Class 1 has a name; classes 7 and 0 draw nothing at the class row.
    EXPECT_EQ(TextsAt(10, 10), c.classText ? 1 : 0);
    if (c.classText) {
      EXPECT_TRUE(DrewText(c.classText, 10, 10));
    }
    // No name row draws for levels 0, 7 or -1.
    for (int32_t y : {25, 40, 55, 70}) EXPECT_EQ(TextsAt(10, y), 0) << "level text at y " << y;
    for (int32_t k = 1; k <= 6; ++k) {
      // When the level shows any segment, each segment picture appears once in each of the four
      // bars.
      EXPECT_EQ(CountPicture(LevelPicture[k]), c.segments == 0 ? 0 : 4) << "segment " << k;
    }
    // Of these cases only OuterSpace names a base row and a sensor picture; kinds 6 and -1 draw
    // neither.
    const bool baseKnown = c.baseKind == OuterSpace;
    EXPECT_EQ(TextsAt(10, 90), baseKnown ? 1 : 0);
    EXPECT_EQ(PicturesAt(670, 450).size(), baseKnown ? 1u : 0u);
    // A count of 0 draws its "No ..." row; counts 6 and -1 draw no row at all.
    EXPECT_EQ(TextsAt(20, 160), c.count == 0 ? 1 : 0);
    EXPECT_EQ(TextsAt(20, 175), c.count == 0 ? 1 : 0);
    // The rest of the panel is drawn as usual.
    EXPECT_TRUE(DrewText("SENSORS", 10, 144));
    // The neutral count stays 1 in every case, so this row proves that an unmatched row above does
    // not stop the rest.
    EXPECT_TRUE(DrewText("One Neutral here", 20, 190));
    EXPECT_TRUE(DrewText("VIDEO SENSOR", 670, 435));
  }
}

TEST_F(StatusDisplayTest, SensorLinesNameEveryCountFromNoneToFive) {
  struct Row {
    const char* pirates;
    const char* police;
    const char* neutrals;
  };
  const Row kRows[] = {
      {"No Pirates around", "No Law around", "No Neutral around"},
      {"One Pirate Here", "One Police here", "One Neutral here"},
      {"Two Pirates Here", "Two Police Here", "Two Neutral Here"},
      {"Three Pirates Here", "Three Police Here", "Three Neutral Here"},
      {"Four Pirates Here", "Four Police Here", "Four Neutral Here"},
      {"Five Pirates Here", "Five Police Here", "Five Neutral Here"},
  };
  for (int32_t count = 0; count <= 5; ++count) {
    SCOPED_TRACE(count);
    int32_t* cell = SectorGrid[30][29];
    cell[PirateCount] = count;
    cell[PoliceCount] = count;
    cell[NeutralCount] = count;
    DrawOnce();
    EXPECT_TRUE(DrewText(kRows[count].pirates, 20, 160));
    EXPECT_TRUE(DrewText(kRows[count].police, 20, 175));
    EXPECT_TRUE(DrewText(kRows[count].neutrals, 20, 190));
    // A sum of 3 means each sensor row was drawn once and no second line landed on any of them.
    EXPECT_EQ(TextsAt(20, 160) + TextsAt(20, 175) + TextsAt(20, 190), 3);
  }
}

TEST_F(StatusDisplayTest, OneRocketPerSpecialWeaponUpToTwentyOne) {
  struct Case {
    int32_t weapons, rockets;
  };
  // 25 is capped at 21 rockets and -2 draws none, while the total line still shows the raw count.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{21, 21}, Case{25, 21}, Case{-2, 0}}) {
    SCOPED_TRACE(c.weapons);
    SpecialWeapons = c.weapons;
    DrawOnce();
    EXPECT_TRUE(DrewText("Total Special Weapons = " + std::to_string(c.weapons), 10, 210));
    std::vector<int32_t> rocketYs;
    for (const DrawCall& call : calls_) {
      if (call.kind == DrawCall::Image && call.picture == RocketPicture) {
        EXPECT_EQ(call.x, 810);
        rocketYs.push_back(call.y);
      }
    }
    ASSERT_EQ(rocketYs.size(), static_cast<size_t>(c.rockets));
    // Rockets stack down from y 300 in steps of 20, so the 21st lies at y 700.
    for (int32_t i = 0; i < c.rockets; ++i) EXPECT_EQ(rocketYs[i], 300 + 20 * i);
    // The rockets lie on the weapon panel.
    EXPECT_EQ(PicturesAt(810, 73), std::vector<int32_t>{WeaponPanelPicture});
  }
}

TEST_F(StatusDisplayTest, VideoSensorLaysWreckAndBlastOverTheBase) {
  struct Case {
    const char* name;
    int32_t baseKind, wreck;
    const char* line1;
    const char* baseText;
    bool base, wreckShown, blast;
  };
  // The blast shows only with the first case's exact line; the same words with a trailing space
  // draw no blast.
  const Case kCases[] = {
      {"station, wreck and blast", SpaceStation, 1, "SPECIAL WEAPON FIRED BUT NO BOUNTY", "SpaceStation (4)",
       true, true, true},
      {"moon base, blast text changed", MoonBase, 0, "SPECIAL WEAPON FIRED BUT NO BOUNTY ",
       "Secret MoonBase (4)", true, false, false},
      {"docked: no base picture", DockedSpacecraft, 1, "", "Docked with A Spacecraft", false, true, false},
      {"a wreck flag other than 1", AsteroidColony, 2, "", "Asteroid Mining Colony (4)", true, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    int32_t* cell = SectorGrid[30][29];
    cell[BaseKind] = c.baseKind;
    cell[BaseStrength] = 4;
    cell[WreckPresent] = c.wreck;
    MessageLine1 = c.line1;
    DrawOnce();
    EXPECT_TRUE(DrewText(c.baseText, 10, 90));
    std::vector<int32_t> want;
    // Indexing by c.baseKind needs OuterSpace to MoonBase to be 0 to 4 in this order;
    // DockedSpacecraft never indexes it.
    const int32_t basePictures[] = {OuterSpacePicture, StationPicture, PlanetPicture, AsteroidColonyPicture,
                                    MoonBasePicture};
    if (c.base) want.push_back(basePictures[c.baseKind]);
    if (c.wreckShown) want.push_back(WreckPicture);
    // Expected layering order: base, then wreck, then blast on top.
    if (c.blast) want.push_back(SmartWeaponPicture);
    EXPECT_EQ(PicturesAt(670, 450), want);
  }
}

TEST_F(StatusDisplayTest, SectorViewFollowsThePositionAndShowsEveryNumber) {
  struct Case {
    int32_t positionX, positionY, number;
    const char* shown;
  };
  // The first two cases are the play area's corners, cells (25,25) and (125,34), which carry the
  // lowest and highest sector numbers.
  for (const Case& c : {Case{-5, -4, 0, "Sector [0]"}, Case{95, 5, 1000, "Sector [1000]"},
                        Case{17, 2, 242, "Sector [242]"}}) {
    SCOPED_TRACE(c.shown);
    PositionX = c.positionX;
    PositionY = c.positionY;
    SectorGrid[c.positionX + 30][c.positionY + 29][SectorNumber] = c.number;
    // The system line shows whatever CurrentSystem holds.
    CurrentSystem = 37;
    DrawOnce();
    EXPECT_EQ(PlayerX, c.positionX + 30);
    EXPECT_EQ(PlayerY, c.positionY + 29);
    EXPECT_EQ(ShownSectorNumber, c.number);
    EXPECT_TRUE(DrewText(c.shown, 10, 105));
    EXPECT_TRUE(DrewText("In System 37", 30, 120));
  }
}

// A loaded game may hold any 32-bit value in the credits, the countdown and
// the sector numbers; each shows in full, and the rockets still stop at 21.
TEST_F(StatusDisplayTest, ExtremeLoadedNumbersShowInFull) {
  BankedCredits = INT32_MAX;
  ShipCredits = INT32_MAX;
  TurnCountdown = INT32_MIN;
  SpecialWeapons = INT32_MAX;
  SectorGrid[30][29][SectorNumber] = INT32_MIN;
  // A whole frame runs here, so the frame's own credit sum and countdown expiry take part.
  RunFrames(1);
  // INT32_MAX + INT32_MAX wraps in 32 bits to -2.
  EXPECT_TRUE(Drew("Total Credits = -2", 10, 240));  // the sum wraps
  EXPECT_TRUE(Drew("Banked Credits = 2147483647", 10, 255));
  EXPECT_TRUE(Drew("Credits on Ship = 2147483647", 10, 270));
  EXPECT_TRUE(Drew("TURN COUNTDOWN -2147483648", 10, 535));
  EXPECT_TRUE(Drew("Total Special Weapons = 2147483647", 10, 210));
  EXPECT_TRUE(Drew("Sector [-2147483648]", 10, 105));
  int32_t rockets = 0;
  for (const DrawCall& call : script::PresentedDrawCalls())
    rockets += call.kind == DrawCall::Image && call.picture == RocketPicture;
  EXPECT_EQ(rockets, 21);
  EXPECT_EQ(TurnCountdown, 50);  // the expiry after the display starts it again

  // The lowest count draws no rocket, like the -2 case above.
  SpecialWeapons = INT32_MIN;
  RunFrames(1);
  EXPECT_TRUE(Drew("Total Special Weapons = -2147483648", 10, 210));
  for (const DrawCall& call : script::PresentedDrawCalls())
    EXPECT_FALSE(call.kind == DrawCall::Image && call.picture == RocketPicture);
}

// The display runs before the moves, so a move shows from the next frame on.
TEST_F(StatusDisplayTest, AMoveShowsInTheFrameAfterIt) {
  // The ship starts on cell (30,29), and Right moves it to (31,29).
  SectorGrid[30][29][SectorNumber] = 405;
  SectorGrid[31][29][SectorNumber] = 406;
  script::HitKey(KeyRight);
  RunFrames(1);
  // This frame's display ran before its Right move, so it still shows the sector the ship left.
  EXPECT_TRUE(Drew("Sector [405]", 10, 105));
  EXPECT_EQ(ShownSectorNumber, 405);
  RunFrames(1);
  EXPECT_TRUE(Drew("Sector [406]", 10, 105));
  EXPECT_EQ(ShownSectorNumber, 406);
}

}  // namespace
