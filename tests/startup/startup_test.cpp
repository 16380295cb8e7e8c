#include "game/startup/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

#include "game/arcade/arcade.h"
#include "game/savegame/save_file.h"
#include "game/state/galaxy.h"
#include "game/state/tuning.h"
#include "game/turn/turn.h"
#include "support/game_fixture.h"
#include "support/odd_files.h"

namespace {

using StartupTest = GameTest;

TEST_F(StartupTest, EnterInTheFirstTitleFrameShowsNoFrame) {
  script::HitKey(KeyEnter);
  RunTitleScreen();
  EXPECT_EQ(script::PresentCount(), 0);
  EXPECT_EQ(TitleStartFlag, 10);
  // One draw before the title, two in its only frame.
  ASSERT_EQ(script::RandomLog().size(), 3u);
  EXPECT_EQ(script::RandomLog()[2].bound1, 0);
  EXPECT_EQ(script::RandomLog()[2].bound2, 1);
}

TEST_F(StartupTest, TitleShowsPressEnterUntilEnter) {
  script::SetPointer(300, 200);
  script::ScheduleKey(3, KeyEnter);
  RunTitleScreen();
  EXPECT_EQ(script::PresentCount(), 3);
  EXPECT_EQ(TitleFrameCounter, 4);
  ASSERT_EQ(script::PresentedDrawCalls().size(), 2u);
  EXPECT_EQ(script::PresentedDrawCalls()[0].kind, script::DrawCall::Clear);
  EXPECT_EQ(script::PresentedDrawCalls()[1].text, "Press Enter");
  EXPECT_EQ(script::PresentedDrawCalls()[1].x, 50);
  EXPECT_EQ(script::PresentedDrawCalls()[1].y, 30);
  const auto& log = script::RandomLog();
  ASSERT_EQ(log.size(), 1u + 2u * 4u);
  EXPECT_EQ(log[0].bound1, 300);
  EXPECT_EQ(log[0].bound2, 200);
  // Every frame draws between the pointer's x and y, then from 0 up to its
  // own count: 1, 2, 3, 4.
  for (size_t frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(testing::Message() << "title frame " << frame + 1);
    EXPECT_EQ(log[1 + 2 * frame].bound1, 300);
    EXPECT_EQ(log[1 + 2 * frame].bound2, 200);
    EXPECT_EQ(log[2 + 2 * frame].bound1, 0);
    EXPECT_EQ(log[2 + 2 * frame].bound2, static_cast<int32_t>(frame + 1));
  }
}

TEST_F(StartupTest, EscapeStartsTheGameAfterPresentingItsFrame) {
  script::ScheduleKey(2, KeyEscape);
  RunTitleScreen();
  EXPECT_EQ(script::PresentCount(), 2);
  EXPECT_EQ(TakeKeyHits(KeyEscape), 0) << "the title screen spends the Escape hit";
}

TEST_F(StartupTest, EscapePendingBeforeTheTitleShowsNoFrameAndOneDraw) {
  script::HitKey(KeyEscape);
  RunTitleScreen();
  EXPECT_EQ(script::PresentCount(), 0);
  EXPECT_EQ(script::RandomLog().size(), 1u);
}

TEST_F(StartupTest, EscapeStillPendingAfterTheTitleEndsTheProgramBeforeAnyGameFrame) {
  script::ScheduleKey(1, KeyEnter);
  RunTitleScreen();
  EXPECT_EQ(script::PresentCount(), 1);
  // An Escape hit while start-up runs stays pending for the turn loop, whose
  // first Escape test comes before any game frame.
  script::HitKey(KeyEscape);
  try {
    MainLoop();
    FAIL() << "MainLoop returned";
  } catch (const script::ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  EXPECT_EQ(script::PresentCount(), 1);
}

// A folder where start-up finds the build's pictures and tuning file, with a
// saved game of its own worth keeping: a bank and a place no new game has.
class KeptSaveTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    namespace fs = std::filesystem;
    for (const char* art : {"gameart", "QuennoxArt"}) {
      fs::create_directory_symlink(fs::path(STARPARDON_BUILD_DIR) / art, fs::path(scratch_.path()) / art);
    }
    SetProgramFolder(scratch_.path());
    BankedCredits = 987654;
    PositionX = 7;
    PositionY = 3;
    LocatePlayerCell();
    std::string whyNot;
    ASSERT_TRUE(WriteSaveFile(whyNot)) << whyNot;
    saved_ = SaveBytes();
    ResetGameState();
  }
  void TearDown() override {
    SetProgramFolder(STARPARDON_BUILD_DIR);
    GameTest::TearDown();
  }
  std::vector<char> SaveBytes() const {
    std::ifstream in(scratch_.path() + "/save.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Runs the turn loop until it ends the program; its exit code. Every
  // case ends within a few frames, so a lost Escape fails in a moment.
  static int32_t RunTurnLoop() {
    script::SetPresentCap(10);
    try {
      MainLoop();
    } catch (const script::ProgramEnded& ended) {
      return ended.exitCode;
    } catch (const script::PresentCapReached&) {
      ADD_FAILURE() << "the turn loop did not end";
      return -1;
    }
    ADD_FAILURE() << "the turn loop returned";
    return -1;
  }
  // The new game as start-up leaves it, untouched by any command.
  void ExpectANewGameAndTheSaveKept() const {
    EXPECT_EQ(SaveBytes(), saved_) << "the saved game changed";
    EXPECT_EQ(BankedCredits, 20000);
    EXPECT_EQ(ShipCredits, 0);
    EXPECT_EQ(PositionX, 0);
    EXPECT_EQ(PositionY, 0);
    EXPECT_EQ(ShipClass, 2);
    EXPECT_EQ(WeaponsLevel, 2);
    EXPECT_EQ(SpecialWeapons, 0);
    EXPECT_EQ(MessageLine1, "");
    EXPECT_EQ(MessageLine2, "");
  }

  ScratchFolder scratch_;
  std::vector<char> saved_;
};

// Every key hit on the title but Enter and Escape was meant for nothing the
// player could see: none of them acts in the first frame of play. S there
// would replace the saved game with the new one.
TEST_F(KeptSaveTest, KeysHitOnTheTitleNeverReachPlay) {
  const struct {
    const char* name;
    int32_t key;
  } cases[] = {{"S", 'S'}, {"L", 'L'}, {"P", 'P'}, {"1", '1'}, {"6", '6'}, {"Right", KeyRight}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    script::Install();
    script::SetRandomLogging(false);
    ResetGameState();
    script::ScheduleKey(1, c.key);
    script::ScheduleKey(2, KeyEnter);
    script::ScheduleKey(3, KeyEscape);  // after the first game frame
    StartUp();
    EXPECT_EQ(RunTurnLoop(), 0);
    EXPECT_EQ(script::PresentCount(), 3) << "two title frames and one game frame";
    ExpectANewGameAndTheSaveKept();
  }
}

// Escape keeps its say through the drop: hit while the new game was made
// (or with Enter in the last title frame), it ends the program before any
// game frame, and nothing hit beside it acts.
TEST_F(KeptSaveTest, EscapeHitWhileTheGameIsMadeStillEndsTheProgramBeforePlay) {
  script::SetRandomLogging(false);
  script::ScheduleKey(1, KeyEnter);
  RunTitleScreen();
  script::HitKey('S');
  script::HitKey(KeyEscape);
  ASSERT_TRUE(StartNewGame());
  DropKeysBeforePlay();
  EXPECT_EQ(RunTurnLoop(), 0);
  EXPECT_EQ(script::PresentCount(), 1) << "one title frame, no game frame";
  ExpectANewGameAndTheSaveKept();
}

// Escape seen first on the title starts the game as Enter does; an Enter hit
// with it is dropped like any other key, and play goes on.
TEST_F(KeptSaveTest, EscapeOnTheTitleStartsTheGameAndPlayGoesOn) {
  script::SetRandomLogging(false);
  script::ScheduleKey(1, KeyEscape);
  script::ScheduleKey(1, KeyEnter);
  script::ScheduleKey(1, 'S');
  script::ScheduleKey(2, KeyEscape);  // after the first game frame
  StartUp();
  EXPECT_EQ(RunTurnLoop(), 0);
  EXPECT_EQ(script::PresentCount(), 2) << "one title frame and one game frame";
  ExpectANewGameAndTheSaveKept();
}

TEST_F(StartupTest, TitleFrameCounterWrapsAfterAThousand) {
  script::ScheduleKey(1001, KeyEnter);
  RunTitleScreen();
  EXPECT_EQ(script::PresentCount(), 1001);
  EXPECT_EQ(TitleFrameCounter, 2);
  EXPECT_EQ(script::RandomLog().back().bound2, 2);
}

TEST_F(StartupTest, NewGameValues) {
  ResetGameState();
  SetAllTuningValues(4);
  script::SetClock(123456);
  ASSERT_TRUE(NewGameSequence());
  EXPECT_EQ(BankedCredits, 40000);
  const int32_t ship[6] = {0, 2, 2, 2, 1, 1};
  for (int32_t slot = 0; slot < 101; ++slot) EXPECT_EQ(ShipStats[slot], slot < 6 ? ship[slot] : 0);
  EXPECT_EQ(CombatMode, 0);
  EXPECT_EQ(CurrentSystem, 1);
  EXPECT_EQ(TurnCountdown, 50);
  EXPECT_EQ(PositionX, 0);
  EXPECT_EQ(PositionY, 0);
  EXPECT_TRUE(MessageLine1.empty());
  EXPECT_TRUE(MessageLine2.empty());
  // The generator is seeded from the clock: the same clock, the same galaxy.
  int32_t first = RandomInt(0, 1000000);
  SetRandomSeed(123456);
  EXPECT_EQ(RandomInt(0, 1000000), first);
}

TEST_F(StartupTest, StartNewGameLoadsEverythingAndGenerates) {
  ResetGameState();
  ASSERT_TRUE(StartNewGame());
  // The bridge and the wreck are the pictures of their files (the bridge
  // fills the right column, the wreck the video sensor).
  EXPECT_EQ(ImageWidth(BridgePicture), 359);
  EXPECT_EQ(ImageHeight(BridgePicture), 693);
  EXPECT_EQ(ImageWidth(WreckPicture), 128);
  EXPECT_EQ(ImageHeight(WreckPicture), 128);
  // The tuning file beside the game ends its starting-bank line in 2: 20000.
  EXPECT_EQ(StartingBank, 20000);
  EXPECT_EQ(BankedCredits, 20000);
  EXPECT_EQ(SectorGrid[30][29][SectorNumber], 405);
  EXPECT_EQ(SystemGridStore[99][125][34][SectorNumber], 1000);
}

TEST_F(StartupTest, MissingTuningFileStopsTheStart) {
  ScratchFolder scratch;
  SetProgramFolder(scratch.path());
  ResetGameState();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(StartNewGame());
  std::string said = testing::internal::GetCapturedStderr();
  const std::string reason =
      "no usable tuning file: cannot open gameart/values.dat: no such file or directory";
  // After one line for each of the missing pictures.
  EXPECT_TRUE(said.ends_with("\nstarpardon: cannot start: " + reason + "\n")) << said;
  EXPECT_EQ(StartFailure(), reason);
}

// Runs the failure screen until it ends the program; the exit code.
int32_t RunFailureScreen(const std::string& reason) {
  try {
    ShowStartFailure(reason);
  } catch (const script::ProgramEnded& ended) {
    return ended.exitCode;
  }
  ADD_FAILURE() << "the failure screen returned";
  return -1;
}

TEST_F(StartupTest, FailureScreenShowsTheReasonUntilEnterOrEscapeThenEndsWithOne) {
  for (const int32_t key : {KeyEnter, KeyEscape}) {
    script::Install();
    // A hit from before the screen was up does not close it unseen.
    script::HitKey(key);
    script::ScheduleKey(3, key);
    EXPECT_EQ(RunFailureScreen("not enough memory for the galaxy (about 122 MB)"), 1);
    EXPECT_EQ(script::PresentCount(), 3);
    const auto& drawn = script::PresentedDrawCalls();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].kind, script::DrawCall::Clear);
    EXPECT_EQ(drawn[1].text, "Star Pardon cannot start:");
    EXPECT_EQ(drawn[2].text, "not enough memory for the galaxy (about 122 MB)");
    EXPECT_EQ(drawn[3].text, "Press Enter or Escape to leave.");
    EXPECT_EQ(drawn[1].x, 50);
    EXPECT_EQ(drawn[1].y, 30);
    EXPECT_EQ(drawn[2].y, 50);
    EXPECT_EQ(drawn[3].y, 90);
  }
}

