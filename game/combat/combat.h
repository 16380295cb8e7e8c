// Encounters and step combat.
#pragma once

void AttackShips();
void FireSpecialWeapon();
void HuntersFound();
void HuntersBoard();
void AttackBase();
void RunAway();
// Rolled by the status display after a move into a new sector.
void ArrivalAmbush();
// The step-combat screen of the current combat mode, at the end of a frame.
void CombatDispatch();
