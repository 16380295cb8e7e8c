// A file that cannot be loaded, from the disk or from memory: the running
// game stays as it was and the player is told why; a file at the edges of
// what is taken in loads and plays on.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/savegame/save_file.h"
#include "game/savegame/savegame.h"
#include "savegame/save_fault_support.h"
#include "savegame/save_files.h"
#include "support/game_fixture.h"
#include "support/odd_files.h"

namespace {

using namespace savetest;
namespace fs = std::filesystem;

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

// A save.dat link that leads nowhere is told as S tells it, whether its
// links go round or name nothing; only a save.dat that is not there at all
// is no saved game.
TEST_F(RefusedLoadTest, LinksThatLeadNowhereAreToldAsLinksToNothing) {
  struct Case {
    const char* name;
    // Puts things in place, given the game's folder and one elsewhere.
    void (*place)(const std::string& game, const std::string& elsewhere);
    const char* why;
  };
  const Case cases[] = {
      {"save.dat links that go round",
       [](const std::string& game, const std::string&) {
         fs::create_symlink("round.lnk", game + "/save.dat");
         fs::create_symlink("save.dat", game + "/round.lnk");
       },
       "save.dat is a link to nothing"},
      {"save.dat a link to itself",
       [](const std::string& game, const std::string&) {
         fs::create_symlink("save.dat", game + "/save.dat");
       },
       "save.dat is a link to nothing"},
      {"save.dat a link through a folder link that goes round",
       [](const std::string& game, const std::string&) {
         fs::create_symlink("round/kept.dat", game + "/save.dat");
         fs::create_symlink("round", game + "/round");
       },
       "save.dat is a link to nothing"},
      {"save.dat a link to nothing",
       [](const std::string& game, const std::string& elsewhere) {
         fs::create_symlink(elsewhere + "/none.dat", game + "/save.dat");
       },
       "save.dat is a link to nothing"},
      {"save.dat a link into a folder that is not there",
       [](const std::string& game, const std::string& elsewhere) {
         fs::create_symlink(elsewhere + "/gone/kept.dat", game + "/save.dat");
       },
       "save.dat is a link to nothing"},
      {"save.dat a link through a file as if it were a folder",
       [](const std::string& game, const std::string& elsewhere) {
         WriteBytes(elsewhere + "/letter.txt", {1, 2, 3});
         fs::create_symlink(elsewhere + "/letter.txt/kept.dat", game + "/save.dat");
       },
       "save.dat is a link to nothing"},
      {"save.dat a link to a link to nothing",
       [](const std::string& game, const std::string& elsewhere) {
         fs::create_symlink("kept.lnk", game + "/save.dat");
         fs::create_symlink(elsewhere + "/none.dat", game + "/kept.lnk");
       },
       "save.dat is a link to nothing"},
      {"no save.dat, a link to nothing beside it",
       [](const std::string& game, const std::string& elsewhere) {
         fs::create_symlink(elsewhere + "/none.dat", game + "/kept.lnk");
       },
       "no saved game found"},
      {"no save.dat", [](const std::string&, const std::string&) {}, "no saved game found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder elsewhere;
    EmptyScratchFolder();
    c.place(scratch_.path(), elsewhere.path());
    ExpectRefused(c.why);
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
