// A save that cannot be written and a file that cannot be loaded: the old
// save stays, the running game stays, the player is told why, the game goes
// on.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/savegame/save_file.h"
#include "game/savegame/savegame.h"
#include "platform/file_calls.h"
#include "savegame/save_files.h"
#include "support/game_fixture.h"
#include "support/odd_files.h"

namespace {

using namespace savetest;
namespace fs = std::filesystem;

class SaveFaultsTest : public SaveFolderTest {
 protected:
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch_.path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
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

// ---- Saving ------------------------------------------------------------------

TEST_F(SaveFaultsTest, SavePathThatIsAFolderIsNotSaved) {
  fs::create_directory(SavePath());
  PressSave();
  EXPECT_EQ(MessageLine1, "GAME NOT SAVED");
  EXPECT_EQ(MessageLine2, "save.dat is not a file");
  EXPECT_TRUE(fs::is_directory(SavePath()));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
}

TEST_F(SaveFaultsTest, MissingProgramFolderIsNotSaved) {
  SetProgramFolder(scratch_.path() + "/gone");
  PressSave();
  EXPECT_EQ(MessageLine1, "GAME NOT SAVED");
  EXPECT_EQ(MessageLine2, "cannot write save.tmp: no such file or directory");
  EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(SaveFaultsTest, WriteThatFailsHalfWayKeepsTheOldSave) {
  // The new save is written under a temporary name; make every write there
  // fail with a full disk, as root too.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::vector<uint8_t> old(kFileBytes, 0x5A);
  WriteBytes(SavePath(), old);
  fs::create_symlink("/dev/full", scratch_.path() + "/save.tmp");

  PressSave();
  EXPECT_EQ(MessageLine1, "GAME NOT SAVED");
  EXPECT_EQ(MessageLine2, "cannot write save.tmp: no space left on device");
  EXPECT_TRUE(ReadBytes(SavePath()) == old);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});

