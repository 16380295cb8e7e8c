#include "game/hyperjump/hyperjump.h"

#include <cstring>

#include "game/state/galaxy.h"
#include "game/state/game_state.h"
#include "game/state/key_hits.h"
#include "platform/platform.h"

namespace {

constexpr int32_t KeyJ = 'J';

// Fields 0..12 travel with a system: its bases, their strength, the
// traded-here flags, the links, a bought map and the wrecks. Field 13 and
// beyond stay with the live grid.
constexpr int32_t kExchangedFields = WreckPresent + 1;

// Systems 1..50 are put away on departure (the ones a save file carries);
// any store may be brought in. Outside these bounds no grid moves.
constexpr int32_t kHighestStoredDeparture = 50;

constexpr const char* kHyperjumped = "HYPERJUMPED to System ";

bool ExchangeAllowed(int32_t from, int32_t to) {
  return from >= 1 && from <= kHighestStoredDeparture && to >= 1 && to <= SystemCount;
}

void CopyPlayArea(GridCells* from, GridCells* to) {
  for (int32_t x = PlayAreaMinX; x <= PlayAreaMaxX; ++x) {
    for (int32_t y = PlayAreaMinY; y <= PlayAreaMaxY; ++y) {
      std::memcpy(to[x][y], from[x][y], kExchangedFields * sizeof(int32_t));
    }
  }
}

// The system left goes into its store as it is, encounters included; the
// target's store becomes the live grid. A jump to the current system reads
// back what it just stored.
void HyperjumpSwap() {
  if (ExchangeAllowed(CurrentSystem, HyperjumpTarget)) {
    CopyPlayArea(SectorGrid, SystemGridStore[CurrentSystem]);
    CopyPlayArea(SystemGridStore[HyperjumpTarget], SectorGrid);
  }
  CurrentSystem = HyperjumpTarget;
  MessageLine2.clear();
  // Ships do not wait for the player: the arrival system gets new ones.
  RerollSystemShips();
  MessageLine1 = kHyperjumped + IntToString(CurrentSystem);
}

}  // namespace

// The ship keeps its coordinates and arrives at the same x and y of the
// target system. A jump is not a move: no countdown step, no ambush, no
// wreck or boarding roll.
void Hyperjump() {
  if (TakeKeyHits(KeyJ) == 0) return;
  if (CombatMode != CombatNone) return;
  if (PlayerCell()[HyperjumpLink] <= 0) return;
  DrainKey(KeyJ);
  // The link is read once; the arrival sector's own link waits for another J.
  HyperjumpTarget = PlayerCell()[HyperjumpLink];
  HyperjumpSwap();
  ClearKeyState();
}