TEST_F(StartupTest, FailureScreenBreaksALongReasonBetweenWordsToFitTheScreen) {
  std::string reason = "no usable tuning file: cannot open gameart/values.dat:";
  for (int32_t word = 0; word < 20; ++word) reason += " word" + std::to_string(word);
  script::ScheduleKey(1, KeyEnter);
  EXPECT_EQ(RunFailureScreen(reason), 1);
  const auto& drawn = script::PresentedDrawCalls();
  ASSERT_EQ(drawn.size(), 5u);
  std::string joined;
  for (size_t line = 2; line < 4; ++line) {
    EXPECT_LE(50 + 8 * static_cast<int32_t>(drawn[line].text.size()), ScreenWidth - 50) << drawn[line].text;
    EXPECT_NE(drawn[line].text.front(), ' ');
    joined += (line > 2 ? " " : "") + drawn[line].text;
    EXPECT_EQ(drawn[line].y, 30 + 20 * static_cast<int32_t>(line - 1));
  }
  EXPECT_EQ(joined, reason);
  EXPECT_EQ(drawn[4].y, 110);
}

TEST_F(StartupTest, TuningFileThatIsNoFileStopsTheStartAtOnce) {
  ScratchFolder scratch;
  SetProgramFolder(scratch.path());
  std::filesystem::create_directory(scratch.path() + "/gameart");
  for (const oddfile::Case& odd : oddfile::kCases) {
    SCOPED_TRACE(odd.name);
    ASSERT_TRUE(oddfile::Place(odd.kind, scratch.path() + "/gameart/values.dat"));
    ResetGameState();
    testing::internal::CaptureStderr();
    {
      oddfile::HangGuard guard;
      EXPECT_FALSE(StartNewGame());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("gameart/values.dat is not a file"), std::string::npos) << said;
    EXPECT_EQ(StartingBank, 0);
    EXPECT_EQ(TradeProfitRandomMax, 0);
  }
}

