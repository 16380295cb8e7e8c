// Shared by the benchmarks: the script platform without the costs only
// tests want (draw capture, the log of random draws, the cap on presents),
// its paths at the build folder where the pictures and the tuning file lie.
#pragma once

#include <climits>

#include "game/state/game_state.h"
#include "platform/platform.h"
#include "platform/script_backend.h"

inline bool QuietScriptPlatform() {
  script::Install();
  script::SetDrawCapture(false);
  script::SetRandomLogging(false);
  script::SetPresentCap(INT_MAX);
  SetProgramFolder(STARPARDON_BUILD_DIR);
  ResetGameState();
  return true;
}
