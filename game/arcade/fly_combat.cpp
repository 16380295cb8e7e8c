// K: a fly-combat fight against the pirates and neutral ships of the
// player's sector, settled when the fight returns.
#include <algorithm>
#include <cstdint>

#include "game/arcade/arcade.h"
#include "game/arcade/fight.h"
#include "game/combat/combat.h"
#include "game/state/game_state.h"
#include "game/state/key_hits.h"
#include "game/state/wrapping.h"
#include "game/state/message_panel.h"
#include "platform/platform.h"

namespace {

constexpr int32_t KeyFlyCombat = 'K';
constexpr int32_t PlunderPerEnemy = 2000;
constexpr int32_t FullHealth = 100;

// Pirates and neutral ships count alike, up to one per enemy slot.
int32_t EnemiesInSector() {
  const int32_t* cell = PlayerCell();
  const int64_t ships =
      static_cast<int64_t>(std::max(cell[PirateCount], 0)) + std::max(cell[NeutralCount], 0);
  return static_cast<int32_t>(std::min<int64_t>(ships, EnemySlots));
}

void PrepareFight() {
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) {
    EnemyHull[slot] = FullHealth;
    EnemyShield[slot] = FullHealth;
  }
  MessageLine1 = "YOU FLY SHIP to SHIP COMBAT";
  MessageLine2.clear();
  const int32_t enemies = EnemiesInSector();
  for (int32_t slot = 1; slot <= EnemySlots; ++slot) EnemyAlive[slot] = slot <= enemies ? 1 : 0;
  Plunder = PlunderPerEnemy * enemies;
}

void LoseShip() {
  WeaponsLevel = 0;
  CrewLevel = 0;
  CargoLevel = 0;
  ShipClass = EscapePod;
  CombatMode = CombatNone;
  MessageLine2 = kShipDestroyed;
  ShipCredits = 0;
  SpecialWeapons = 0;
  Plunder = 0;
  AllyRoll = 0;
  NeutralRoll = 0;
  EnemyRoll = 0;
}

// Also after running away: the loop has already taken the plunder, and the
// ships of the sector are gone either way.
void ClaimSector() {
  MessageLine2 = "No Ships Are Attacking Bounty/Plunder=" + IntToString(Plunder);
  ShipCredits = WrapAdd(ShipCredits, Plunder);
  CombatMode = CombatNone;
  AllyRoll = 0;
  NeutralRoll = 0;
  EnemyRoll = 0;
  int32_t* cell = PlayerCell();
  cell[NeutralCount] = 0;
  cell[PirateCount] = 0;
}

}  // namespace

void FlyCombat() {
  if (TakeKeyHits(KeyFlyCombat) == 0) return;
  if (CombatMode != CombatNone || ShipClass <= EscapePod) return;
  DrainKey(KeyFlyCombat);
  PrepareFight();
  FlyCombatLoop();
  if (DefencesLevel == 0) LoseShip();
  if (DefencesLevel > 0) ClaimSector();
  DrawString(MessageLine1, MessagePanelX, MessageLine1Y);
  // A key the fight left untaken must not act in the turn loop.
  ClearKeyState();
}
