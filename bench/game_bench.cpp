// What a player waits for: one turn-loop frame (logic and full draw into the
// frame buffer) and the start of a new game after the title screen.
#include <benchmark/benchmark.h>

#include <climits>

#include "game/state/game_state.h"
#include "game/startup/startup.h"
#include "game/turn/turn.h"
#include "platform/platform.h"
#include "platform/script_backend.h"

namespace {

void QuietScriptPlatform() {
  script::Install();
  script::SetDrawCapture(false);
  script::SetRandomLogging(false);
  script::SetPresentCap(INT_MAX);
  SetProgramFolder(STARPARDON_BUILD_DIR);
}

void BM_TurnLoopFrame(benchmark::State& state) {
  QuietScriptPlatform();
  ResetGameState();
  LoadCockpitPictures();
  if (!StartNewGame()) {
    state.SkipWithError("the game could not start");
    return;
  }
  SpecialWeapons = 25;  // a full rack of rockets on the weapon panel
  MessageLine1 = "A message on the first line";
  MessageLine2 = "And another one on the second";
  for (auto _ : state) RunFrame();
}
BENCHMARK(BM_TurnLoopFrame)->Unit(benchmark::kMicrosecond);

void BM_StartNewGame(benchmark::State& state) {
  QuietScriptPlatform();
  ResetGameState();
  LoadCockpitPictures();
  for (auto _ : state) {
    if (!StartNewGame()) {
      state.SkipWithError("the game could not start");
      return;
    }
    RunFrame();
  }
}
BENCHMARK(BM_StartNewGame)->Unit(benchmark::kMillisecond);

}  // namespace
