// What a player waits for: one turn-loop frame (logic and full draw into the
// frame buffer), a frame with a step fight on screen and a step with its
// shot, the start of a new game after the title screen, and one pass of a
// fly-combat fight.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "game/arcade/arcade.h"
#include "game/arcade/fight.h"
#include "game/startup/startup.h"
#include "game/state/game_state.h"
#include "game/turn/turn.h"
#include "platform/platform.h"
#include "platform/script_backend.h"

namespace {

// Start-up as far as the title screen: the first pictures and the arcade
// field, which start-up creates before the title.
bool UpToTheTitle() {
  QuietScriptPlatform();
  ResetGameState();
  LoadCockpitPictures();
  return CreateArcadeScene();
}

void BM_TurnLoopFrame(benchmark::State& state) {
  if (!UpToTheTitle() || !StartNewGame()) {
    state.SkipWithError("the game could not start");
    return;
  }
  SpecialWeapons = 25;  // a full rack of rockets on the weapon panel
  MessageLine1 = "A message on the first line";
  MessageLine2 = "And another one on the second";
  for (auto _ : state) RunFrame();
}
BENCHMARK(BM_TurnLoopFrame)->Unit(benchmark::kMicrosecond);

// A new game in a fight against a sector of pirates, police and hostile
// neutral craft, every side drawn on screen.
bool StartShipFight(benchmark::State& state) {
  if (!UpToTheTitle() || !StartNewGame()) {
    state.SkipWithError("the game could not start");
    return false;
  }
  int32_t* cell = PlayerCell();
  cell[PirateCount] = 5;
  cell[PoliceCount] = 5;
  cell[NeutralCount] = 5;
  CombatMode = CombatShipToShip;
  NeutralRoll = 50;
  EnemyRoll = 150;
  MessageLine1 = "Pirates 'X' fire at Police 'P' HIT";
  return true;
}

void BM_FightFrame(benchmark::State& state) {
  if (!StartShipFight(state)) return;
  for (auto _ : state) RunFrame();
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

// One press of the space bar in a bounty hunters' fight: the longest shot
// of any step (238 steps, 48 presents of its own) and the frame around it.
// The counter gives the game's work per presented frame.
void BM_FightStepWithShot(benchmark::State& state) {
  if (!StartShipFight(state)) return;
  CombatMode = CombatHuntersTrade;
  HunterCount = 5;
  CrewLevel = 5;
  const int32_t presentsBefore = script::PresentCount();
  for (auto _ : state) {
    script::HitKey(KeySpace);
    script::QueueRandom({60, 2});  // the frame's ally roll, then the player's miss
    RunFrame();
  }
  state.counters["per_present"] =
      benchmark::Counter(static_cast<double>(script::PresentCount() - presentsBefore),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FightStepWithShot)->Unit(benchmark::kMicrosecond);

void BM_StartNewGame(benchmark::State& state) {
  if (!UpToTheTitle()) {
    state.SkipWithError("no memory for the arcade field");
    return;
  }
  for (auto _ : state) {
    if (!StartNewGame()) {
      state.SkipWithError("the game could not start");
      return;
    }
    RunFrame();
  }
}
BENCHMARK(BM_StartNewGame)->Unit(benchmark::kMillisecond);

// The star field and the enemies laid out after the title screen, on a field
// just created, as start-up meets it.
void BM_LayOutArcadeScene(benchmark::State& state) {
  QuietScriptPlatform();
  for (auto _ : state) {
    state.PauseTiming();
    if (!CreateArcadeScene()) {
      state.SkipWithError("no memory for the arcade field");
      return;
    }
    state.ResumeTiming();
    LayOutArcadeScene();
  }
}
BENCHMARK(BM_LayOutArcadeScene)->Unit(benchmark::kMillisecond);

// One pass of a fight: the shot and the given steering keys with the
// enemies' answers, then the field, four enemies with their figures and
// swords, the laser flash and the cockpit drawn into the frame. Without
// defences the loop ends after its one pass.
void FightPass(benchmark::State& state, std::initializer_list<int32_t> keys) {
  if (!UpToTheTitle() || !StartNewGame()) {
    state.SkipWithError("the game could not start");
    return;
  }
  WeaponsLevel = 6;
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) {
    EnemyAlive[slot] = 1;
    EnemyRange[slot] = RangeNear;
    EnemyX[slot] = 200 * slot;
    EnemyY[slot] = 300;
    EnemyFireTimer[slot] = EnemyFireStart;
  }
  for (auto _ : state) {
    DefencesLevel = 0;
    for (int32_t key : keys) script::HitKey(key);
    FlyCombatLoop();
  }
}

void BM_FightPassNoKey(benchmark::State& state) { FightPass(state, {}); }
BENCHMARK(BM_FightPassNoKey)->Unit(benchmark::kMicrosecond);

void BM_FightPassShotAndOneArrow(benchmark::State& state) { FightPass(state, {KeySpace, KeyRight}); }
BENCHMARK(BM_FightPassShotAndOneArrow)->Unit(benchmark::kMicrosecond);

void BM_FightPassEveryKey(benchmark::State& state) {
  FightPass(state, {KeySpace, KeyRight, KeyLeft, KeyUp, KeyDown});
}
BENCHMARK(BM_FightPassEveryKey)->Unit(benchmark::kMicrosecond);

}  // namespace
