// The four turn-stepped combat screens and what they share. Each draws its
// fight into the message panel once per frame and plays at most one exchange
// per frame, on a space-bar press.
#pragma once

#include <cstdint>

// Once per frame, by CombatDispatch, while CombatMode is 1 and the ship is more than a pod.
void ShipToShipCombatStep();
// Once per frame, by CombatDispatch, while CombatMode is 2 and the ship is more than a pod.
void ShipToBaseCombatStep();
// Once per frame, by CombatDispatch, while CombatMode is 3 and the ship is more than a pod.
void HuntersTradeCombatStep();
// Once per frame, by CombatDispatch, while CombatMode is 4 and the ship is more than a pod.
void HuntersBoardingCombatStep();

// First thing in every step-combat screen: the plunder so far and the step prompt.
void DrawStepCombatHeader();
// By every step-combat screen once it has drawn a step's roll: turns the prompt, clears the lines.
void BeginCombatStep();

// A count lowered by a hit, never below 0.
inline int32_t LoweredByOne(int32_t count) { return count < 1 ? 0 : count - 1; }
