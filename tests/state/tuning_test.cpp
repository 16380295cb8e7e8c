#include "game/state/tuning.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "game/startup/startup.h"
#include "support/game_fixture.h"
#include "support/odd_files.h"

namespace {

std::string Lines(int32_t count, const std::string& line, const std::string& end = "\n") {
  std::string text;
  for (int32_t i = 0; i < count; ++i) text += line + end;
  return text;
}

// The tuning table as the game's design gives it: row n for line n, column
// d picked by the digit d.
constexpr int32_t kDesignTable[TuningLines][10] = {
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // ShipUpgradeUnitCost
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // CrewUpgradeUnitCost
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // CargoUpgradeUnitCost
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // WeaponsUpgradeUnitCost
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // DefencesUpgradeUnitCost
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // SpecialWeaponPrice
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // MapDownloadPrice
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},                                      // TradeHuntersMax
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},                                      // BoardersMax
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // WreckSalvageMax
    {0, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200},                 // TradeProfitRandomMax
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // MoonBaseTradeBonus
    {0, 50, 90, 110, 120, 130, 140, 160, 180, 220},                      // BoardingChanceRange
    {0, 30, 60, 80, 90, 100, 110, 120, 140, 170},                        // TradeHunterRollRange
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // RansomCost
    {0, 10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000},  // StartingBank
};

// The variables in line order, named here rather than taken from the code.
int32_t* const kLineVariables[TuningLines] = {
    &ShipUpgradeUnitCost,    &CrewUpgradeUnitCost,     &CargoUpgradeUnitCost,
    &WeaponsUpgradeUnitCost, &DefencesUpgradeUnitCost, &SpecialWeaponPrice,
    &MapDownloadPrice,       &TradeHuntersMax,         &BoardersMax,
    &WreckSalvageMax,        &TradeProfitRandomMax,    &MoonBaseTradeBonus,
    &BoardingChanceRange,    &TradeHunterRollRange,    &RansomCost,
    &StartingBank,
};

void ZeroAllTuningValues() {
  for (int32_t* variable : kLineVariables) *variable = 0;
}

// Puts a tuning file with the given bytes in a scratch folder and points the
// game at it.
void PlaceTuningFile(const ScratchFolder& scratch, const std::string& bytes) {
  std::filesystem::create_directories(scratch.path() + "/gameart");
  std::ofstream(scratch.path() + "/gameart/values.dat", std::ios::binary) << bytes;
  SetProgramFolder(scratch.path());
}

struct TuningCase {
  const char* name;
  std::string file;
  int32_t expected[TuningLines];
};

const int32_t kColumn5[TuningLines] = {5000, 5000, 5000, 5000, 5000, 5000, 5000, 5,
                                       5,    5000, 800,  5000, 130,  100,  5000, 50000};

// A case is shown by its name: its raw bytes, a pointer among them, would
// give the test another name in every build.
void PrintTo(const TuningCase& c, std::ostream* out) { *out << c.name; }

class TuningFileTest : public GameTest, public ::testing::WithParamInterface<TuningCase> {};

TEST_P(TuningFileTest, EachLineTakesTheValueItsLastCharacterPicks) {
  ScratchFolder scratch;
  PlaceTuningFile(scratch, GetParam().file);
  ZeroAllTuningValues();

  EXPECT_EQ(ReadValuesFile().fault, FileFault::None);

  for (int32_t line = 1; line <= TuningLines; ++line) {
    EXPECT_EQ(*kLineVariables[line - 1], GetParam().expected[line - 1]) << "line " << line;
  }
}

TuningCase MakeTenLines() {
  TuningCase c{"TenLinesLeaveTheRestAtZero", Lines(10, "Label 5"), {}};
  for (int32_t i = 0; i < 10; ++i) c.expected[i] = kColumn5[i];
  return c;
}

TuningCase MakeMixed() {
  // Line 1 ends in a blank, line 2 in a tab, line 3 is the digit alone,
  // line 4 has other digits before its last one, line 5 ends in a letter.
  TuningCase c{"OnlyTheLastCharacterCounts", "Ship 5 \nCrew 5\t\n7\nCargo 99 costs 1\nWeapons x\n", {}};
  c.expected[2] = 7000;
  c.expected[3] = 1000;
  return c;
}

TuningCase MakeNulShift() {
  // A NUL ends line 1 early; what follows it is read as line 2.
  std::string file = std::string("Ship 3") + '\0' + "junk 9\n" + Lines(15, "x 2");
  TuningCase c{"NulEndsALineAndShiftsTheRest", file, {}};
  c.expected[0] = 3000;
  c.expected[1] = 9000;
  for (int32_t i = 2; i < TuningLines; ++i) c.expected[i] = kDesignTable[i][2];
  return c;
}

TuningCase MakeColumn(const char* name, std::string file) {
  TuningCase c{name, std::move(file), {}};
  for (int32_t i = 0; i < TuningLines; ++i) c.expected[i] = kColumn5[i];
  return c;
}

// Every value stays at the 0 the test starts from.
TuningCase MakeNothing(const char* name, std::string file) { return {name, std::move(file), {}}; }

