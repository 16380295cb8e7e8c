// What a player sees of a shot: the longest shot of the step-combat screens
// (238 steps, 48 presents of its own) played in the real window, paced by
// the display. Needs a display (under Xvfb: DISPLAY set); skipped without.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "game/combat/shots.h"
#include "game/state/game_state.h"
#include "platform/platform.h"
#include "platform/sdl_backend.h"

namespace {

void BM_LongestShotInTheWindow(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display");
    return;
  }
  static bool open = false;
  if (!open) {
    sdl::Install();
    if (!OpenGraphics(ScreenWidth, ScreenHeight, 32, 60, 0)) {
      state.SkipWithError("no window");
      return;
    }
    open = true;
  }
  const uint32_t red = 0xFFFF0000u;
  RedDotPicture = CreateImage(1, 1, &red);
  for (auto _ : state) {
    Cls();
    ShotStartX = 570;
    ShotStartY = 480;
    ShotEndX = 402;
    ShotEndY = 460;
    ShotFrames = 238;
    AnimateShotRed();
  }
}
BENCHMARK(BM_LongestShotInTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
