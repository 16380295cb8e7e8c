// Helpers for the save-file tests: the file's layout spelled out on its own
// (so a test checks the writer against it rather than against itself), file
// bytes, and a state that looks like a game that has been played.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/state/game_state.h"
#include "support/game_fixture.h"

namespace savetest {

constexpr int32_t KeyS = 83;
constexpr int32_t KeyL = 76;

// A game whose files live in a scratch folder of its own, empty at every
// SetUp: a case that starts again finds no file of its last round.
class SaveFolderTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_FALSE(scratch_.path().empty());
    EmptyScratchFolder();
    SetProgramFolder(scratch_.path());
  }
  // Takes away everything in the scratch folder, for a case that starts
  // again within one test as well.
  void EmptyScratchFolder() const {
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(scratch_.path())) {
      std::error_code failed;
      std::filesystem::remove_all(entry.path(), failed);
      ASSERT_FALSE(failed) << entry.path() << ": " << failed.message();
    }
  }
  std::string SavePath() const { return scratch_.path() + "/save.dat"; }

  ScratchFolder scratch_;
};

constexpr int64_t kFileBytes = 12'595'404;
constexpr size_t kFileValues = 3'148'851;
constexpr size_t kShipIndex = 3'148'740;
constexpr size_t kSinglesIndex = 3'148'841;

// Integer index of value [x][y][f] of grid block b (0 live, k store slot k).
constexpr size_t GridIndex(int32_t b, int32_t x, int32_t y, int32_t f) {
  return 61'740u * static_cast<size_t>(b) + 490u * static_cast<size_t>(x) + 14u * static_cast<size_t>(y) +
         static_cast<size_t>(f);
}

// The ten single values, in file order.
enum Single : size_t {
  kShipCredits,
  kBankedCredits,
  kPositionX,
  kPositionY,
  kMissionSector,
  kCurrentSystem,
  kPlayerX,
  kPlayerY,
  kShownSectorNumber,
  kTurnCountdown,
};
constexpr size_t SingleIndex(Single s) { return kSinglesIndex + s; }

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Little-endian, two's complement, whatever the machine.
inline int32_t IntAt(const std::vector<uint8_t>& bytes, size_t index) {
  const size_t at = index * 4;
  const uint32_t bits = static_cast<uint32_t>(bytes.at(at)) | static_cast<uint32_t>(bytes.at(at + 1)) << 8 |
                        static_cast<uint32_t>(bytes.at(at + 2)) << 16 |
                        static_cast<uint32_t>(bytes.at(at + 3)) << 24;
  return static_cast<int32_t>(bits);
}

inline void PutInt(std::vector<uint8_t>& bytes, size_t index, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < 4; ++i) bytes.at(index * 4 + i) = static_cast<uint8_t>(bits >> (8 * i));
}

// Everything a save carries, gathered by name in file order.
inline std::vector<int32_t> SavedValues() {
  std::vector<int32_t> values(kFileValues);
  int32_t* next = values.data();
  for (int32_t b = 0; b <= 50; ++b) {
    GridCells* grid = b == 0 ? SectorGrid : SystemGridStore[b];
    for (int32_t x = 0; x <= 125; ++x) {
      for (int32_t y = 0; y <= 34; ++y) {
        for (int32_t f = 0; f <= 13; ++f) *next++ = grid[x][y][f];
      }
    }
  }
  for (int32_t slot = 0; slot <= 100; ++slot) *next++ = ShipStats[slot];
  for (int32_t value : {ShipCredits, BankedCredits, PositionX, PositionY, MissionSector, CurrentSystem,
                        PlayerX, PlayerY, ShownSectorNumber, TurnCountdown}) {
    *next++ = value;
  }
  return values;
}

// The file's integers, little-endian whatever the machine.
inline std::vector<int32_t> ValuesOf(const std::vector<uint8_t>& bytes) {
  std::vector<int32_t> values(std::min(bytes.size() / 4, kFileValues));
  const uint8_t* at = bytes.data();
  for (int32_t& value : values) {
    value = static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                                 static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
    at += 4;
  }
  return values;
}

// After generation: the traces a played game leaves (a destroyed base, a
// trade, a wreck, a bought map, a jump to system 7 at the far corner of the
// play area, a lost fight, money spent) and values only a loaded file could
// have brought (cells outside the play area, fields without meaning,
// ShipStats slots without meaning).
inline void LeavePlayedTraces() {
  SectorGrid[40][30][BaseKind] = OuterSpace;
  SectorGrid[40][30][BaseStrength] = 0;
  SectorGrid[41][30][TradedFlag] = 1;
  SectorGrid[42][31][WreckPresent] = 1;
  SystemGridStore[7][60][33][Mapped] = 1;
  SystemGridStore[50][125][34][TradedFlag] = 1;
  SectorGrid[25][34][HyperjumpLink] = 49;
  SectorGrid[3][4][0] = -77;
  SectorGrid[30][29][13] = 1313;
  SystemGridStore[50][125][34][11] = -1;
  SystemGridStore[12][0][0][10] = 2'000'000'000;
  ShipStats[0] = -5;
  ShipStats[100] = 100;
  ShipStats[1] = 6;
  ShipStats[2] = 0;
  ShipStats[3] = 6;
  ShipStats[4] = 3;
  ShipStats[5] = 4;
  ShipCredits = 123'456;
  BankedCredits = 7;
  PositionX = -5;
  PositionY = 5;
  PlayerX = 25;
  PlayerY = 34;
  MissionSector = 812;
  CurrentSystem = 7;
  ShownSectorNumber = SectorGrid[25][34][SectorNumber];
  TurnCountdown = -3;
}

}  // namespace savetest
