// The four turn-stepped combat screens and what they share. Each draws its
// fight into the message panel once per frame and plays at most one exchange
// per frame, on a space-bar press.
#pragma once

#include <cstdint>

// Called by CombatDispatch once per frame while CombatMode is 1 and the ship
// is more than an escape pod.
void ShipToShipCombatStep();
// Called by CombatDispatch once per frame while CombatMode is 2 and the ship
// is more than an escape pod.
void ShipToBaseCombatStep();
// Called by CombatDispatch once per frame while CombatMode is 3 and the ship
// is more than an escape pod.
void HuntersTradeCombatStep();
// Called by CombatDispatch once per frame while CombatMode is 4 and the ship
// is more than an escape pod.
void HuntersBoardingCombatStep();

// Called first by every step-combat screen: the plunder so far and the step
// prompt.
void DrawStepCombatHeader();
// Called by every step-combat screen once it has drawn a step's roll: the
// prompt turns over and both message lines make room for the exchange.
void BeginCombatStep();

// A count lowered by a hit, never below 0.
inline int32_t LoweredByOne(int32_t count) { return count < 1 ? 0 : count - 1; }