INSTANTIATE_TEST_SUITE_P(
    Cases, TuningFileTest,
    ::testing::Values(MakeColumn("SixteenLabelledLines", Lines(16, "A label 5")),
                      MakeColumn("CarriageReturnsAreDropped", Lines(16, "A label 5", "\r\n")),
                      MakeColumn("NoFinalLineEnd", Lines(15, "A label 5") + "last 5"),
                      MakeColumn("LinesAfterTheSixteenthChangeNothing",
                                 Lines(16, "A label 5") + Lines(4, "more 9")),
                      MakeTenLines(), MakeMixed(), MakeNulShift(), MakeNothing("EmptyFile", ""),
                      MakeNothing("AllLinesEndInLetters", Lines(16, "label x"))),
    [](const ::testing::TestParamInfo<TuningCase>& info) { return std::string(info.param.name); });

using TuningTest = GameTest;

TEST_F(TuningTest, EveryDigitOfEveryLinePicksItsColumnOfTheTable) {
  ScratchFolder scratch;
  for (int32_t digit = 0; digit < 10; ++digit) {
    PlaceTuningFile(scratch, Lines(TuningLines, "A label 12 " + std::to_string(digit)));
    for (int32_t* variable : kLineVariables) *variable = -1;
    ASSERT_EQ(ReadValuesFile().fault, FileFault::None);
    for (int32_t line = 1; line <= TuningLines; ++line) {
      EXPECT_EQ(*kLineVariables[line - 1], kDesignTable[line - 1][digit])
          << "line " << line << ", digit " << digit;
    }
    // What tests and benchmarks start from is the same table.
    SetAllTuningValues(digit);
    for (int32_t line = 1; line <= TuningLines; ++line) {
      EXPECT_EQ(*kLineVariables[line - 1], kDesignTable[line - 1][digit])
          << "line " << line << ", digit " << digit;
    }
  }
  EXPECT_EQ(ValuesLastChar, "9");
}

// A player's edit as the game starts from it: a line that does not end in a
// digit, or is not there, leaves its value at 0 without a word, and even an
// empty file starts the game.
TEST_F(TuningTest, AnEditedFileStartsANewGameWithTheValuesItGives) {
  struct Case {
    const char* name;
    std::string file;
    int32_t shipUnitCost, bank;
  };
  const std::string lines1To15 = Lines(15, "x 1");
  const Case kCases[] = {
      {"line 16 ends in 3", lines1To15 + "Starting bank 3\n", 1000, 30000},
      {"line 16 ends in a blank", lines1To15 + "Starting bank 3 \n", 1000, 0},
      {"line 16 ends in a tab", lines1To15 + "Starting bank 3\t\n", 1000, 0},
      {"line 16 ends in a letter", lines1To15 + "Starting bank 3x\n", 1000, 0},
      {"line 16 is missing", lines1To15, 1000, 0},
      {"an empty file", "", 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    // The build's pictures beside the edited file, so that start-up has
    // nothing else to say.
    std::filesystem::create_directories(scratch.path() + "/gameart");
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(STARPARDON_BUILD_DIR) + "/gameart")) {
      if (entry.path().extension() != ".png") continue;
      std::filesystem::create_symlink(entry.path(),
                                      scratch.path() + "/gameart/" + entry.path().filename().string());
    }
    PlaceTuningFile(scratch, c.file);
    ResetGameState();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(StartNewGame());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ShipUpgradeUnitCost, c.shipUnitCost);
    EXPECT_EQ(BankedCredits, c.bank);
  }
}

TEST_F(TuningTest, ShippedTuningFileEndsEveryLineInADigitAndIsReadWhole) {
  std::ifstream shipped(std::string(STARPARDON_BUILD_DIR) + "/gameart/values.dat", std::ios::binary);
  ASSERT_TRUE(shipped);
  std::string line;
  int32_t expected[TuningLines] = {};
  for (int32_t row = 0; row < TuningLines && std::getline(shipped, line); ++row) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ASSERT_FALSE(line.empty()) << "line " << row + 1;
    const char last = line.back();
    ASSERT_TRUE(last >= '1' && last <= '9') << "line " << row + 1 << " ends in '" << last << "'";
    expected[row] = kDesignTable[row][last - '0'];
  }
  ZeroAllTuningValues();
  ASSERT_EQ(ReadValuesFile().fault, FileFault::None);
  for (int32_t line = 1; line <= TuningLines; ++line) {
    EXPECT_EQ(*kLineVariables[line - 1], expected[line - 1]) << "line " << line;
  }
}

TEST_F(TuningTest, AFileThatCannotBeReadComesBackAsItsFailureAndSetsNothing) {
  ScratchFolder scratch;
  SetProgramFolder(scratch.path());
  ZeroAllTuningValues();
  ValuesLastChar = "?";
  FileFailure missing = ReadValuesFile();
  EXPECT_EQ(missing.fault, FileFault::Missing);
  EXPECT_EQ(missing.Text(), "cannot open gameart/values.dat: no such file or directory");

  std::filesystem::create_directory(scratch.path() + "/gameart");
  for (const oddfile::Case& odd : oddfile::kCases) {
    SCOPED_TRACE(odd.name);
    ASSERT_TRUE(oddfile::Place(odd.kind, scratch.path() + "/gameart/values.dat"));
    oddfile::HangGuard guard;
    const FileFailure failure = ReadValuesFile();
    EXPECT_EQ(failure.fault, FileFault::NotAFile);
    EXPECT_EQ(failure.Text(), "gameart/values.dat is not a file");
  }
  for (int32_t* variable : kLineVariables) EXPECT_EQ(*variable, 0);
  EXPECT_EQ(ValuesLastChar, "?");
}

}  // namespace
