#include <string>

#include "game/savegame/save_file.h"
#include "game/savegame/savegame.h"
#include "game/state/game_state.h"
#include "game/state/key_hits.h"
#include "platform/platform.h"

namespace {

constexpr int32_t KeyS = 'S';
constexpr int32_t KeyL = 'L';

constexpr const char* kSaved = "GAME SAVED";
constexpr const char* kNotSaved = "GAME NOT SAVED";
constexpr const char* kLoaded = "GAME LOADED";
constexpr const char* kNotLoaded = "GAME NOT LOADED";

// S and L share their shape: the file operation, its outcome on the message
// lines (the reason under a failure), then a clear. Hits are taken before
// anything is tested, so a press made during a fight is spent and does not
// act later.
void RunFileCommand(int32_t key, bool (*operation)(std::string& whyNot), const char* done,
                    const char* failed) {
  if (TakeKeyHits(key) == 0) return;
  if (CombatMode != CombatNone) return;
  DrainKey(key);
  std::string whyNot;
  if (operation(whyNot)) {
    MessageLine1 = done;
    MessageLine2.clear();
  } else {
    MessageLine1 = failed;
    MessageLine2 = whyNot;
    // An open price list draws its top row on the second line. A success
    // leaves that line empty and the list open; a reason must be read, so
    // the list closes, as most commands close it.
    ShopMenu = ShopMenuNone;
  }
  // Keys hit while the file was moving are dropped with the rest, on either
  // outcome; an L hit together with S never loads.
  ClearKeyState();
}

}  // namespace

void SaveGame() { RunFileCommand(KeyS, WriteSaveFile, kSaved, kNotSaved); }

void LoadGame() { RunFileCommand(KeyL, ReadSaveFile, kLoaded, kNotLoaded); }
