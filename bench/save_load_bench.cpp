// What a player waits for when pressing S, L or J: the first save of a run
// (durable: written, synced, renamed, folder synced), the first load of a
// run from a file not in the page cache, one hyperjump with its re-roll.
//
// A save or load is cold the first time a player meets it: its buffers are
// not yet allocated and the file is on the disk, not in memory. Each such
// iteration therefore runs in a child process forked from the generated
// galaxy, which times itself and reports back.
//
// The save is measured against a yardstick, side by side in the same folder
// on the same disk: the same number of bytes written with plain writes,
// synced, renamed over the previous file and the folder synced. What the
// game adds on top is its own work.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "game/hyperjump/hyperjump.h"
#include "game/savegame/save_file.h"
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
// folder beside the program, on the disk the player's saves go to.
class GalaxyInScratch {
 public:
  GalaxyInScratch() {
    script::Install();
    script::SetDrawCapture(false);
    script::SetRandomLogging(false);
    script::SetPresentCap(INT_MAX);
    std::string pattern = std::string(STARPARDON_BUILD_DIR) + "/bench-saves-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    SetProgramFolder(folder_);
    ResetGameState();
    if (SectorGrid == nullptr) CreateGrids();
    ShipStats[1] = 2;
    ShipStats[2] = 2;
    ShipStats[3] = 2;
    ShipStats[4] = 1;
    ShipStats[5] = 1;
    LocatePlayerCell();
    SetRandomSeed(4242);
    GenerateSystems();
  }
  ~GalaxyInScratch() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    SetProgramFolder(STARPARDON_BUILD_DIR);
  }
  bool ready() const { return !folder_.empty() && SectorGrid != nullptr; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

// One galaxy for every benchmark here: generating it is not what they
// measure.
GalaxyInScratch& Galaxy() {
  static GalaxyInScratch galaxy;
  return galaxy;
}

using Clock = std::chrono::steady_clock;

// Runs `work` in a child process and gives the seconds it took there, or a
// negative number when it failed. The child shares the galaxy's memory as
// it stands but none of the buffers a first save or load would allocate.
template <typename Work>
double SecondsInChild(Work work, void (*prepare)() = nullptr) {
  int channel[2];
  if (pipe(channel) != 0) return -1;
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    close(channel[0]);
    if (prepare != nullptr) prepare();
    const Clock::time_point start = Clock::now();
    const bool done = work();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!done) seconds = -1;
    (void)!write(channel[1], &seconds, sizeof seconds);
    _exit(0);
  }
  close(channel[1]);
  double seconds = -1;
  if (read(channel[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return seconds;
}

bool SaveOnce() {
  script::HitKey(KeyS);
  SaveGame();
  return MessageLine1 == "GAME SAVED";
}

// A child shares the galaxy's memory with its parent until it writes
// there, and the copies the system then makes on every page are no part of
// a load in a running game. The child takes its own copy of what a load
// writes before the clock starts.
void OwnTheGridsALoadWrites() {
  constexpr size_t kPage = 4096;
  auto own = [](void* begin, size_t bytes) {
    auto* bytesAt = static_cast<volatile unsigned char*>(begin);
    for (size_t at = 0; at < bytes; at += kPage) bytesAt[at] = bytesAt[at];
  };
  own(SectorGrid, sizeof(Grid));
  own(SystemGridStore[1], SavedStoreSlots * sizeof(Grid));
}

bool LoadOnce() {
  script::HitKey(KeyL);
  LoadGame();
  return MessageLine1 == "GAME LOADED";
}

// The yardstick: a save's bytes, written plainly in pieces the size of the
// file layer's buffer, synced, renamed over the last such file, folder
// synced.
bool PlainDurableWrite(const std::string& folder, const char* temporaryName, const char* targetName) {
  const std::string temporary = folder + "/" + temporaryName;
  const std::string target = folder + "/" + targetName;
  std::vector<unsigned char> chunk(1 << 16, 0x5A);
  const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) return false;
  int64_t left = SaveFileBytes;
  while (left > 0) {
    const size_t piece = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(chunk.size())));
    const ssize_t put = write(file, chunk.data(), piece);
    if (put <= 0) {
      close(file);
      return false;
    }
    left -= put;
  }
  const bool synced = fsync(file) == 0;
  if (close(file) != 0 || !synced) return false;
  if (rename(temporary.c_str(), target.c_str()) != 0) return false;
  const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return false;
  const bool folderSynced = fsync(directory) == 0;
  close(directory);
  return folderSynced;
}

