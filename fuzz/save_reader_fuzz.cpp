// The save reader against the bytes of a real save, taken straight from
// memory. The base is a save the game itself writes of a generated galaxy;
// an input says how long the file is, which values to change and which keys
// to play afterwards:
//
//   byte 0       the cut: below 0xF0 the file is the whole save with
//                (byte % 9) zero bytes after it; from 0xF0 up, the next 4
//                bytes give its length in bytes (modulo a little more than
//                a whole save), little-endian
//   next byte    how many values to change, then that many times
//                4 bytes of value index and 4 bytes of value
//   the rest     keys, one per frame for up to eight frames, played once
//                the file has loaded
//
// A file the reader takes in must be one the game can play on: the frames
// after the load meet the status display, the sector chart, travel, trade,
// jumps and fights with the loaded state. Most inputs keep the whole save,
// so most runs check and load a whole file and play on it: a cut file is
// refused at its first test, and one in sixteen cut ones covers that well.
#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/arcade/arcade.h"
#include "game/savegame/save_file.h"
#include "game/startup/startup.h"
#include "game/state/galaxy.h"
#include "game/state/game_state.h"
#include "game/state/tuning.h"
#include "game/turn/turn.h"

namespace {

// The game's own save, then the few zero bytes an input may add after it.
std::vector<uint8_t> base;
constexpr size_t kMostExtraBytes = 8;

// Every command key but Escape, which would end the run, and S and L: a
// save packs and writes the whole galaxy and a load from the file is the
// load under test again, so either would cost more than the rest of the
// input and find nothing new. The file commands have tests of their own.
constexpr int32_t kKeys[] = {
    KeyLeft, KeyRight, KeyUp, KeyDown, KeySpace, 'A', 'B', 'C', 'D', 'I', 'J', 'K', 'M', 'P',
    'R',     'T',      'W',   'Y',     '0',      '1', '2', '3', '4', '5', '6', '7', '8', '9',
};
// Eight frames reach a fight's exchanges, a jump and a trade after the load;
// every further frame costs as much again for little new.
constexpr size_t kMostFrames = 8;

// From this byte up, the cut's byte asks for a length of its own.
constexpr uint8_t kCutFileFrom = 0xF0;

// What the runs came to, printed when the fuzzer ends (scripts/fuzz.sh
// shows it), so the share of runs that load a whole save is measured, not
// assumed.
struct Tally {
  uint64_t runs = 0;
  uint64_t wholeFiles = 0;
  uint64_t loaded = 0;
} tally;

void PrintTally() {
  if (tally.runs == 0) return;
  std::fprintf(stderr, "save_reader tally: %llu runs, %llu with a whole save, %llu loaded and played on\n",
               static_cast<unsigned long long>(tally.runs), static_cast<unsigned long long>(tally.wholeFiles),
               static_cast<unsigned long long>(tally.loaded));
}

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Take(uint32_t& word) {
    if (size_ - at_ < 4) return false;
    word = uint32_t{data_[at_]} | uint32_t{data_[at_ + 1]} << 8 | uint32_t{data_[at_ + 2]} << 16 |
           uint32_t{data_[at_ + 3]} << 24;
    at_ += 4;
    return true;
  }
  bool Take(uint8_t& byte) {
    if (at_ == size_) return false;
    byte = data_[at_++];
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start();
  ResetGameState();
  // What start-up makes before the first frame, with tuning values of its
  // own in place of the file and a seed of its own in place of the clock.
  if (!CreateArcadeScene()) fuzz::Broken("no memory for the arcade field");
  LayOutArcadeScene();
  SetAllTuningValues(5);
  if (!NewGameSequence()) fuzz::Broken("no memory for the grids");
  LocatePlayerCell();
  SetRandomSeed(4242);
  GenerateSystems();
  std::string whyNot;
  if (!WriteSaveFile(whyNot)) fuzz::Broken(whyNot.c_str());
  // Read back through the game's own file layer; asked for more than a
  // save, it must give a save's bytes exactly.
  base.assign(static_cast<size_t>(SaveFileBytes) + kMostExtraBytes, 0);
  std::unique_ptr<TStream> saved = OpenFileForRead(SaveFilePath);
  if (!saved || saved->ReadBytes(base.data(), base.size()) != static_cast<size_t>(SaveFileBytes)) {
    fuzz::Broken("the game's own save cannot be read back whole");
  }
  std::atexit(PrintTally);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input input(data, size);
  uint32_t length = static_cast<uint32_t>(SaveFileBytes);
  uint8_t cut = 0;
  if (input.Take(cut)) {
    if (cut < kCutFileFrom) {
      length += cut % (kMostExtraBytes + 1);
    } else if (input.Take(length)) {
      length %= static_cast<uint32_t>(SaveFileBytes + kMostExtraBytes + 1);
    }
  }
  ++tally.runs;
  if (length >= static_cast<uint32_t>(SaveFileBytes)) ++tally.wholeFiles;
  // The changes go into the base and are taken out again after the load:
  // copying 12.6 MB for every input would be most of the work.
  struct Change {
    size_t at;
    uint32_t was;
  };
  std::vector<Change> changed;
  uint8_t changes = 0;
  input.Take(changes);
  for (uint8_t i = 0; i < changes; ++i) {
    uint32_t index = 0;
    uint32_t value = 0;
    if (!input.Take(index) || !input.Take(value)) break;
    const size_t at = static_cast<size_t>(index % SaveFileValues) * 4;
    uint32_t was = 0;
    std::memcpy(&was, base.data() + at, 4);
    changed.push_back({at, was});
    for (size_t byte = 0; byte < 4; ++byte) base[at + byte] = static_cast<uint8_t>(value >> (8 * byte));
  }

  fuzz::QuietPlatform();
  // What the file does not carry comes from the run before; a fight or an
  // alert left over from it is not this input's doing.
  CombatMode = CombatNone;
  HunterAlert = 0;
  std::string whyNot;
  // Bytes past the length the input gives are out of bounds, so a reader
  // that looks further than it was handed stops the run.
  ASAN_POISON_MEMORY_REGION(base.data() + length, base.size() - length);
  const bool loaded = LoadSaveBytes(base.data(), length, whyNot);
  ASAN_UNPOISON_MEMORY_REGION(base.data() + length, base.size() - length);
  for (auto change = changed.rbegin(); change != changed.rend(); ++change) {
    std::memcpy(base.data() + change->at, &change->was, 4);
  }
  if (!loaded) return 0;
  ++tally.loaded;
  if (ShipClass < EscapePod || ShipClass > BattleCruiser || PositionX < PositionMinX ||
      PositionX > PositionMaxX || PositionY < PositionMinY || PositionY > PositionMaxY || CurrentSystem < 1 ||
      CurrentSystem > SystemCount) {
    fuzz::Broken("a file with values the game never writes was taken in");
  }
  try {
    uint8_t key = 0;
    for (size_t frame = 0; frame < kMostFrames && input.Take(key); ++frame) {
      script::HitKey(kKeys[key % (sizeof kKeys / sizeof kKeys[0])]);
      RunFrame();
    }
  } catch (const script::PresentCapReached&) {
    // A blocking loop that waits for a key no input gives.
  }
  return 0;
}
