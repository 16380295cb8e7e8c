#include <cstring>
#include <memory>
#include <vector>

#include "game/savegame/save_file.h"
#include "platform/file_replacement.h"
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

}  // namespace

// The reason names the file that failed: save.tmp while the new save is
// made, written or renamed, and save.dat when its links lead nowhere or the
// disk will not confirm its new name. Each stays within MessageLineChars
// (48, game/state/message_panel.h), the room the second message line has
// before the bridge picture.
std::string WhyNotSaved(const FileFailure& failure) {
  // Another copy of the game saving into the same folder, and not done
  // within the wait.
  if (failure.fault == FileFault::Busy) return "another copy of the game is saving";
  // "save.tmp is not a file", "save.dat is a link to nothing"
  if (failure.SaidOfTheFile()) return failure.Text();
  switch (failure.action) {
    case FileAction::SyncFolder:
      // The new save is in place but not known to be on the disk. Both
      // files were synced before the rename, so a power cut leaves one of
      // them, never neither.
      return "new save.dat unsynced: " + failure.cause;
    case FileAction::Open:
    case FileAction::Write:
    case FileAction::SyncData:
    case FileAction::Close:
      // The file could not be made or filled, whichever call said no.
      return "cannot write " + failure.file + ": " + failure.cause;
    case FileAction::Rename:
      // The new file or its folder gone from under the lock, which no copy
      // of the game would do: the system's own words would not fit.
      if (failure.fault == FileFault::Missing) return failure.file + " vanished before its rename";
      break;
    case FileAction::Read:
    case FileAction::Remove:
    case FileAction::Lock:
      break;
  }
  // "cannot rename save.tmp: ...", "cannot remove save.tmp: ...",
  // "cannot lock save.dat: ..."
  return failure.Text();
}

bool WriteSaveFile(std::string& whyNot) {
  std::unique_ptr<FileReplacement> replacement = ReplaceGameFile(SaveFilePath, SaveFileTempPath);
  if (!replacement) {
    whyNot = WhyNotSaved(LastFileFailure());
    return false;
  }
  // Every write, the flush, the sync and the close must go through before
  // the new file may take the old one's place. The replacement takes its
  // temporary file away again on any failure but a late sync.
  const bool written = WriteAllValues(replacement->Stream());
  if (!written) {
    whyNot = WhyNotSaved(replacement->Stream().Failure());
    return false;
  }
  if (!replacement->Commit()) {
    whyNot = WhyNotSaved(LastFileFailure());
    return false;
  }
  return true;
}
