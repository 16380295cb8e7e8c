// The fly-combat fight: one pass per display refresh until every enemy is
// destroyed, the defences are gone or the player runs away.
#include <cstdint>

#include "game/arcade/fight.h"
#include "game/state/game_state.h"
#include "game/state/key_hits.h"
#include "game/state/wrapping.h"
#include "platform/platform.h"

namespace {

// A key of the fight acts once a pass, however often it was hit since the
// last pass; a key held down acts once.
bool KeyActed(int32_t key) {
  if (TakeKeyHits(key) == 0) return false;
  DrainKey(key);
  return true;
}

// The enemies answer every key that acts, and only then.
void EnemiesAct() {
  EnemyDrift();
  EnemyFireRoll();
}

void CountDown(int32_t& timer) {
  if (timer > 0) timer = timer - 1;
}

using Step = void (*)();

struct SteeringKey {
  int32_t key;
  Step step;
};

// In the order they act within a pass.
constexpr SteeringKey kSteeringKeys[] = {
    {KeyRight, SteerRight},
    {KeyLeft, SteerLeft},
    {KeyUp, SteerUp},
    {KeyDown, SteerDown},
};

// Running away costs the ransom from the bank and everything on the ship.
void RunAwayFromFight() {
  ShopMenu = ShopMenuNone;
  CombatMode = CombatNone;
  MessageLine1 = "YOU HAVE RUN AWAY ship credits lost and";
  MessageLine2 = "Credits paid To Enemy For freedom";
  Plunder = 0;
  BankedCredits = WrapSub(BankedCredits, RansomCost);
  HunterAlert = 0;
  if (BankedCredits < 0) BankedCredits = 0;
  ShipCredits = 0;
}

void RunPass() {
  Cls();
  if (KeyActed(KeySpace)) {
    // A new shot restarts the flash, whatever is left of the last one.
    LaserTimer = LaserFlashStart;
    FireLaser();
    EnemiesAct();
  }
  // Timers run down in every pass, keys or not, so enemy fire lands on time.
  CountDown(LaserTimer);
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) CountDown(EnemyFireTimer[slot]);
  for (const SteeringKey& steering : kSteeringKeys) {
    if (!KeyActed(steering.key)) continue;
    steering.step();
    EnemiesAct();
  }
  DrawArcadeField();
  DrawArcadeEnemies();
  DrawLaserFlash();
  DrawCockpitHud();
  // The present waits for the display, which paces the fight at 60 passes
  // a second: every duration of the fight is counted in passes.
  FlipBuffers(-1);
}

bool AllEnemiesDestroyed() {
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) {
    if (EnemyAlive[slot] != 0) return false;
  }
  return true;
}

}  // namespace

void FlyCombatLoop() {
  for (;;) {
    if (TakeKeyHits(KeyEscape) != 0) {
      RunAwayFromFight();
      return;
    }
    RunPass();
    // Tested after the present: the pass that ends the fight is its last
    // frame, and an Escape hit during it is never taken as running away.
    if (AllEnemiesDestroyed()) return;
    if (DefencesLevel < 1) return;
  }
}
