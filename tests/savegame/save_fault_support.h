// What the tests of failing saves and loads share: a game in a scratch folder
// of its own with S and L pressed behind a pending key, the file calls of the
// machine written down with one made to fail, and a copy of the memory a load
// could write.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/savegame/savegame.h"
#include "game/state/game_state.h"
#include "platform/file_calls.h"
#include "savegame/save_files.h"
#include "support/game_fixture.h"

namespace savetest {

// The names in a folder, in order.
inline std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class SaveFaultsTest : public SaveFolderTest {
 protected:
  std::vector<std::string> FolderEntries() const { return EntriesOf(scratch_.path()); }
  // Saves with a key still pending behind S, which the command must drop
  // whatever the outcome.
  void PressSave() {
    script::HitKey(KeyS);
    script::HitKey(KeyL);
    SaveGame();
    EXPECT_EQ(TakeKeyHits(KeyL), 0);
  }
  void PressLoad() {
    script::HitKey(KeyL);
    script::HitKey(KeyS);
    LoadGame();
    EXPECT_EQ(TakeKeyHits(KeyS), 0);
  }
};

// The file calls of the machine, with each one written down as it is made
// ("fsync save.tmp") and one call made to fail as a dying disk would: the
// how-manieth of its name, with an errno. Syncs are written down, not made:
// what the tests watch is the order and the answers, and a real sync of a
// 12.6 MB save costs a tenth of a second.
namespace journal {

inline std::vector<std::string> calls;
inline std::map<int, std::string> names;
inline std::string folder;       // shown as "<folder>"
inline std::string failingCall;  // e.g. "fsync save.tmp"
inline int failingError = EIO;
inline int failingTurn = 1;  // the first such call, the second, ...
inline int seen = 0;         // calls of the failing name so far
inline int failed = 0;       // failures handed out
inline platform_internal::FileCalls real;

inline std::string Name(const std::string& path) {
  if (path == folder) return "<folder>";
  return path.substr(path.rfind('/') + 1);
}
inline std::string NameOf(int descriptor) { return names.count(descriptor) ? names[descriptor] : "?"; }
// Consecutive writes to one file are one entry. True when this call fails.
inline bool Note(const std::string& call) {
  if (calls.empty() || calls.back() != call || call.rfind("write ", 0) != 0) calls.push_back(call);
  if (call != failingCall || ++seen != failingTurn) return false;
  ++failed;
  errno = failingError;
  return true;
}

inline int Open(const char* path, int flags, mode_t mode) {
  if (Note("open " + Name(path))) return -1;
  const int descriptor = real.open(path, flags, mode);
  if (descriptor >= 0) names[descriptor] = Name(path);
  return descriptor;
}
inline ssize_t Read(int descriptor, void* bytes, size_t count) {
  if (Note("read " + NameOf(descriptor))) return -1;
  return real.read(descriptor, bytes, count);
}
inline ssize_t Write(int descriptor, const void* bytes, size_t count) {
  if (Note("write " + NameOf(descriptor))) return -1;
  return real.write(descriptor, bytes, count);
}
inline int Fsync(int descriptor) { return Note("fsync " + NameOf(descriptor)) ? -1 : 0; }
// A close that fails has let the descriptor go all the same, as Linux does.
inline int Close(int descriptor) {
  const bool fails = Note("close " + NameOf(descriptor));
  names.erase(descriptor);
  const int closed = real.close(descriptor);
  if (!fails) return closed;
  errno = failingError;
  return -1;
}
inline int Rename(const char* from, const char* to) {
  if (Note("rename " + Name(from) + " " + Name(to))) return -1;
  return real.rename(from, to);
}
inline int Unlink(const char* path) {
  if (Note("unlink " + Name(path))) return -1;
  return real.unlink(path);
}
inline int Flock(int descriptor, int operation) {
  if (Note("flock " + NameOf(descriptor))) return -1;
  return real.flock(descriptor, operation);
}

class Installed {
 public:
  explicit Installed(const std::string& scratch, std::string fail = "", int error = EIO, int turn = 1) {
    real = platform_internal::SystemFileCalls();
    calls.clear();
    names.clear();
    folder = scratch;
    failingCall = std::move(fail);
    failingError = error;
    failingTurn = turn;
    seen = 0;
    failed = 0;
    platform_internal::UseFileCalls({Open, Read, Write, Fsync, Close, Rename, Unlink, Flock});
  }
  ~Installed() { platform_internal::UseFileCalls(platform_internal::SystemFileCalls()); }
};

}  // namespace journal

// The memory a load could write: the live grid and stores 1..50 whole, the
// ship record and the ten single values. The copy is kept from test to test,
// as fresh memory of this size is slow to come by.
class StateSnapshot {
 public:
  void Take() {
    // Not cleared first: the copies fill it, and clearing 58 MB one value at
    // a time is most of the cost in a debug build.
    if (!raw_) raw_.reset(new int32_t[kGridsInts + 101 + 10]);
    std::memcpy(raw_.get(), &SectorGrid[0][0][0], kGridInts * sizeof(int32_t));
    std::memcpy(raw_.get() + kGridInts, &SystemGridStore[1][0][0][0], 50 * kGridInts * sizeof(int32_t));
    std::memcpy(raw_.get() + kGridsInts, ShipStats, sizeof ShipStats);
    Singles(raw_.get() + kGridsInts + 101);
  }
  bool Unchanged() const {
    int32_t singles[10];
    Singles(singles);
    return std::memcmp(raw_.get(), &SectorGrid[0][0][0], kGridInts * sizeof(int32_t)) == 0 &&
           std::memcmp(raw_.get() + kGridInts, &SystemGridStore[1][0][0][0],
                       50 * kGridInts * sizeof(int32_t)) == 0 &&
           std::memcmp(raw_.get() + kGridsInts, ShipStats, sizeof ShipStats) == 0 &&
           std::memcmp(raw_.get() + kGridsInts + 101, singles, sizeof singles) == 0;
  }

 private:
  static constexpr size_t kGridInts = static_cast<size_t>(GridX) * GridY * GridFields;
  static constexpr size_t kGridsInts = 51 * kGridInts;
  static void Singles(int32_t* out) {
    for (int32_t value : {ShipCredits, BankedCredits, PositionX, PositionY, MissionSector, CurrentSystem,
                          PlayerX, PlayerY, ShownSectorNumber, TurnCountdown}) {
      *out++ = value;
    }
  }
  std::unique_ptr<int32_t[]> raw_;
};

}  // namespace savetest
