// Encounters and step combat: the commands that start and end fights, the
// combat dispatch that runs the fight under way, and the texts other
// subsystems react to.
#pragma once

#include <string_view>

// Key C, first command block of the frame (turn loop): starts a ship-to-ship fight.
void AttackShips();
// Key F, block after the mission line (turn loop): fires a special weapon during a fight.
void FireSpecialWeapon();
// Every frame, block right after the trade (turn loop): the trade's alert becomes the hunters' fight.
void HuntersFound();
// Every frame, block right after HuntersFound (turn loop): a pending boarding becomes the boarders' fight.
void HuntersBoard();
// Key A, block after HuntersBoard (turn loop): starts a fight against the sector's base.
void AttackBase();
// Key R, block after the bank deposit (turn loop): buys the way out of a fight.
void RunAway();
// Every frame, by the status display once it has located the player's cell: pirates may jump an arrival.
void ArrivalAmbush();
// Every frame, by the turn loop after the message lines, before the present: runs the fight's screen.
void CombatDispatch();

// The special weapon's text on the first message line; while it stands
// there the status display shows the blast in the video sensor.
constexpr std::string_view kSpecialWeaponFired = "SPECIAL WEAPON FIRED BUT NO BOUNTY";
// The warning a move gives a ship without crew. A ship fight wipes it from
// the message lines: a crewless ship in a fight has other news.
constexpr std::string_view kNoCrewWarning = "WARNING! NO CREW WARNING NO CREW! WARNING!";
// The loss of the ship, in a step fight or in fly combat alike.
constexpr std::string_view kShipDestroyed = "SHIP DESTROYED Pod Launched & ship credits lost";