  // Once the disk has room again the next S saves.
  fs::remove(scratch_.path() + "/save.tmp");
  PressSave();
  EXPECT_EQ(MessageLine1, "GAME SAVED");
  EXPECT_TRUE(ValuesOf(ReadBytes(SavePath())) == SavedValues());
}

TEST_F(SaveFaultsTest, ReadOnlyFolderKeepsTheOldSave) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const std::vector<uint8_t> old(100, 0x5A);
  WriteBytes(SavePath(), old);
  fs::permissions(scratch_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  PressSave();
  fs::permissions(scratch_.path(), fs::perms::owner_all);
  EXPECT_EQ(MessageLine1, "GAME NOT SAVED");
  EXPECT_EQ(MessageLine2, "cannot write save.tmp: permission denied");
  EXPECT_TRUE(ReadBytes(SavePath()) == old);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
}

// A folder, a named pipe or a device under either name the save uses: the
// save is refused at once, naming the odd thing, which stays as it was, and
// so does an old save.
TEST_F(SaveFaultsTest, OddThingsUnderTheSaveNamesAreRefusedAtOnce) {
  const std::vector<uint8_t> old(100, 0x5A);
  struct Name {
    const char* name;
    const char* why;
  };
  for (const auto& [name, why] :
       {Name{"save.dat", "save.dat is not a file"}, Name{"save.tmp", "save.tmp is not a file"}}) {
    for (const oddfile::Case& odd : oddfile::kCases) {
      SCOPED_TRACE(std::string(odd.name) + " as " + name);
      const std::string path = scratch_.path() + "/" + name;
      ASSERT_TRUE(oddfile::Place(odd.kind, path));
      if (std::string(name) == "save.tmp") WriteBytes(SavePath(), old);
      const fs::file_type kind = fs::symlink_status(path).type();
      {
        oddfile::HangGuard guard;
        PressSave();
      }
      EXPECT_EQ(MessageLine1, "GAME NOT SAVED");
      EXPECT_EQ(MessageLine2, why);
      if (std::string(name) == "save.tmp") {
        EXPECT_TRUE(ReadBytes(SavePath()) == old);
        // The device stood in for the new file; it is taken away with it.
        if (odd.kind != oddfile::Kind::Device) {
          EXPECT_EQ(fs::symlink_status(path).type(), kind);
        }
      } else {
        EXPECT_EQ(fs::symlink_status(path).type(), kind);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
      }
      fs::remove_all(path);
      fs::remove_all(SavePath());
    }
  }
}

// ---- The order of writes, syncs and the rename -------------------------------

// The file calls of the machine, with each one written down as it is made
// ("fsync save.tmp") and one kind of call made to fail on one file as a
// dying disk would.
namespace journal {

std::vector<std::string> calls;
std::map<int, std::string> names;
std::string folder;       // shown as "<folder>"
std::string failingCall;  // e.g. "fsync save.tmp"
platform_internal::FileCalls real;

std::string Name(const std::string& path) {
  if (path == folder) return "<folder>";
  return path.substr(path.rfind('/') + 1);
}
std::string NameOf(int descriptor) { return names.count(descriptor) ? names[descriptor] : "?"; }
// Consecutive writes to one file are one entry.
bool Note(const std::string& call) {
  if (calls.empty() || calls.back() != call || call.rfind("write ", 0) != 0) calls.push_back(call);
  if (call != failingCall) return false;
  errno = EIO;
  return true;
}

int Open(const char* path, int flags, mode_t mode) {
  const int descriptor = real.open(path, flags, mode);
  if (descriptor >= 0) names[descriptor] = Name(path);
  Note("open " + Name(path));
  return descriptor;
}
ssize_t Read(int descriptor, void* bytes, size_t count) {
  if (Note("read " + NameOf(descriptor))) return -1;
  return real.read(descriptor, bytes, count);
}
ssize_t Write(int descriptor, const void* bytes, size_t count) {
  if (Note("write " + NameOf(descriptor))) return -1;
  return real.write(descriptor, bytes, count);
}
int Fsync(int descriptor) {
  if (Note("fsync " + NameOf(descriptor))) return -1;
  return real.fsync(descriptor);
}
int Close(int descriptor) {
  Note("close " + NameOf(descriptor));
  names.erase(descriptor);
  return real.close(descriptor);
}
int Rename(const char* from, const char* to) {
  if (Note("rename " + Name(from) + " " + Name(to))) return -1;
  return real.rename(from, to);
}

class Installed {
 public:
  explicit Installed(const std::string& scratch, std::string fail = "") {
    real = platform_internal::SystemFileCalls();
    calls.clear();
    names.clear();
    folder = scratch;
    failingCall = std::move(fail);
    platform_internal::UseFileCalls({Open, Read, Write, Fsync, Close, Rename});
  }
  ~Installed() { platform_internal::UseFileCalls(platform_internal::SystemFileCalls()); }
};

}  // namespace journal

TEST_F(SaveFaultsTest, SaveIsSyncedBeforeTheRenameAndTheFolderAfterIt) {
  WriteBytes(SavePath(), std::vector<uint8_t>(100, 0x5A));
  {
    journal::Installed watching(scratch_.path());
    PressSave();
  }
  EXPECT_EQ(MessageLine1, "GAME SAVED");
  const std::vector<std::string> expected = {
      "open save.tmp", "write save.tmp", "fsync save.tmp", "close save.tmp", "rename save.tmp save.dat",
      "open <folder>", "fsync <folder>", "close <folder>",
  };
  EXPECT_EQ(journal::calls, expected);
  EXPECT_TRUE(ValuesOf(ReadBytes(SavePath())) == SavedValues());
}

// A sync that fails is a save that failed: the old save stays, the player is
// told, nothing is left behind. A folder that cannot be synced may lose the
// new name in a power cut, so that save is not called done either.
TEST_F(SaveFaultsTest, FailedSyncIsAFailedSave) {
  const std::vector<uint8_t> old(100, 0x5A);
  for (const char* failing : {"fsync save.tmp", "fsync <folder>"}) {
    SCOPED_TRACE(failing);
    WriteBytes(SavePath(), old);
    {
      journal::Installed watching(scratch_.path(), failing);
      PressSave();
    }
    EXPECT_EQ(MessageLine1, "GAME NOT SAVED");
    if (std::string(failing) == "fsync save.tmp") {
      EXPECT_EQ(MessageLine2, "cannot write save.tmp: input/output error");
      EXPECT_TRUE(ReadBytes(SavePath()) == old);
    } else {
      EXPECT_EQ(MessageLine2,
                "save.dat replaced; a power cut may bring the old one back: input/output error");
    }
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
  }
}

// ---- Loading -----------------------------------------------------------------

// The memory a load could write: the live grid and stores 1..50 whole, the
// ship record and the ten single values. The copy is kept from test to test,
// as fresh memory of this size is slow to come by.
class StateSnapshot {
 public:
  void Take() {
    raw_.resize(kGridsInts + 101 + 10);
    std::memcpy(raw_.data(), &SectorGrid[0][0][0], kGridInts * sizeof(int32_t));
    std::memcpy(raw_.data() + kGridInts, &SystemGridStore[1][0][0][0], 50 * kGridInts * sizeof(int32_t));
    std::memcpy(raw_.data() + kGridsInts, ShipStats, sizeof ShipStats);
    Singles(raw_.data() + kGridsInts + 101);
  }
  bool Unchanged() const {
    int32_t singles[10];
    Singles(singles);
    return std::memcmp(raw_.data(), &SectorGrid[0][0][0], kGridInts * sizeof(int32_t)) == 0 &&
           std::memcmp(raw_.data() + kGridInts, &SystemGridStore[1][0][0][0],
                       50 * kGridInts * sizeof(int32_t)) == 0 &&
           std::memcmp(raw_.data() + kGridsInts, ShipStats, sizeof ShipStats) == 0 &&
           std::memcmp(raw_.data() + kGridsInts + 101, singles, sizeof singles) == 0;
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
  std::vector<int32_t> raw_;
};

StateSnapshot snapshot;

// Loads of a file that must be refused leave every saved value as it was.
class RefusedLoadTest : public SaveFaultsTest {
 protected:
  void SetUp() override {
    SaveFaultsTest::SetUp();
    GenerateGalaxy(31);
    script::HitKey(KeyS);
    SaveGame();
    ASSERT_EQ(MessageLine1, "GAME SAVED");
    good_ = ReadBytes(SavePath());
    ASSERT_EQ(static_cast<int64_t>(good_.size()), kFileBytes);
    // The running game differs from the file everywhere a load would write.
    GenerateGalaxy(32);
    savetest::LeavePlayedTraces();
    snapshot.Take();
  }
  void ExpectRefused(const std::string& why) {
    MessageLine1 = "before";
    PressLoad();
    EXPECT_EQ(MessageLine1, "GAME NOT LOADED");
    EXPECT_EQ(MessageLine2, why);
    EXPECT_TRUE(snapshot.Unchanged());
  }

