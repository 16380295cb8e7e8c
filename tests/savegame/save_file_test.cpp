// The save file's bytes and the round trip through it.
#include <filesystem>

#include "game/savegame/savegame.h"
#include "savegame/save_files.h"
#include "support/game_fixture.h"

namespace {

using namespace savetest;

// Save and Load go through the command keys: each queues its key hit, runs the command, then
// asserts the success text on line one with line two empty, so a failed command stops the test at
// once.
class SaveFileTest : public SaveFolderTest {
 protected:
  void Save() {
    script::HitKey(KeyS);
    SaveGame();
    ASSERT_EQ(MessageLine1, "GAME SAVED");
    ASSERT_EQ(MessageLine2, "");
  }
  void Load() {
    script::HitKey(KeyL);
    LoadGame();
    ASSERT_EQ(MessageLine1, "GAME LOADED");
    ASSERT_EQ(MessageLine2, "");
  }
};

TEST_F(SaveFileTest, NewGameFileHasTheFixedLayout) {
  GenerateGalaxy(11);
  ShownSectorNumber = Here()[SectorNumber];
  Save();

  const std::vector<uint8_t> bytes = ReadBytes(SavePath());
  ASSERT_EQ(static_cast<int64_t>(bytes.size()), kFileBytes);

  // The ship block: 0, 2, 2, 2, 1, 1 and 95 zeros.
  EXPECT_EQ(IntAt(bytes, 12'594'960 / 4), 0);
  // The ship block's 101 slots start at kShipIndex, 3'148'740, which is byte 12'594'960 divided by
  // four; a new game sets the first six slots and zeroes the rest.
  const int32_t ship[] = {0, 2, 2, 2, 1, 1};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(IntAt(bytes, kShipIndex + i), ship[i]) << "slot " << i;
  for (size_t i = 6; i <= 100; ++i) EXPECT_EQ(IntAt(bytes, kShipIndex + i), 0) << "slot " << i;

  // The ten singles in file order: credits, bank, position x and y, mission sector, system 1,
  // player cell 30/29, shown sector 405, countdown 50.
  const int32_t last[] = {0, StartingBank, 0, 0, 0, 1, 30, 29, 405, 50};
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(IntAt(bytes, kSinglesIndex + i), last[i]) << "single " << i;

  // The start sector's number, field 5 of cell [30][29] of the live grid.
  ASSERT_EQ(GridIndex(0, 30, 29, SectorNumber) * 4, 60'444u);
  // GridIndex(0, 30, 29, 5) is 490·30 + 14·29 + 5 = 15'111, so byte 60'444; little-endian 0x95 +
  // 0x01·256 gives 405.
  EXPECT_EQ(bytes[60'444], 0x95);
  EXPECT_EQ(bytes[60'445], 0x01);
  EXPECT_EQ(bytes[60'446], 0x00);
  EXPECT_EQ(bytes[60'447], 0x00);

  // Every value in its place: the file is the saved state in file order.
  EXPECT_TRUE(ValuesOf(bytes) == SavedValues());
}

TEST_F(SaveFileTest, NegativeValuesAreStoredInTwosComplement) {
  GenerateGalaxy(12);
  savetest::LeavePlayedTraces();
  Save();

  const std::vector<uint8_t> bytes = ReadBytes(SavePath());
  ASSERT_EQ(static_cast<int64_t>(bytes.size()), kFileBytes);
  // 12'595'372 / 4 is 3'148'843, kSinglesIndex plus 2; PositionX is -5, whose two's complement
  // bytes read FB FF FF FF low byte first.
  const size_t positionX = 12'595'372;
  EXPECT_EQ(positionX, SingleIndex(kPositionX) * 4);
  EXPECT_EQ(bytes[positionX], 0xFB);
  EXPECT_EQ(bytes[positionX + 1], 0xFF);
  EXPECT_EQ(bytes[positionX + 2], 0xFF);
  EXPECT_EQ(bytes[positionX + 3], 0xFF);
  EXPECT_EQ(IntAt(bytes, SingleIndex(kTurnCountdown)), -3);
  EXPECT_EQ(IntAt(bytes, GridIndex(0, 3, 4, 0)), -77);
  EXPECT_EQ(IntAt(bytes, GridIndex(50, 125, 34, 11)), -1);
  EXPECT_EQ(IntAt(bytes, GridIndex(12, 0, 0, 10)), 2'000'000'000);
  EXPECT_EQ(IntAt(bytes, kShipIndex), -5);
  EXPECT_TRUE(ValuesOf(bytes) == SavedValues());
}

TEST_F(SaveFileTest, SaveReplacesAnOlderFileOfAnySize) {
  GenerateGalaxy(13);
  // The old file is once shorter and once longer than a save; either way the new one must end
  // exactly at kFileBytes.
  for (size_t oldSize : {size_t{10}, size_t{kFileBytes + 999}}) {
    WriteBytes(SavePath(), std::vector<uint8_t>(oldSize, 0xAB));
    Save();
    EXPECT_EQ(static_cast<int64_t>(std::filesystem::file_size(SavePath())), kFileBytes);
    EXPECT_TRUE(ValuesOf(ReadBytes(SavePath())) == SavedValues());
  }
}

TEST_F(SaveFileTest, PlayedGameComesBackWholeAndSavesToTheSameBytes) {
  GenerateGalaxy(14);
  savetest::LeavePlayedTraces();
  Save();
  const std::vector<int32_t> saved = SavedValues();
  const std::vector<uint8_t> firstFile = ReadBytes(SavePath());

  // Play on: another galaxy over every grid, other values everywhere.
  GenerateGalaxy(15);
  ShipStats[0] = 0;
  ShipStats[1] = 2;
  ShipCredits = 0;
  BankedCredits = 99;
  PositionX = 40;
  PositionY = 0;
  PlayerX = 70;
  PlayerY = 29;
  MissionSector = 0;
  CurrentSystem = 3;
  TurnCountdown = 50;
  // Guards that the load below has something to restore.
  ASSERT_FALSE(SavedValues() == saved);

  Load();
  EXPECT_TRUE(SavedValues() == saved);
  // The values LeavePlayedTraces set for the first save, back after the load.
  EXPECT_EQ(CurrentSystem, 7);
  EXPECT_EQ(PositionX, -5);
  EXPECT_EQ(SectorGrid[30][29][13], 1313);

  Save();
  // A second save from the loaded state gives the first file byte for byte.
  EXPECT_TRUE(ReadBytes(SavePath()) == firstFile);
}

TEST_F(SaveFileTest, BytesAfterTheLastValueAreIgnored) {
  GenerateGalaxy(16);
  savetest::LeavePlayedTraces();
  Save();
  const std::vector<int32_t> saved = SavedValues();
  std::vector<uint8_t> longer = ReadBytes(SavePath());
  // Seven bytes, not a whole value, follow the last one.
  longer.insert(longer.end(), {1, 2, 3, 4, 5, 6, 7});
  WriteBytes(SavePath(), longer);

  GenerateGalaxy(17);
  PositionX = 0;
  PlayerX = 30;
  Load();
  // The load reads only the first kFileValues integers, so the tail leaves the state as saved.
  EXPECT_TRUE(SavedValues() == saved);
}

}  // namespace
