#include "game/state/tuning.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/state/startup.h"
#include "support/game_fixture.h"

namespace {

std::string Lines(int32_t count, const std::string& line, const std::string& end = "\n") {
  std::string text;
  for (int32_t i = 0; i < count; ++i) text += line + end;
  return text;
}

struct TuningCase {
  const char* name;
  std::string file;
  int32_t expected[TuningLines];
};

const int32_t kColumn5[TuningLines] = {5000, 5000, 5000, 5000, 5000, 5000, 5000, 5,
                                       5,    5000, 800,  5000, 130,  100,  5000, 50000};

class TuningFileTest : public GameTest, public ::testing::WithParamInterface<TuningCase> {};

TEST_P(TuningFileTest, EachLineTakesTheValueItsLastCharacterPicks) {
  ScratchFolder scratch;
  std::filesystem::create_directories(scratch.path() + "/gameart");
  std::ofstream(scratch.path() + "/gameart/values.dat", std::ios::binary) << GetParam().file;
  SetProgramFolder(scratch.path());
  SetAllTuningValues(0);

  ReadValuesFile();

  for (int32_t line = 1; line <= TuningLines; ++line) {
    EXPECT_EQ(TuningVariable(line), GetParam().expected[line - 1]) << "line " << line;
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
  for (int32_t i = 2; i < TuningLines; ++i) c.expected[i] = TuningTable[i][2];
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

TEST_F(GameTest, StartingBankFromTheTuningFileReachesTheBank) {
  ScratchFolder scratch;
  std::filesystem::create_directories(scratch.path() + "/gameart");
  std::ofstream(scratch.path() + "/gameart/values.dat") << Lines(15, "x 1") + "Starting bank 3\n";
  SetProgramFolder(scratch.path());
  SetAllTuningValues(0);
  ReadValuesFile();
  ASSERT_TRUE(NewGameSequence());
  EXPECT_EQ(BankedCredits, 30000);
}

TEST_F(GameTest, ShippedTuningFileSetsEveryValue) {
  SetAllTuningValues(0);
  ReadValuesFile();
  for (int32_t line = 1; line <= TuningLines; ++line) EXPECT_GT(TuningVariable(line), 0) << "line " << line;
}

}  // namespace
