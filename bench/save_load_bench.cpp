// What a player waits for when pressing S, L or J: a full save written to
// disk, a full load checked and taken in, one hyperjump with its re-roll.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <string>

#include "game/hyperjump/hyperjump.h"
#include "game/savegame/savegame.h"
#include "game/startup/startup.h"
#include "game/state/galaxy.h"
#include "game/state/game_state.h"
#include "platform/platform.h"
#include "platform/script_backend.h"

namespace {

constexpr int32_t KeyS = 83;
constexpr int32_t KeyL = 76;
constexpr int32_t KeyJ = 74;

// A generated galaxy under the script platform, its files in a scratch
// folder of its own.
class GalaxyInScratch {
 public:
  GalaxyInScratch() {
    script::Install();
    script::SetDrawCapture(false);
    script::SetRandomLogging(false);
    script::SetPresentCap(INT_MAX);
    std::string pattern = (std::filesystem::temp_directory_path() / "starpardon-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    SetProgramFolder(folder_);
    ResetGameState();
    if (SectorGrid == nullptr) CreateGrids();
    ShipStats[1] = 2;
    ShipStats[2] = 2;
    ShipStats[3] = 2;
    ShipStats[4] = 1;
    ShipStats[5] = 1;
    PlayerX = PositionX + 30;
    PlayerY = PositionY + 29;
    SetRandomSeed(4242);
    GenerateSystems();
  }
  ~GalaxyInScratch() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    SetProgramFolder(STARPARDON_BUILD_DIR);
  }
  bool ready() const { return !folder_.empty() && SectorGrid != nullptr; }

 private:
  std::string folder_;
};

void BM_SaveGame(benchmark::State& state) {
  GalaxyInScratch galaxy;
  if (!galaxy.ready()) return state.SkipWithError("no scratch folder or grids");
  for (auto _ : state) {
    script::HitKey(KeyS);
    SaveGame();
    if (MessageLine1 != "GAME SAVED") return state.SkipWithError(MessageLine2.c_str());
  }
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
  GalaxyInScratch galaxy;
  if (!galaxy.ready()) return state.SkipWithError("no scratch folder or grids");
  script::HitKey(KeyS);
  SaveGame();
  for (auto _ : state) {
    script::HitKey(KeyL);
    LoadGame();
    if (MessageLine1 != "GAME LOADED") return state.SkipWithError(MessageLine2.c_str());
  }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

void BM_Hyperjump(benchmark::State& state) {
  GalaxyInScratch galaxy;
  if (!galaxy.ready()) return state.SkipWithError("no scratch folder or grids");
  // Systems 1 and 2 linked both ways at the start sector, so every J jumps.
  SectorGrid[PlayerX][PlayerY][HyperjumpLink] = 2;
  SystemGridStore[2][PlayerX][PlayerY][HyperjumpLink] = 1;
  for (auto _ : state) {
    script::HitKey(KeyJ);
    Hyperjump();
  }
  if (MessageLine1.rfind("HYPERJUMPED", 0) != 0) state.SkipWithError("no jump");
}
BENCHMARK(BM_Hyperjump)->Unit(benchmark::kMicrosecond);

}  // namespace
