// Encounters and step combat: the commands that start and end fights, the
// combat dispatch that runs the fight under way, and the texts other
// subsystems react to.
#pragma once

#include <string_view>

// Called by the turn loop's block table for key C, first of the command
// blocks: starts a ship-to-ship fight.
void AttackShips();
// Called by the turn loop's block table for key F, after the mission line:
// fires a special weapon during a fight.
void FireSpecialWeapon();
// Called by the turn loop every frame right after the trade block: turns the
// trade's hunter alert into the hunters' fight.
void HuntersFound();
// Called by the turn loop every frame right after HuntersFound: turns a
// pending boarding into the boarders' fight.
void HuntersBoard();
// Called by the turn loop's block table for key A, after HuntersBoard:
// starts a fight against the sector's base.
void AttackBase();
// Called by the turn loop's block table for key R, after the bank deposit:
// buys the way out of a fight.
void RunAway();
// Called by the status display every frame, right after it has located the
// player's cell: pirates may jump a ship that has just arrived.
void ArrivalAmbush();
// Called by the turn loop every frame after the message lines are drawn and
// before the present: runs the step-combat screen of the current mode.
void CombatDispatch();

// The special weapon's text on the first message line; while it stands
// there the status display shows the blast in the video sensor.
constexpr std::string_view kSpecialWeaponFired = "SPECIAL WEAPON FIRED BUT NO BOUNTY";
// The warning a move gives a ship without crew. A ship fight wipes it from
// the message lines: a crewless ship in a fight has other news.
constexpr std::string_view kNoCrewWarning = "WARNING! NO CREW WARNING NO CREW! WARNING!";