bool Yardstick() { return PlainDurableWrite(Galaxy().folder(), "yardstick.tmp", "yardstick.dat"); }

// Reads a file with plain reads, as fast as the disk gives it.
bool PlainRead(const std::string& path) {
  std::vector<unsigned char> chunk(1 << 16);
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  ssize_t got = 0;
  int64_t total = 0;
  while ((got = read(file, chunk.data(), chunk.size())) > 0) total += got;
  close(file);
  return got == 0 && total == SaveFileBytes;
}

// Drops a file's pages from the page cache, as after a reboot; its data are
// synced, so nothing is lost.
void EvictFromCache(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return;
  fdatasync(file);
  posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
  close(file);
}

// The disk is shared with whatever else the machine does, so each figure
// is the median of many single cold runs.
void ColdRuns(benchmark::internal::Benchmark* benchmark) {
  benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(11);
  benchmark->ReportAggregatesOnly(true);
}

// The first save of a run, replacing an earlier save.dat, with the
// yardstick run beside it (in turn first and second, so neither always
// meets the disk fresher). The earlier save.dat is laid down with plain
// writes: the game's own writer has never run in this process.
void BM_FirstSave(benchmark::State& state) {
  if (!Galaxy().ready()) return state.SkipWithError("no scratch folder or grids");
  if (!PlainDurableWrite(Galaxy().folder(), "save.tmp", "save.dat") || !Yardstick()) {
    return state.SkipWithError("cannot write in the scratch folder");
  }
  static bool yardstickFirst = false;
  for (auto _ : state) {
    double yardstick = yardstickFirst ? SecondsInChild(Yardstick) : 0;
    const double save = SecondsInChild(SaveOnce);
    if (!yardstickFirst) yardstick = SecondsInChild(Yardstick);
    yardstickFirst = !yardstickFirst;
    if (save < 0 || yardstick < 0) return state.SkipWithError("a save failed");
    state.SetIterationTime(save);
    state.counters["SaveYardstick_ms"] = yardstick * 1000;
    state.counters["x_SaveYardstick"] = save / yardstick;
  }
}
BENCHMARK(BM_FirstSave)->Apply(ColdRuns);

// The yardstick on its own row, for the table of figures.
void BM_SaveYardstick(benchmark::State& state) {
  if (!Galaxy().ready()) return state.SkipWithError("no scratch folder or grids");
  if (!Yardstick()) return state.SkipWithError("cannot write in the scratch folder");
  for (auto _ : state) {
    const double seconds = SecondsInChild(Yardstick);
    if (seconds < 0) return state.SkipWithError("the yardstick write failed");
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_SaveYardstick)->Apply(ColdRuns);

// The first load of a run, of a save.dat that is on the disk but not in the
// page cache; beside it, the same file read cold with plain reads.
void BM_FirstLoad(benchmark::State& state) {
  if (!Galaxy().ready()) return state.SkipWithError("no scratch folder or grids");
  if (SecondsInChild(SaveOnce) < 0) return state.SkipWithError("cannot save in the scratch folder");
  const std::string save = Galaxy().folder() + "/save.dat";
  for (auto _ : state) {
    EvictFromCache(save);
    const double seconds = SecondsInChild(LoadOnce, OwnTheGridsALoadWrites);
    EvictFromCache(save);
    const double plain = SecondsInChild([&] { return PlainRead(save); });
    if (seconds < 0 || plain < 0) return state.SkipWithError("the load failed");
    state.SetIterationTime(seconds);
    state.counters["ColdRead_ms"] = plain * 1000;
  }
}
BENCHMARK(BM_FirstLoad)->Apply(ColdRuns);

void BM_Hyperjump(benchmark::State& state) {
  if (!Galaxy().ready()) return state.SkipWithError("no scratch folder or grids");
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
