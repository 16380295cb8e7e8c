#include <cstring>
#include <memory>

#include "game/savegame/save_file.h"
#include "platform/platform.h"

namespace {

// The ranges the game itself keeps. A file that breaks one was not written by
// the game, and taking it in would index the grids out of bounds, so it is
// refused whole. Everything not listed (cells outside the play area, fields
// without meaning, the sector numbers, credits, the countdown) loads as the
// file holds it.
struct FieldRange {
  int32_t field, low, high;
};

constexpr FieldRange kPlayAreaRanges[] = {
    {BaseKind, OuterSpace, DockedSpacecraft},
    {PirateCount, 0, 5},
    {PoliceCount, 0, 5},
    {NeutralCount, 0, 5},
    {BaseStrength, 0, 6},
    {TradedFlag, 0, 1},
    {HyperjumpLink, 0, SystemCount},
    {Mapped, 0, 1},
    {WreckPresent, 0, 1},
};

// ShipClass, then the four levels, by their slots of ShipStats.
constexpr FieldRange kShipRanges[] = {
    {1, EscapePod, BattleCruiser}, {2, 0, TopLevel}, {3, 0, TopLevel}, {4, 0, TopLevel}, {5, 0, TopLevel},
};

constexpr bool InRange(int32_t value, const FieldRange& range) {
  return value >= range.low && value <= range.high;
}

bool ValuesTheGameWrites(const int32_t* values) {
  const int32_t* singles = values + SaveSinglesIndex;
  for (int32_t slot = 0; slot < SavedSingles; ++slot) {
    const SavedSingle& single = SavedSingleValues[slot];
    if (!InRange(singles[slot], {slot, single.low, single.high})) return false;
  }
  // The positions are in range now, so these sums cannot overflow.
  if (singles[SlotPlayerX] != singles[SlotPositionX] + PlayerOffsetX) return false;
  if (singles[SlotPlayerY] != singles[SlotPositionY] + PlayerOffsetY) return false;

  for (const FieldRange& range : kShipRanges) {
    if (!InRange(values[SaveShipIndex + range.field], range)) return false;
  }

  for (int32_t block = 0; block < SavedGrids; ++block) {
    for (int32_t x = PlayAreaMinX; x <= PlayAreaMaxX; ++x) {
      for (int32_t y = PlayAreaMinY; y <= PlayAreaMaxY; ++y) {
        const int32_t* cell = values + SaveCellIndex(block, x, y);
        for (const FieldRange& range : kPlayAreaRanges) {
          if (!InRange(cell[range.field], range)) return false;
        }
      }
    }
  }
  return true;
}

// Puts every value where the writer took it from; nothing outside the saved
// box, no store beyond slot 50 and no unsaved variable is touched.
void UnpackSaveValues(const int32_t* values) {
  for (int32_t block = 0; block < SavedGrids; ++block) {
    GridCells* grid = SavedGrid(block);
    for (int32_t x = 0; x < SaveBoxX; ++x) {
      for (int32_t y = 0; y < SaveBoxY; ++y) {
        std::memcpy(grid[x][y], values + SaveCellIndex(block, x, y), SaveCellFields * sizeof(int32_t));
      }
    }
  }
  std::memcpy(ShipStats, values + SaveShipIndex, SavedShipSlots * sizeof(int32_t));
  for (int32_t i = 0; i < SavedSingles; ++i) *SavedSingleValues[i].variable = values[SaveSinglesIndex + i];
}

// A whole file is held while it is checked, in a block that comes on huge
// pages where the system has them (a few page faults instead of three
// thousand) and goes back when the load is done: the game does not carry
// 12.6 MB for a command the player may never use again.
class FileBuffer {
 public:
  FileBuffer() : values_(static_cast<int32_t*>(AllocateZeroedBlock(SaveFileBytes))) {}
  ~FileBuffer() { ReleaseZeroedBlock(values_, SaveFileBytes); }
  FileBuffer(const FileBuffer&) = delete;
  FileBuffer& operator=(const FileBuffer&) = delete;
  int32_t* values() const { return values_; }

 private:
  int32_t* values_;
};

// What the player is told when save.dat cannot be had.
std::string WhyNotLoaded(const FileFailure& failure) {
  switch (failure.fault) {
    case FileFault::Missing:
      return "no saved game found";
    case FileFault::NotAFile:
      return "save.dat is not a file";
    case FileFault::EndsEarly:
      return "save.dat is damaged: too short";
    default:
      return "cannot read save.dat: " + failure.cause;
  }
}

}  // namespace

bool ReadSaveFile(std::string& whyNot) {
  std::unique_ptr<TStream> stream = OpenFileForRead(SaveFilePath);
  if (!stream) {
    whyNot = WhyNotLoaded(LastFileFailure());
    return false;
  }
  // The whole file is read and checked before the game changes, so a bad
  // file leaves the running game exactly as it was. Bytes after the last
  // value are never read.
  FileBuffer buffer;
  int32_t* values = buffer.values();
  if (values == nullptr) {
    whyNot = "not enough memory to load save.dat";
    return false;
  }
  const bool complete = stream->ReadInts(values, SaveFileValues);
  const FileFailure failure = stream->Failure();
  stream->Close();
  stream.reset();
  if (!complete) {
    whyNot = WhyNotLoaded(failure);
    return false;
  }
  if (!ValuesTheGameWrites(values)) {
    whyNot = "save.dat is damaged: values out of range";
    return false;
  }
  UnpackSaveValues(values);
  return true;
}
