#include <string>

#include "game/savegame/save_file.h"
#include "game/savegame/savegame.h"
#include "game/state/game_state.h"
#include "platform/platform.h"

namespace {

constexpr int32_t KeyS = 83;
constexpr int32_t KeyL = 76;

constexpr const char* kSaved = "GAME SAVED";
constexpr const char* kNotSaved = "GAME NOT SAVED";
constexpr const char* kLoaded = "GAME LOADED";
constexpr const char* kNotLoaded = "GAME NOT LOADED";

// Hits are taken before anything is tested, so a press made during a fight
// is spent and does not act later.
bool TakeCommand(int32_t key) {
  if (TakeKeyHits(key) == 0) return false;
  if (CombatMode != CombatNone) return false;
  while (TakeKeyHits(key) > 0) {
  }
  return true;
}

}  // namespace

void SaveGame() {
  if (!TakeCommand(KeyS)) return;
  std::string whyNot;
  if (WriteSaveFile(whyNot)) {
    MessageLine1 = kSaved;
    MessageLine2.clear();
  } else {
    MessageLine1 = kNotSaved;
    MessageLine2 = whyNot;
  }
  // Keys hit while the file was written are dropped with the rest, on either
  // outcome; an L hit together with S never loads.
  ClearKeyState();
}

void LoadGame() {
  if (!TakeCommand(KeyL)) return;
  std::string whyNot;
  if (ReadSaveFile(whyNot)) {
    MessageLine1 = kLoaded;
    MessageLine2.clear();
  } else {
    MessageLine1 = kNotLoaded;
    MessageLine2 = whyNot;
  }
  ClearKeyState();
}
