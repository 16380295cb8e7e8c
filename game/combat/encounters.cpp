#include "game/combat/combat.h"

// The encounter rules arrive with the combat subsystem. Until then these
// blocks do nothing: their keys' hits stay pending, HunterAlert and
// JustArrived are set but not read, and no fight ever starts.
void AttackShips() {}
void FireSpecialWeapon() {}
void HuntersFound() {}
void HuntersBoard() {}
void AttackBase() {}
void RunAway() {}
void ArrivalAmbush() {}
void CombatDispatch() {}
