#include <cstring>
#include <memory>
#include <vector>

#include "game/savegame/save_file.h"
#include "platform/platform.h"

namespace {

// Gathers one grid block in file order. Fields 0..13 of a cell lie side by
// side in memory, so a cell moves in one piece.
void PackGrid(int32_t block, int32_t* values) {
  GridCells* grid = SavedGrid(block);
  for (int32_t x = 0; x < SaveBoxX; ++x) {
    for (int32_t y = 0; y < SaveBoxY; ++y) {
      std::memcpy(values + SaveCellIndex(0, x, y), grid[x][y], SaveCellFields * sizeof(int32_t));
    }
  }
}

// The file goes out one grid at a time through a buffer small enough to stay
// in the cache: far cheaper than staging all 12.6 MB first.
bool WriteAllValues(TStream& stream) {
  static std::vector<int32_t> gridValues(SaveGridValues);
  for (int32_t block = 0; block < SavedGrids; ++block) {
    PackGrid(block, gridValues.data());
    if (!stream.WriteInts(gridValues.data(), SaveGridValues)) return false;
  }
  if (!stream.WriteInts(ShipStats, SavedShipSlots)) return false;
  int32_t singles[SavedSingles];
  for (int32_t i = 0; i < SavedSingles; ++i) singles[i] = *SavedSingleValues[i].variable;
  return stream.WriteInts(singles, SavedSingles);
}

std::string CannotWrite(const FileFailure& failure) { return "cannot write save.dat: " + failure.cause; }

}  // namespace

bool WriteSaveFile(std::string& whyNot) {
  std::unique_ptr<TStream> stream = OpenFileForWrite(SaveFileTempPath);
  if (!stream) {
    whyNot = CannotWrite(LastFileFailure());
    return false;
  }
  // Every write, the flush, the sync and the close must go through before
  // the new file may take the old one's place.
  const bool written = WriteAllValues(*stream);
  const bool closed = stream->Close();
  if (!written || !closed) {
    whyNot = CannotWrite(stream->Failure());
    stream.reset();
    RemoveGameFile(SaveFileTempPath);
    return false;
  }
  stream.reset();
  if (!RenameGameFile(SaveFileTempPath, SaveFilePath)) {
    whyNot = CannotWrite(LastFileFailure());
    RemoveGameFile(SaveFileTempPath);
    return false;
  }
  return true;
}
