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

// The reason names the file that failed: save.tmp while the new save is
// written or renamed, and save.dat when the disk will not confirm its new
// name. Each stays short: the message line starts at x 275 and the bridge
// picture at x 665, so 48 characters fit between them.
std::string WhyNotWritten(const FileFailure& failure) {
  if (failure.fault == FileFault::NotAFile) return failure.Text();  // "save.tmp is not a file"
  return "cannot write " + failure.file + ": " + failure.cause;
}

std::string WhyNotRenamed(const FileFailure& failure) {
  if (failure.action == FileSyncAction) {
    // The new save is in place but not known to be on the disk. Both files
    // were synced before the rename, so a power cut leaves one of them,
    // never neither.
    return "new save.dat unsynced: " + failure.cause;
  }
  // "cannot rename save.tmp: ...", or "save.dat is not a file"
  return failure.Text();
}

}  // namespace

bool WriteSaveFile(std::string& whyNot) {
  std::unique_ptr<TStream> stream = OpenFileForWrite(SaveFileTempPath);
  if (!stream) {
    whyNot = WhyNotWritten(LastFileFailure());
    return false;
  }
  // Every write, the flush, the sync and the close must go through before
  // the new file may take the old one's place.
  const bool written = WriteAllValues(*stream);
  const bool closed = stream->Close();
  if (!written || !closed) {
    whyNot = WhyNotWritten(stream->Failure());
    stream.reset();
    RemoveGameFile(SaveFileTempPath);
    return false;
  }
  stream.reset();
  if (!RenameGameFile(SaveFileTempPath, SaveFilePath)) {
    const FileFailure failure = LastFileFailure();
    whyNot = WhyNotRenamed(failure);
    if (failure.action != FileSyncAction) RemoveGameFile(SaveFileTempPath);
    return false;
  }
  return true;
}
