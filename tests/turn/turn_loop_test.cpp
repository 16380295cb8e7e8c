#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/turn/turn.h"
#include "support/game_fixture.h"

namespace {

using TurnLoopTest = GameTest;

TEST_F(TurnLoopTest, EscapeEndsTheProgramAfterTheFrameItWasHitIn) {
  script::ScheduleKey(2, KeyEscape);
  try {
    MainLoop();
    FAIL() << "MainLoop returned";
  } catch (const script::ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  EXPECT_EQ(script::PresentCount(), 2);
}

TEST_F(TurnLoopTest, FrameStartsWithTheBridgeAndEndsWithTheMessageLines) {
  LoadPictures();
  MessageLine1 = "first line";
  MessageLine2 = "second line";
  RunFrames(1);
  const auto& calls = script::PresentedDrawCalls();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, script::DrawCall::Clear);
  EXPECT_EQ(calls[1].kind, script::DrawCall::Image);
  EXPECT_EQ(calls[1].picture, BridgePicture);
  EXPECT_EQ(calls[1].x, 665);
  EXPECT_EQ(calls[1].y, 75);
  EXPECT_TRUE(Drew("first line", 275, 423));
  EXPECT_TRUE(Drew("second line", 275, 443));
  // The message lines stay until a block replaces them.
  RunFrames(1);
  EXPECT_TRUE(Drew("first line", 275, 423));
}

// A reason the game writes of its own is at most 48 characters. On the
// second message line (x 275, y 443), drawn after the bridge picture, the
// 48th ends before the picture at x 665 and leaves it as it was. The dash's
// row 7 is lit from its column 1 to 6, so the 48th dash lights x 652 to 657
// and one more character would light x 660 to 665, inside the picture.
TEST_F(TurnLoopTest, FortyEightCharactersEndBeforeTheBridgePicture) {
  LoadPictures();
  MessageLine2 = "";
  RunFrames(1);
  std::vector<uint32_t> pictureRows;
  for (int32_t y = 443; y < 443 + 16; ++y) {
    for (int32_t x = 665; x < 1024; ++x) pictureRows.push_back(script::Pixel(x, y));
  }
  ASSERT_EQ(script::Pixel(657, 450), 0u) << "the panel is dark where the 48th character goes";
  MessageLine2 = std::string(48, '-');
  RunFrames(1);
  EXPECT_NE(script::Pixel(652, 450), 0u);
  EXPECT_NE(script::Pixel(657, 450), 0u);
  std::vector<uint32_t> drawnOver;
  for (int32_t y = 443; y < 443 + 16; ++y) {
    for (int32_t x = 665; x < 1024; ++x) drawnOver.push_back(script::Pixel(x, y));
  }
  EXPECT_TRUE(drawnOver == pictureRows) << "the message line reaches into the bridge picture";
}

TEST_F(TurnLoopTest, TotalCreditsIsRecomputedEveryFrame) {
  BankedCredits = 1200;
  ShipCredits = 34;
  RunFrames(1);
  EXPECT_EQ(TotalCredits, 1234);
}

TEST_F(TurnLoopTest, AnEscapePodDropsTheCombatModeBeforeTheFrameIsDrawn) {
  ShipClass = EscapePod;
  CombatMode = CombatShipToShip;
  RunFrames(1);
  EXPECT_EQ(CombatMode, CombatNone);
}

// However often its key is hit while a frame runs, a key block acts once in
// that frame and leaves no hit behind: once its conditions hold it takes
// every further hit of its key. The player here hits the key again each time
// the game has taken the last hit, so a block that takes its key only once
// leaves hits that would act again in a later frame.
TEST_F(TurnLoopTest, EveryKeyBlockTakesAllHitsOfItsKeyWhenItActs) {
  auto parkAt = [this](int32_t kind) {
    int32_t* cell = Here();
    cell[BaseKind] = kind;
    cell[BaseStrength] = 3;
  };
  struct Case {
    std::string name;
    int32_t key;
    std::function<void()> setUp;
    std::function<bool()> actedOnce;
    std::vector<int32_t> draws = {};  // after the frame's ally roll
  };
  const Case kCases[] = {
      {"save", 'S', [] { SetProgramFolder("/nonexistent-starpardon-folder"); },
       [] { return MessageLine1 == "GAME NOT SAVED"; }},
      {"load", 'L', [] { SetProgramFolder("/nonexistent-starpardon-folder"); },
       [] { return MessageLine1 == "GAME NOT LOADED"; }},
      {"map", 'P', [] {}, [] { return BankedCredits == StartingBank - MapDownloadPrice; }},
      {"hyperjump", 'J', [this] { Here()[HyperjumpLink] = 7; }, [] { return CurrentSystem == 7; }},
      {"mission", 'M', [&] { parkAt(Planet); }, [] { return MissionSector == 300; }, {5000, 3, 300}},
      {"upgrade prices", 'Y', [&] { parkAt(Planet); }, [] { return ShopMenu == ShopMenuUpgrades; }},
      {"weapon prices", 'W', [&] { parkAt(Planet); }, [] { return ShopMenu == ShopMenuWeapons; }},
      {"weapon 6", '6', [&] { parkAt(Planet); }, [] { return SpecialWeapons == 1; }},
      {"weapon 7", '7', [&] { parkAt(Planet); }, [] { return SpecialWeapons == 1; }},
      {"weapon 8", '8', [&] { parkAt(Planet); }, [] { return SpecialWeapons == 1; }},
      {"weapon 9", '9', [&] { parkAt(Planet); }, [] { return SpecialWeapons == 1; }},
      {"weapon 0", '0', [&] { parkAt(Planet); }, [] { return SpecialWeapons == 1; }},
      {"ship", '1', [&] { parkAt(Planet); }, [] { return ShipClass == 3; }},
      {"weapons", '2', [&] { parkAt(Planet); }, [] { return WeaponsLevel == 3; }},
      {"defences", '3', [&] { parkAt(Planet); }, [] { return DefencesLevel == 3; }},
      {"crew", '4', [&] { parkAt(Planet); }, [] { return CrewLevel == 2; }},
      {"cargo", '5', [&] { parkAt(Planet); }, [] { return CargoLevel == 2; }},
      {"trade",
       'T',
       [&] { parkAt(Planet); },
       [this] { return Here()[TradedFlag] == 1 && HunterAlert == 0; },
       {50, 100, 100}},
      {"bank", 'B', [&] { parkAt(SpaceStation), ShipCredits = 700; },
       [] { return BankedCredits == StartingBank + 700; }},
      {"wreck", 'I', [this] { Here()[WreckPresent] = 1; }, [this] { return Here()[WreckPresent] == 0; }, {1}},
      {"right", KeyRight, [] {}, [] { return PositionX == 1; }, {2, 10}},
      {"left", KeyLeft, [] {}, [] { return PositionX == -1; }, {2, 10}},
      {"down", KeyDown, [] {}, [] { return PositionY == 1; }, {2, 10}},
      {"up", KeyUp, [] {}, [] { return PositionY == -1; }, {2, 10}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.setUp();
    // The ally roll, then rolls that start nothing: no hunters, no wreck, no
    // boarders.
    script::QueueRandom({1});
    script::QueueRandom(c.draws);
    script::KeepHittingKey(c.key, 3);
    RunFrames(1);
    EXPECT_TRUE(c.actedOnce());
    EXPECT_EQ(script::UntakenHits(c.key), 0);
  }
}

struct AllyRollCase {
  int32_t pointerY, clock;
  int32_t bound;  // the second bound the draw is asked for
};

// Each case is shown by what it sets up, not by its raw bytes.
void PrintTo(const AllyRollCase& c, std::ostream* out) {
  *out << "pointer " << c.pointerY << " clock " << c.clock << " bound " << c.bound;
}

class AllyRollTest : public GameTest, public ::testing::WithParamInterface<AllyRollCase> {};

TEST_P(AllyRollTest, IsDrawnEveryFrameFromOneToPointerPlusHundredPlusClock) {
  script::SetPointer(0, GetParam().pointerY);
  script::SetClock(GetParam().clock);
  AllyRoll = 0;
  script::ClearRandomLog();
  RunFrames(1);
  ASSERT_FALSE(script::RandomLog().empty());
  const script::RandomDraw& draw = script::RandomLog().front();
  EXPECT_EQ(draw.bound1, 1);
  EXPECT_EQ(draw.bound2, GetParam().bound);
  int32_t low = std::min(1, GetParam().bound), high = std::max(1, GetParam().bound);
  EXPECT_GE(AllyRoll, low);
  EXPECT_LE(AllyRoll, high);
}

INSTANTIATE_TEST_SUITE_P(Cases, AllyRollTest,
                         ::testing::Values(AllyRollCase{0, 0, 100}, AllyRollCase{300, 5000, 5400},
                                           // A clock near its top wraps the sum to a negative bound.
                                           AllyRollCase{10, INT_MAX - 50, INT_MIN + 59}));

// The layers of one frame as the player sees them stacked: the bridge under
// everything, the status display, the chart with the message panel, the
// blocks' own texts (the mission line), the two message lines, and last the
// step-combat screen, which lands on top of the panel.
TEST_F(TurnLoopTest, AFrameDrawsItsLayersInOrder) {
  LoadPictures();
  MessageLine1 = "first line";
  MessageLine2 = "second line";
  CombatMode = CombatHuntersTrade;  // a fight whose screen draws without a key
  HunterCount = 2;
  RunFrames(1);
  const auto& calls = script::PresentedDrawCalls();
  auto textAt = [&calls](const std::string& text, int32_t x, int32_t y) {
    for (size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].kind == script::DrawCall::Text && calls[i].text == text && calls[i].x == x &&
          calls[i].y == y)
        return static_cast<int32_t>(i);
    }
    ADD_FAILURE() << "no \"" << text << "\" at " << x << "," << y;
    return -1;
  };
  auto lineAt = [&calls](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    for (size_t i = 0; i < calls.size(); ++i) {
      const script::DrawCall& c = calls[i];
      if (c.kind == script::DrawCall::Line && c.x == x1 && c.y == y1 && c.x2 == x2 && c.y2 == y2)
        return static_cast<int32_t>(i);
    }
    ADD_FAILURE() << "no line " << x1 << "," << y1 << "-" << x2 << "," << y2;
    return -1;
  };
  int32_t hunters = -1;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].kind == script::DrawCall::Image && calls[i].picture == TradeHuntersPicture) {
      hunters = static_cast<int32_t>(i);
    }
  }
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[1].picture, BridgePicture);
  const int32_t hudFirst = textAt("Scout Ship (2)", 10, 10);
  const int32_t hudLast = textAt("No Neutral around", 20, 190);
  const int32_t chartFirst = lineAt(270, 10, 295, 10);
  const int32_t panelLast = lineAt(270, 570, 656, 570);
  const int32_t missionLine = textAt("Mission to System=0 Sector 0", 10, 580);
  const int32_t message1 = textAt("first line", 275, 423);
  const int32_t message2 = textAt("second line", 275, 443);
  EXPECT_EQ(hudFirst, 2);
  EXPECT_EQ(chartFirst, hudLast + 1);
  // An empty grid writes nothing in the boxes: the panel's frame ends the chart.
  EXPECT_EQ(missionLine, panelLast + 1);
  EXPECT_EQ(message1, missionLine + 1);
  EXPECT_EQ(message2, message1 + 1);
  EXPECT_GT(hunters, message2);
  EXPECT_GT(textAt("Hunters 2", 560, 534), message2);
}

}  // namespace