  std::vector<uint8_t> good_;
};

TEST_F(RefusedLoadTest, MissingShortOrUnreadableFileIsRefused) {
  struct Case {
    const char* name;
    long size;  // -1: no file at all
    const char* why;
  };
  const Case cases[] = {
      {"missing", -1, "no saved game found"},
      {"empty", 0, "save.dat is damaged: too short"},
      {"three bytes", 3, "save.dat is damaged: too short"},
      {"half", kFileBytes / 2, "save.dat is damaged: too short"},
      {"one byte short", kFileBytes - 1, "save.dat is damaged: too short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(SavePath());
    if (c.size >= 0) {
      WriteBytes(SavePath(), std::vector<uint8_t>(good_.begin(), good_.begin() + c.size));
    }
    ExpectRefused(c.why);
  }
}

// A disk that fails during the read: the player is told so, not that the
// file is short.
TEST_F(RefusedLoadTest, ReadThatFailsIsRefusedWithItsReason) {
  WriteBytes(SavePath(), good_);
  journal::Installed failing(scratch_.path(), "read save.dat");
  ExpectRefused("cannot read save.dat: input/output error");
}

TEST_F(RefusedLoadTest, OddThingsAsTheSaveAreRefusedAtOnce) {
  for (const oddfile::Case& odd : oddfile::kCases) {
    SCOPED_TRACE(odd.name);
    ASSERT_TRUE(oddfile::Place(odd.kind, SavePath()));
    oddfile::HangGuard guard;
    ExpectRefused("save.dat is not a file");
  }
}

// Values the game never writes, each placed into an otherwise good file.
struct Patch {
  size_t index;
  int32_t value;
};
struct RangeCase {
  const char* name;
  std::vector<Patch> patches;
};

TEST_F(RefusedLoadTest, ValuesOutOfRangeAreRefusedWhole) {
  const RangeCase cases[] = {
      {"PositionX 96", {{SingleIndex(kPositionX), 96}, {SingleIndex(kPlayerX), 126}}},
      {"PositionX -6", {{SingleIndex(kPositionX), -6}, {SingleIndex(kPlayerX), 24}}},
      {"PositionY 6", {{SingleIndex(kPositionY), 6}, {SingleIndex(kPlayerY), 35}}},
      {"PositionY -5", {{SingleIndex(kPositionY), -5}, {SingleIndex(kPlayerY), 24}}},
      {"PositionX huge", {{SingleIndex(kPositionX), 2'147'483'647}, {SingleIndex(kPlayerX), -2'147'483'619}}},
      {"PlayerX apart", {{SingleIndex(kPlayerX), 31}}},
      {"PlayerY apart", {{SingleIndex(kPlayerY), 28}}},
      {"CurrentSystem 0", {{SingleIndex(kCurrentSystem), 0}}},
      {"CurrentSystem 100", {{SingleIndex(kCurrentSystem), 100}}},
      {"ShipClass 0", {{kShipIndex + 1, 0}}},
      {"ShipClass 7", {{kShipIndex + 1, 7}}},
      {"WeaponsLevel -1", {{kShipIndex + 2, -1}}},
      {"DefencesLevel 7", {{kShipIndex + 3, 7}}},
      {"CrewLevel -1", {{kShipIndex + 4, -1}}},
      {"CargoLevel 7", {{kShipIndex + 5, 7}}},
      {"BaseKind 6", {{GridIndex(0, 25, 25, BaseKind), 6}}},
      {"BaseKind -1 in store 50", {{GridIndex(50, 125, 34, BaseKind), -1}}},
      {"PirateCount 6", {{GridIndex(1, 70, 30, PirateCount), 6}}},
      {"PoliceCount -1", {{GridIndex(0, 30, 29, PoliceCount), -1}}},
      {"NeutralCount 6", {{GridIndex(49, 100, 33, NeutralCount), 6}}},
      {"BaseStrength 7", {{GridIndex(2, 26, 34, BaseStrength), 7}}},
      {"BaseStrength -1", {{GridIndex(0, 125, 25, BaseStrength), -1}}},
      {"TradedFlag 2", {{GridIndex(3, 50, 30, TradedFlag), 2}}},
      {"HyperjumpLink 100", {{GridIndex(0, 30, 29, HyperjumpLink), 100}}},
      {"HyperjumpLink -1", {{GridIndex(20, 40, 27, HyperjumpLink), -1}}},
      {"Mapped 2", {{GridIndex(4, 60, 31, Mapped), 2}}},
      {"WreckPresent -1", {{GridIndex(0, 88, 28, WreckPresent), -1}}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bad = good_;
    for (const Patch& patch : c.patches) PutInt(bad, patch.index, patch.value);
    WriteBytes(SavePath(), bad);
    ExpectRefused("save.dat is damaged: values out of range");
  }
}

TEST_F(RefusedLoadTest, EdgesOfTheRangesAndUncheckedValuesLoad) {
  std::vector<uint8_t> edge = good_;
  const Patch patches[] = {
      {SingleIndex(kPositionX), 95},
      {SingleIndex(kPlayerX), 125},
      {SingleIndex(kPositionY), -4},
      {SingleIndex(kPlayerY), 25},
      {SingleIndex(kCurrentSystem), 99},
      {SingleIndex(kTurnCountdown), -40},
      {SingleIndex(kShipCredits), -1},
      {SingleIndex(kShownSectorNumber), 123'456},
      {kShipIndex + 1, 6},
      {kShipIndex + 5, 0},
      {kShipIndex + 0, -9},
      {kShipIndex + 100, 1'000},
      {GridIndex(50, 125, 34, BaseKind), 5},
      {GridIndex(50, 125, 34, HyperjumpLink), 99},
      {GridIndex(0, 25, 25, BaseStrength), 0},
      {GridIndex(0, 25, 25, SectorNumber), -8},
      {GridIndex(0, 25, 25, 13), -13},
      {GridIndex(0, 25, 25, 0), 77},
      {GridIndex(0, 24, 25, BaseKind), 99},
      {GridIndex(7, 30, 24, PirateCount), -9},
      {GridIndex(50, 0, 0, HyperjumpLink), 5'000},
  };
  for (const Patch& patch : patches) PutInt(edge, patch.index, patch.value);
  WriteBytes(SavePath(), edge);

  PressLoad();
  EXPECT_EQ(MessageLine1, "GAME LOADED");
  EXPECT_TRUE(SavedValues() == ValuesOf(edge));
  EXPECT_EQ(CurrentSystem, 99);
  EXPECT_EQ(SystemGridStore[50][125][34][BaseKind], DockedSpacecraft);
  EXPECT_EQ(SectorGrid[24][25][BaseKind], 99);

  // And what came in goes out again unchanged.
  script::HitKey(KeyS);
  SaveGame();
  EXPECT_EQ(MessageLine1, "GAME SAVED");
  EXPECT_TRUE(ReadBytes(SavePath()) == edge);
}

// A file at the edges of what is taken in must not lead any later frame out
// of the grids: the player in the far corner of the play area, a link to the
// last store, then a jump out of a system beyond the saved ones.
TEST_F(RefusedLoadTest, EdgeFilePlaysOnThroughJumpsToTheLastStore) {
  constexpr int32_t KeyJ = 74;
  std::vector<uint8_t> edge = good_;
  const Patch patches[] = {
      {SingleIndex(kPositionX), 95},
      {SingleIndex(kPlayerX), 125},
      {SingleIndex(kPositionY), 5},
      {SingleIndex(kPlayerY), 34},
      {SingleIndex(kCurrentSystem), 50},
      {SingleIndex(kTurnCountdown), -40},
      {kShipIndex + 1, 6},
      {GridIndex(0, 125, 34, BaseKind), DockedSpacecraft},
      {GridIndex(0, 125, 34, PirateCount), 5},
      {GridIndex(0, 125, 34, BaseStrength), 0},
      {GridIndex(0, 125, 34, HyperjumpLink), 99},
      {GridIndex(0, 125, 34, Mapped), 1},
      {GridIndex(0, 125, 34, WreckPresent), 1},
  };
  for (const Patch& patch : patches) PutInt(edge, patch.index, patch.value);
  WriteBytes(SavePath(), edge);
  const int32_t arrivalKind = SystemGridStore[99][125][34][BaseKind];

  script::HitKey(KeyL);
  RunFrames(1);
  EXPECT_EQ(MessageLine1, "GAME LOADED");
  EXPECT_EQ(TurnCountdown, 50);  // re-rolled later in the frame of the load

  // From system 50 to store 99: system 50 is put away, 99 comes in.
  script::HitKey(KeyJ);
  RunFrames(2);
  EXPECT_EQ(MessageLine1, "HYPERJUMPED to System 99");
  EXPECT_EQ(CurrentSystem, 99);
  EXPECT_EQ(SystemGridStore[50][125][34][HyperjumpLink], 99);
  EXPECT_EQ(SectorGrid[125][34][BaseKind], arrivalKind);

  // System 99 has no store in the file, so leaving it moves no grid.
  SectorGrid[125][34][HyperjumpLink] = 3;
  const int32_t storedLink = SystemGridStore[99][125][34][HyperjumpLink];
  ASSERT_NE(storedLink, 3);
  script::HitKey(KeyJ);
  RunFrames(2);
  EXPECT_EQ(MessageLine1, "HYPERJUMPED to System 3");
  EXPECT_EQ(CurrentSystem, 3);
  EXPECT_EQ(SectorGrid[125][34][HyperjumpLink], 3);
  EXPECT_EQ(SystemGridStore[99][125][34][HyperjumpLink], storedLink);
}

// ---- Loading from memory -----------------------------------------------------

// The bytes of a save straight from memory, each buffer exactly as long as
// it says, so a look past its end is caught. Less than a whole save is
// refused before anything changes; a whole save or more is taken.
TEST_F(RefusedLoadTest, BytesInMemoryAreTakenOnlyFromAWholeSaveOn) {
  const size_t refused[] = {0, 3, 4, 12'595'400, 12'595'403};
  for (size_t size : refused) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> bytes(good_.begin(), good_.begin() + static_cast<std::ptrdiff_t>(size));
    std::string whyNot;
    EXPECT_FALSE(LoadSaveBytes(bytes.data(), bytes.size(), whyNot));
    EXPECT_EQ(whyNot, "save.dat is damaged: too short");
    EXPECT_TRUE(snapshot.Unchanged());
  }
  const size_t taken[] = {12'595'404, 12'595'405, 12'595'412};
  for (size_t size : taken) {
    SCOPED_TRACE(size);
    savetest::LeavePlayedTraces();
    ASSERT_FALSE(SavedValues() == ValuesOf(good_));
    std::vector<uint8_t> bytes = good_;
    bytes.resize(size, 0xEE);
    std::string whyNot;
    EXPECT_TRUE(LoadSaveBytes(bytes.data(), bytes.size(), whyNot)) << whyNot;
    EXPECT_TRUE(SavedValues() == ValuesOf(good_));
  }
}

// The file is little-endian whatever the machine: these bytes at these
// places are these numbers.
TEST_F(RefusedLoadTest, BytesInMemoryAreLittleEndian) {
  struct Placed {
    size_t offset;
    uint8_t bytes[4];
  };
  const Placed placed[] = {
      {12'595'364, {0x04, 0x03, 0x02, 0x01}},  // ShipCredits
      {12'595'368, {0xFE, 0xFF, 0xFF, 0xFF}},  // BankedCredits
      {12'595'372, {0xFB, 0xFF, 0xFF, 0xFF}},  // PositionX
      {12'595'380, {0x00, 0x00, 0x00, 0x80}},  // MissionSector
      {12'595'384, {0x63, 0x00, 0x00, 0x00}},  // CurrentSystem
      {12'595'388, {0x19, 0x00, 0x00, 0x00}},  // PlayerX
      {12'595'396, {0x80, 0x00, 0x01, 0x00}},  // ShownSectorNumber
      {12'595'400, {0xFF, 0xFF, 0xFF, 0x7F}},  // TurnCountdown
      {12'594'960, {0x01, 0x00, 0x80, 0xFF}},  // ShipStats[0]
      {12'594'964, {0x06, 0x00, 0x00, 0x00}},  // ShipClass
      {60'444, {0x78, 0x56, 0x34, 0x12}},      // live grid [30][29] SectorNumber
  };
  std::vector<uint8_t> bytes = good_;
  for (const Placed& place : placed) std::copy(place.bytes, place.bytes + 4, bytes.begin() + place.offset);
  std::string whyNot;
  ASSERT_TRUE(LoadSaveBytes(bytes.data(), bytes.size(), whyNot)) << whyNot;
  EXPECT_EQ(ShipCredits, 0x01020304);
  EXPECT_EQ(BankedCredits, -2);
  EXPECT_EQ(PositionX, -5);
  EXPECT_EQ(MissionSector, INT32_MIN);
  EXPECT_EQ(CurrentSystem, 99);
  EXPECT_EQ(PlayerX, 25);
  EXPECT_EQ(ShownSectorNumber, 65'664);
  EXPECT_EQ(TurnCountdown, INT32_MAX);
  EXPECT_EQ(ShipStats[0], -8'388'607);
  EXPECT_EQ(ShipStats[1], 6);
  EXPECT_EQ(SectorGrid[30][29][SectorNumber], 0x12345678);
}

// A value the game never writes, first or last in the order of checking,
// refuses the bytes whole: nothing is taken in before all of them are
// checked.
TEST_F(RefusedLoadTest, BytesInMemoryOutOfRangeChangeNothing) {
  const RangeCase cases[] = {
      {"CurrentSystem 100", {{SingleIndex(kCurrentSystem), 100}}},
      {"WreckPresent 2 in the last cell of store 50", {{GridIndex(50, 125, 34, WreckPresent), 2}}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bad = good_;
    for (const Patch& patch : c.patches) PutInt(bad, patch.index, patch.value);
    std::string whyNot;
    EXPECT_FALSE(LoadSaveBytes(bad.data(), bad.size(), whyNot));
    EXPECT_EQ(whyNot, "save.dat is damaged: values out of range");
    EXPECT_TRUE(snapshot.Unchanged());
  }
}

}  // namespace
