// Recorded runs of the whole game played through the script platform. Each
// run is a text file in tests/replay/runs/ (the clock that seeds the game,
// the title frames, and the keys hit at each presented frame); beside it, a
// readable dump of the state the run left when it was recorded. A run that
// ends elsewhere fails with the lines of the dump that differ, so a failure
// says what changed: a block moved in the frame order, a random draw more or
// less, a rule on the way.
//
// A change of the game's behaviour that is meant records the dumps again:
//   STARPARDON_RECORD_REPLAYS=1 build-sanitize/unit_tests --gtest_filter='Runs/Replay*'
// rewrites tests/replay/runs/*.txt; the changed dump is reviewed and its
// commit says why it changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/arcade/arcade.h"
#include "game/startup/startup.h"
#include "game/state/game_state.h"
#include "game/turn/turn.h"
#include "platform/platform.h"
#include "platform/script_backend.h"
#include "support/game_fixture.h"

namespace {

const std::string kRunsFolder = std::string(STARPARDON_SOURCE_DIR) + "/tests/replay/runs/";

struct RecordedKey {
  int32_t present;  // hit once this many frames were presented
  int32_t key;
};

struct RecordedRun {
  int32_t clock = 0;
  int32_t titleFrames = 0;
  int32_t pointerX = 0, pointerY = 0;
  std::vector<RecordedKey> keys;
};

// Key names of the run files; any other key is its one character.
int32_t KeyByName(const std::string& name) {
  static const std::map<std::string, int32_t> kNamed = {
      {"Enter", KeyEnter}, {"Escape", KeyEscape}, {"Space", KeySpace}, {"Left", KeyLeft},
      {"Up", KeyUp},       {"Right", KeyRight},   {"Down", KeyDown},
  };
  const auto named = kNamed.find(name);
  if (named != kNamed.end()) return named->second;
  return name.size() == 1 ? static_cast<int32_t>(static_cast<unsigned char>(name[0])) : -1;
}

// Lines: "clock N", "title N" (frames before Enter), "pointer X Y", and
// "PRESENT KEY..." for keys hit once PRESENT frames were presented. A '#'
// starts a comment.
bool ReadRun(const std::string& path, RecordedRun& run, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  std::string line;
  int32_t number = 0;
  while (std::getline(file, line)) {
    ++number;
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    bool ok = true;
    if (first == "clock") {
      ok = static_cast<bool>(words >> run.clock);
    } else if (first == "title") {
      ok = static_cast<bool>(words >> run.titleFrames);
    } else if (first == "pointer") {
      ok = static_cast<bool>(words >> run.pointerX >> run.pointerY);
    } else {
      char* end = nullptr;
      const long present = std::strtol(first.c_str(), &end, 10);
      ok = *end == '\0' && present >= 0;
      std::string name;
      bool any = false;
      while (ok && words >> name) {
        const int32_t key = KeyByName(name);
        ok = key >= 0;
        run.keys.push_back({static_cast<int32_t>(present), key});
        any = true;
      }
      ok = ok && any;
    }
    if (!ok) {
      error = path + ":" + std::to_string(number) + ": cannot read \"" + line + "\"";
      return false;
    }
  }
  return true;
}

std::string Hex(uint64_t value) {
  std::ostringstream out;
  out << std::hex << value;
  return out.str();
}

// FNV-1a over the saved box of a grid, fields 0..13.
uint64_t GridHash(GridCells* cells) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (int32_t x = 0; x <= PlayAreaMaxX; ++x) {
    for (int32_t y = 0; y <= PlayAreaMaxY; ++y) {
      for (int32_t field = 0; field <= 13; ++field) {
        const uint32_t bits = static_cast<uint32_t>(cells[x][y][field]);
        for (int i = 0; i < 4; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xFFu)) * 0x100000001B3ull;
      }
    }
  }
  return hash;
}