TEST_F(StartupTest, MissingPictureIsNamedAndLeavesItsHandleAtZero) {
  ScratchFolder scratch;
  SetProgramFolder(scratch.path());
  testing::internal::CaptureStderr();
  LoadStatusPictures();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(BridgePicture, 0);
  EXPECT_NE(said.find("bridge.png"), std::string::npos) << said;
  // Drawing a picture that failed to load draws nothing and does not fail.
  DrawImageAt(BridgePicture, 665, 75, 0);
  EXPECT_EQ(script::Pixel(700, 100), 0u);
}

// What the generator decided at start: the four arcade enemies and the
// first column of system 1, every field generation writes.
struct StartDraws {
  std::vector<int32_t> enemies;
  std::vector<int32_t> column;
  bool operator==(const StartDraws&) const = default;
};

StartDraws Capture() {
  StartDraws drawn;
  for (int32_t slot = 1; slot <= 4; ++slot)
    drawn.enemies.insert(drawn.enemies.end(), {EnemyX[slot], EnemyY[slot], EnemyRange[slot]});
  for (int32_t y = 25; y <= 34; ++y) {
    for (int32_t field : {BaseKind, PirateCount, PoliceCount, NeutralCount, BaseStrength, HyperjumpLink}) {
      drawn.column.push_back(SectorGrid[25][y][field]);
    }
  }
  return drawn;
}

