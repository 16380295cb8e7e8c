// Sector travel: the arrow keys move the ship one sector at a time through
// the play area, a wreck may turn up in a sector the ship enters and can be
// searched, every press gives the bounty hunters a chance to board, and the
// moves count down to a fresh roll of the ships of the whole system.
#include <string_view>

#include "game/combat/combat.h"
#include "game/state/galaxy.h"
#include "game/state/game_state.h"
#include "game/state/key_hits.h"
#include "game/state/wrapping.h"
#include "game/turn/turn.h"
#include "platform/platform.h"

namespace {

constexpr int32_t KeyInvestigate = 'I';

// ---- Moves ---------------------------------------------------------------------

struct Move {
  int32_t key;
  int32_t* offset;  // PositionX or PositionY
  int32_t step;     // +1 or -1
  int32_t limit;    // the offset the ship cannot pass
};
// Down enters the sector shown below on the chart, 100 numbers higher; right
// the one beside it, one number higher.
constexpr Move kMoves[] = {
    {KeyRight, &PositionX, +1, PositionMaxX},
    {KeyLeft, &PositionX, -1, PositionMinX},
    {KeyDown, &PositionY, +1, PositionMaxY},
    {KeyUp, &PositionY, -1, PositionMinY},
};

constexpr int32_t WreckChance = 40;  // one sector in 40 holds a wreck when entered
constexpr int32_t BoardedBelow = 4;  // a boarding roll below this brings the hunters

constexpr std::string_view kMoving = "Moveing to new space sector";
constexpr std::string_view kNoCrew2 = "SHIP MAY BE CAPTURED BY HUNTERS INSTANTLY";

const Move* MoveFor(int32_t key) {
  for (const Move& move : kMoves) {
    if (move.key == key) return &move;
  }
  return nullptr;
}

bool StepAllowed(const Move& move) {
  return move.step > 0 ? *move.offset < move.limit : *move.offset > move.limit;
}

void StepIntoSector(const Move& move) {
  *move.offset += move.step;
  ChanceRoll = RandomInt(1, WreckChance);
  LocatePlayerCell();
  if (ChanceRoll == 1) PlayerCell()[WreckPresent] = 1;
  MessageLine1 = kMoving;
  MessageLine2.clear();
  JustArrived = 1;
  // A loaded game may hold any countdown; it wraps as it always has.
  TurnCountdown = WrapAdd(TurnCountdown, -1);
  // A ship without crew cannot repel boarders; the player is told on every
  // move until hunters are already on their way.
  if (CombatMode == CombatNone && HunterAlert == HuntersNone && CrewLevel == 0 && ShipClass > EscapePod) {
    MessageLine1 = kNoCrewWarning;
    MessageLine2 = kNoCrew2;
  }
}

// ---- Wreck search ---------------------------------------------------------------

constexpr std::string_view kSearching = "You search a disintegrating spaceship be Quick";
constexpr std::string_view kFound = "found credits ";

// ---- Ship re-roll --------------------------------------------------------------

constexpr int32_t TurnsBetweenRerolls = 50;

}  // namespace

void MoveSector(int32_t key) {
  const Move* move = MoveFor(key);
  if (move == nullptr) return;
  if (TakeKeyHits(key) == 0) return;
  if (CombatMode != CombatNone) return;
  DrainKey(key);
  ShopMenu = ShopMenuNone;
  if (StepAllowed(*move)) StepIntoSector(*move);
  // Hunters may come aboard after any press, even one that bumped into the
  // edge of the play area.
  ChanceRoll = RandomInt(1, BoardingChanceRange);
  if (ChanceRoll < BoardedBelow) HunterAlert = HuntersWillBoard;
}

void InvestigateWreck() {
  if (TakeKeyHits(KeyInvestigate) == 0) return;
  if (CombatMode != CombatNone) return;
  if (PlayerCell()[WreckPresent] != 1) return;
  DrainKey(KeyInvestigate);
  ShopMenu = ShopMenuNone;
  Plunder = RandomInt(1, WreckSalvageMax);
  ShipCredits = WrapAdd(ShipCredits, Plunder);
  MessageLine1 = kSearching;
  MessageLine2 = kFound;
  MessageLine2 += IntToString(Plunder);
  PlayerCell()[WreckPresent] = 0;
  Plunder = 0;
  HunterAlert = HuntersNone;
}

void CountdownExpiry() {
  if (TurnCountdown >= 1) return;
  RerollSystemShips();
  TurnCountdown = TurnsBetweenRerolls;
}
