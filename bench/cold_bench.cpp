// What the player waits on, each measured where the player meets it cold:
// every figure is taken in a freshly forked process, so that the memory the
// step touches, the heap and the caches are as new as in a program that was
// just started.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "bench/bench_support.h"
#include "game/arcade/arcade.h"
#include "game/startup/startup.h"
#include "game/state/galaxy.h"
#include "game/state/game_state.h"
#include "game/state/tuning.h"
#include "game/turn/turn.h"
#include "platform/platform.h"
#include "platform/script_backend.h"
#include "platform/sdl_backend.h"

namespace {

using Step = std::function<bool()>;

// Runs `prepare`, then times `measured`, in a child process of its own.
// The seconds `measured` took, or a negative number when either failed.
double SecondsInFreshProcess(const Step& prepare, const Step& measured) {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    double seconds = -1;
    if (prepare()) {
      const auto start = std::chrono::steady_clock::now();
      if (measured())
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (write(ends[1], &seconds, sizeof seconds) != sizeof seconds) _exit(1);
    _exit(0);
  }
  close(ends[1]);
  double seconds = -1;
  if (child < 0 || read(ends[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
  close(ends[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return seconds;
}

// Each figure is the median of single runs in fresh processes: the machine
// is shared, and one run now and then meets it busy.
void ColdRuns(benchmark::internal::Benchmark* benchmark) {
  benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15);
  benchmark->ReportAggregatesOnly(true);
}

void RunCold(benchmark::State& state, const Step& prepare, const Step& measured, int32_t repeats = 1) {
  for (auto _ : state) {
    const double seconds = SecondsInFreshProcess(prepare, measured);
    if (seconds < 0) return state.SkipWithError("the step failed in its fresh process");
    state.SetIterationTime(seconds / repeats);
  }
}

// The program as main() starts it, up to the title shown, Enter hit on the
// title's first frame: the soonest a player can start the game, and so the
// least time the memory helper gets.
bool UpToTheTitle() {
  QuietScriptPlatform();
  PrepareGalaxyMemory();
  OpenTheGame();
  RandomInt(MousePosX(), MousePosY());
  DrawTitleFrame();
  FlipBuffers(-1);
  return true;
}

bool ShowTheTitle() {
  OpenTheGame();
  RandomInt(MousePosX(), MousePosY());
  DrawTitleFrame();
  FlipBuffers(-1);
  return true;
}

// Enter on the title to the first frame of play presented.
void BM_EnterToFirstFrameCold(benchmark::State& state) {
  RunCold(state, UpToTheTitle, [] {
    if (!StartNewGame()) return false;
    RunFrame();
    return true;
  });
}
BENCHMARK(BM_EnterToFirstFrameCold)->Apply(ColdRuns);

// Start-up to the first title frame, everything but the window: the cockpit
// pictures, the arcade field, the frame drawn and handed over.
void BM_StartToTitleWithoutWindowCold(benchmark::State& state) {
  RunCold(state, QuietScriptPlatform, ShowTheTitle);
}
BENCHMARK(BM_StartToTitleWithoutWindowCold)->Apply(ColdRuns);

// The generation of every system, as the player meets it after Enter:
// the grids new, their memory prepared while the title showed.
void BM_FirstGenerationCold(benchmark::State& state) {
  RunCold(
      state,
      [] {
        UpToTheTitle();
        LayOutArcadeScene();
        LoadStatusPictures();
        return ReadValuesFile().fault == FileFault::None && NewGameSequence();
      },
      [] {
        GenerateSystems();
        return true;
      });
}
BENCHMARK(BM_FirstGenerationCold)->Apply(ColdRuns);

// The frame of the first arrow key of a new game, from the key to the
// frame presented.
void BM_TravelStepCold(benchmark::State& state) {
  RunCold(
      state,
      [] {
        UpToTheTitle();
        if (!StartNewGame()) return false;
        RunFrame();
        return true;
      },
      [] {
        script::HitKey(KeyRight);
        RunFrame();
        return PositionX == 1;
      });
}
BENCHMARK(BM_TravelStepCold)->Apply(ColdRuns);

// The real window: only where there is a display to open it on.
bool OpenTheWindow() {
  if (std::getenv("DISPLAY") == nullptr) return false;
  SetProgramFolder(STARPARDON_BUILD_DIR);
  sdl::Install();
  if (!OpenGraphics(ScreenWidth, ScreenHeight, 32, 60, 0)) return false;
  Cls();
  return true;
}

// A frame that changed, shown, once the window has shown a few: what every
// frame of play costs on top of the game's own drawing.
constexpr int32_t PresentRepeats = 60;
void BM_PresentFrame(benchmark::State& state) {
  RunCold(
      state,
      [] {
        if (!OpenTheWindow()) return false;
        for (int32_t frame = 0; frame < 5; ++frame) FlipBuffers(0);
        return true;
      },
      [] {
        for (int32_t frame = 0; frame < PresentRepeats; ++frame) {
          DrawString(frame % 2 == 0 ? "Star Pardon" : "Press Enter", 50, 30 + frame);
          FlipBuffers(0);
        }
        return true;
      },
      PresentRepeats);
}
BENCHMARK(BM_PresentFrame)->Apply(ColdRuns);

}  // namespace