// The same drawn afresh: the arcade scene from the generator's start state
// moved on by `titleDraws` draws of any bounds, the galaxy from `seed`.
StartDraws Redraw(int32_t titleDraws, int32_t seed) {
  script::Install();
  script::SetRandomLogging(false);
  for (int32_t draw = 0; draw < titleDraws; ++draw) RandomInt(0, 1);
  LayOutArcadeScene();
  SetRandomSeed(seed);
  GenerateSystems();
  script::SetRandomLogging(true);
  return Capture();
}

void PrintTo(const StartDraws& drawn, std::ostream* out) {
  *out << "enemies " << testing::PrintToString(drawn.enemies) << ", column "
       << testing::PrintToString(drawn.column);
}

// The arcade scene is laid out from the generator's start state, moved on
// only by the title's draws; the galaxy then comes from the clock's seed.
// The same title length gives the same arcade enemies, the same clock the
// same galaxy.
TEST_F(StartupTest, ArcadeLayoutFollowsTheTitleDrawsAndTheGalaxyTheClock) {
  ResetGameState();
  script::SetPointer(640, 20);
  script::SetClock(4242);
  script::ScheduleKey(2, KeyEnter);  // three title frames: 1 + 2 x 3 draws
  RunTitleScreen();
  ASSERT_EQ(script::RandomLog().size(), 7u);
  script::SetRandomLogging(false);
  ASSERT_TRUE(StartNewGame());
  const StartDraws started = Capture();
  EXPECT_EQ(started, Redraw(7, 4242));
  EXPECT_NE(started, Redraw(9, 4242)) << "a longer title lays the arcade out otherwise";
}

// The whole start as the program runs it, once: display, title, the new
// game, then the turn loop, whose Escape ends the run with 0. A second entry
// finds the game already going and does nothing.
TEST_F(StartupTest, ProgramEntryStartsOnceThenRunsTheTurnLoop) {
  ResetGameState();
  script::SetClock(777);
  script::ScheduleKey(1, KeyEnter);   // the second title frame ends the title: 1 + 2 x 2 draws
  script::ScheduleKey(2, KeyEscape);  // after the first game frame
  script::SetRandomLogging(false);
  int32_t exitCode = -1;
  try {
    ProgramEntry();
    ADD_FAILURE() << "ProgramEntry returned";
  } catch (const script::ProgramEnded& ended) {
    exitCode = ended.exitCode;
  }
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(script::PresentCount(), 2);  // one title frame, one game frame
  EXPECT_TRUE(Drew("Scout Ship (2)", 10, 10));
  EXPECT_TRUE(Drew("Banked Credits = 20000", 10, 255));
  EXPECT_TRUE(Drew("Sector [405]", 10, 105));
  const StartDraws started = Capture();

  EXPECT_EQ(ProgramEntry(), 0);
  GameMain();
  EXPECT_EQ(script::PresentCount(), 2);
  EXPECT_EQ(started, Redraw(5, 777));
}

}  // namespace