// The cells of the live play area whose field is set, as "(x,y)".
std::string CellsWith(int32_t field) {
  std::string cells;
  int32_t count = 0;
  for (int32_t x = PlayAreaMinX; x <= PlayAreaMaxX; ++x) {
    for (int32_t y = PlayAreaMinY; y <= PlayAreaMaxY; ++y) {
      if (SectorGrid[x][y][field] == 0) continue;
      ++count;
      if (count <= 12) cells += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  }
  return std::to_string(count) + (count > 12 ? " cells, the first:" : " cells") + cells;
}

// What the run left, one "name = value" per line.
std::vector<std::string> DumpOfGame(int32_t presents, int32_t exitCode) {
  std::vector<std::string> dump;
  auto put = [&dump](const std::string& name, const std::string& value) {
    dump.push_back(name + " = " + value);
  };
  auto num = [&put](const std::string& name, int32_t value) { put(name, std::to_string(value)); };
  num("presents", presents);
  num("exit code", exitCode);
  num("ShipClass", ShipClass);
  num("WeaponsLevel", WeaponsLevel);
  num("DefencesLevel", DefencesLevel);
  num("CrewLevel", CrewLevel);
  num("CargoLevel", CargoLevel);
  num("ShipCredits", ShipCredits);
  num("BankedCredits", BankedCredits);
  num("TotalCredits", TotalCredits);
  num("SpecialWeapons", SpecialWeapons);
  num("PositionX", PositionX);
  num("PositionY", PositionY);
  num("PlayerX", PlayerX);
  num("PlayerY", PlayerY);
  num("ShownSectorNumber", ShownSectorNumber);
  num("CurrentSystem", CurrentSystem);
  num("TurnCountdown", TurnCountdown);
  num("MissionSector", MissionSector);
  num("MissionSystem", MissionSystem);
  num("MissionFee", MissionFee);
  num("CombatMode", CombatMode);
  num("HunterAlert", HunterAlert);
  num("HunterCount", HunterCount);
  num("Plunder", Plunder);
  num("ShopMenu", ShopMenu);
  num("JustArrived", JustArrived);
  put("MessageLine1", "\"" + MessageLine1 + "\"");
  put("MessageLine2", "\"" + MessageLine2 + "\"");
  const int32_t* here = SectorGrid[PositionX + PlayerOffsetX][PositionY + PlayerOffsetY];
  std::string cell;
  for (int32_t field = 0; field <= 13; ++field) cell += (field ? " " : "") + std::to_string(here[field]);
  put("player's cell fields 0..13", cell);
  put("live traded", CellsWith(TradedFlag));
  put("live wrecks", CellsWith(WreckPresent));
  put("live charted", CellsWith(Mapped));
  put("live grid hash", Hex(GridHash(SectorGrid)));
  for (int32_t system = 1; system <= 50; ++system) {
    put("store " + std::to_string(system) + " hash", Hex(GridHash(SystemGridStore[system])));
  }
  // Any draw more or less on the way moves the generator.
  num("next draw from 1 to 1000000", RandomInt(1, 1000000));
  return dump;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// The lines of `got` whose name is missing from `want` or has another value
// there, and the other way round.
std::string Differences(const std::vector<std::string>& want, const std::vector<std::string>& got) {
  auto byName = [](const std::vector<std::string>& lines) {
    std::map<std::string, std::string> values;
    for (const std::string& line : lines) {
      const size_t split = line.find(" = ");
      values[line.substr(0, split)] = split == std::string::npos ? "" : line.substr(split + 3);
    }
    return values;
  };
  const auto wanted = byName(want);
  const auto found = byName(got);
  std::string report;
  for (const auto& [name, value] : wanted) {
    const auto other = found.find(name);
    if (other == found.end()) {
      report += "  " + name + ": recorded " + value + ", not dumped now\n";
    } else if (other->second != value) {
      report += "  " + name + ": recorded " + value + ", now " + other->second + "\n";
    }
  }
  for (const auto& [name, value] : found) {
    if (wanted.count(name) == 0) report += "  " + name + ": not recorded, now " + value + "\n";
  }
  return report;
}

class ReplayTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ReplayTest, EndsInTheRecordedState) {
  const std::string name = GetParam();
  RecordedRun run;
  std::string error;
  ASSERT_TRUE(ReadRun(kRunsFolder + name + ".run", run, error)) << error;

  script::Install();
  script::SetRandomLogging(false);
  SetProgramFolder(STARPARDON_BUILD_DIR);
  ResetGameState();
  script::SetClock(run.clock);
  script::SetPointer(run.pointerX, run.pointerY);
  LoadCockpitPictures();
  ASSERT_TRUE(CreateArcadeScene());
  script::ScheduleKey(run.titleFrames, KeyEnter);
  RunTitleScreen();
  ASSERT_TRUE(StartNewGame());
  // The save file of a run goes into a folder of its own.
  ScratchFolder saves;
  SetProgramFolder(saves.path());
  for (const RecordedKey& hit : run.keys) script::ScheduleKey(hit.present, hit.key);

  int32_t exitCode = -1;
  try {
    MainLoop();
  } catch (const script::ProgramEnded& ended) {
    exitCode = ended.exitCode;
  } catch (const script::PresentCapReached&) {
    ADD_FAILURE() << "the run did not end: its last key should be Escape";
  }
  SetProgramFolder(STARPARDON_BUILD_DIR);
  const std::vector<std::string> dump = DumpOfGame(script::PresentCount(), exitCode);

  const std::string dumpPath = kRunsFolder + name + ".txt";
  if (std::getenv("STARPARDON_RECORD_REPLAYS") != nullptr) {
    std::ofstream out(dumpPath, std::ios::trunc);
    for (const std::string& line : dump) out << line << "\n";
    ASSERT_TRUE(out.good()) << "cannot write " << dumpPath;
    GTEST_SKIP() << "recorded " << dumpPath;
  }
  const std::vector<std::string> recorded = ReadLines(dumpPath);
  ASSERT_FALSE(recorded.empty()) << "no recorded dump at " << dumpPath;
  const std::string differences = Differences(recorded, dump);
  EXPECT_TRUE(differences.empty()) << "the run " << name << " ended elsewhere than recorded:\n"
                                   << differences;
}

INSTANTIATE_TEST_SUITE_P(Runs, ReplayTest,
                         ::testing::Values("travel_and_trade", "shop", "hyperjump", "save_and_load",
                                           "ship_fight", "fly_combat", "pirates_and_police_fight"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return info.param; });

}  // namespace
