#include <iterator>
#include <memory>
#include <utility>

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

// One compare a value, not two: counted from the low end, a value below it
// wraps round to far above the high end. A load checks half a million
// values, and under the fuzzer every compare is a call.
constexpr bool InRange(int32_t value, int32_t low, int32_t high) {
  return static_cast<uint32_t>(value) - static_cast<uint32_t>(low) <=
         static_cast<uint32_t>(high) - static_cast<uint32_t>(low);
}
constexpr bool InRange(int32_t value, const FieldRange& range) {
  return InRange(value, range.low, range.high);
}

// The file's integer at `index`, counted in integers.
int32_t ValueAt(const uint8_t* bytes, size_t index) { return LittleEndianInt(bytes + index * 4); }

// Every range of one cell, each with its field and bounds as constants: a
// load checks half a million values here.
template <size_t... Range>
bool CellInRange(const int32_t* cell, std::index_sequence<Range...>) {
  return (
      InRange(cell[kPlayAreaRanges[Range].field], kPlayAreaRanges[Range].low, kPlayAreaRanges[Range].high) &&
      ...);
}
bool CellInRange(const int32_t* cell) {
  return CellInRange(cell, std::make_index_sequence<std::size(kPlayAreaRanges)>());
}

bool ValuesTheGameWrites(const uint8_t* bytes) {
  int32_t singles[SavedSingles];
  DecodeInts(bytes + SaveSinglesIndex * 4, singles, SavedSingles);
  for (int32_t slot = 0; slot < SavedSingles; ++slot) {
    const SavedSingle& single = SavedSingleValues[slot];
    if (!InRange(singles[slot], single.low, single.high)) return false;
  }
  // The positions are in range now, so these sums cannot overflow.
  if (singles[SlotPlayerX] != singles[SlotPositionX] + PlayerOffsetX) return false;
  if (singles[SlotPlayerY] != singles[SlotPositionY] + PlayerOffsetY) return false;

  for (const FieldRange& range : kShipRanges) {
    if (!InRange(ValueAt(bytes, SaveShipIndex + range.field), range)) return false;
  }

  // The play area's rows of one column lie side by side in the file and
  // are taken as integers in one piece.
  constexpr int32_t kRows = PlayAreaMaxY - PlayAreaMinY + 1;
  int32_t column[kRows * SaveCellFields];
  for (int32_t block = 0; block < SavedGrids; ++block) {
    for (int32_t x = PlayAreaMinX; x <= PlayAreaMaxX; ++x) {
      DecodeInts(bytes + SaveCellIndex(block, x, PlayAreaMinY) * 4, column, std::size(column));
      for (int32_t row = 0; row < kRows; ++row) {
        if (!CellInRange(column + row * SaveCellFields)) return false;
      }
    }
  }
  return true;
}

// Puts every value where the writer took it from; nothing outside the saved
// box, no store beyond slot 50 and no unsaved variable is touched.
void UnpackSaveValues(const uint8_t* bytes) {
  for (int32_t block = 0; block < SavedGrids; ++block) {
    GridCells* grid = SavedGrid(block);
    for (int32_t x = 0; x < SaveBoxX; ++x) {
      for (int32_t y = 0; y < SaveBoxY; ++y) {
        DecodeInts(bytes + SaveCellIndex(block, x, y) * 4, grid[x][y], SaveCellFields);
      }
    }
  }
  DecodeInts(bytes + SaveShipIndex * 4, ShipStats, SavedShipSlots);
  for (int32_t i = 0; i < SavedSingles; ++i)
    *SavedSingleValues[i].variable = ValueAt(bytes, SaveSinglesIndex + i);
}

// The file is held whole while it is checked, in a block that comes on huge
// pages where the system has them (a few page faults instead of three
// thousand) and goes back when the load is done: the game does not carry
// 12.6 MB for a command the player may never use again.
class FileBuffer {
 public:
  FileBuffer() : bytes_(static_cast<uint8_t*>(AllocateZeroedBlock(SaveFileBytes))) {}
  ~FileBuffer() { ReleaseZeroedBlock(bytes_, SaveFileBytes); }
  FileBuffer(const FileBuffer&) = delete;
  FileBuffer& operator=(const FileBuffer&) = delete;
  uint8_t* bytes() const { return bytes_; }

 private:
  uint8_t* bytes_;
};

}  // namespace

// What the player is told when save.dat cannot be had. A save.dat link
// that leads nowhere reads as S reads it.
std::string WhyNotLoaded(const FileFailure& failure) {
  switch (failure.fault) {
    case FileFault::Missing:
      return "no saved game found";
    case FileFault::NotAFile:
    case FileFault::BrokenLink:
      // "save.dat is not a file", "save.dat is a link to nothing"
      return failure.Text();
    default:
      return "cannot read save.dat: " + failure.cause;
  }
}

bool LoadSaveBytes(const uint8_t* bytes, size_t size, std::string& whyNot) {
  if (size < static_cast<size_t>(SaveFileBytes)) {
    whyNot = "save.dat is damaged: too short";
    return false;
  }
  // Checked whole before anything is taken in, so a bad file leaves the
  // running game exactly as it was.
  if (!ValuesTheGameWrites(bytes)) {
    whyNot = "save.dat is damaged: values out of range";
    return false;
  }
  UnpackSaveValues(bytes);
  return true;
}

bool ReadSaveFile(std::string& whyNot) {
  std::unique_ptr<TStream> stream = OpenFileForRead(SaveFilePath);
  if (!stream) {
    whyNot = WhyNotLoaded(LastFileFailure());
    return false;
  }
  FileBuffer buffer;
  if (buffer.bytes() == nullptr) {
    whyNot = "not enough memory to load save.dat";
    return false;
  }
  // Bytes after the last value are never read.
  const size_t got = stream->ReadBytes(buffer.bytes(), SaveFileBytes);
  const FileFailure failure = stream->Failure();
  stream->Close();
  stream.reset();
  if (failure.fault != FileFault::None) {
    whyNot = WhyNotLoaded(failure);
    return false;
  }
  return LoadSaveBytes(buffer.bytes(), got, whyNot);
}
