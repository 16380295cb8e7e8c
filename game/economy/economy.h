// Trade, the bank, the shop and missions. Every entry point is a block of
// the turn loop's frame.
#pragma once

#include <cstdint>

// Key T, block after the five upgrades (turn loop), right before HuntersFound: trades with the sector's base.
void TradeWithBase();
// Key B, block after AttackBase (turn loop): banks the ship's credits.
void DepositCredits();

// Key Y, block after FireSpecialWeapon (turn loop): opens the upgrade price list.
void ShowUpgradePrices();
// Key W, block right after ShowUpgradePrices (turn loop): opens the special-weapon price list.
void ShowSpecialWeaponPrices();
// Every frame, block right after ShowSpecialWeaponPrices (turn loop): draws the upgrade list while open.
void UpgradePriceList();
// Every frame, block right after UpgradePriceList (turn loop): draws the special-weapon list while open.
void SpecialWeaponPriceList();
// Keys 6, 7, 8, 9, 0, one block each after SpecialWeaponPriceList (turn loop), told its key: buys a weapon.
void BuySpecialWeapon(int32_t key);
// Key 1, block right after the special weapons' key 0 (turn loop): buys the next ship class.
void UpgradeShip();
// Key 2, block right after UpgradeShip (turn loop): buys a weapons level.
void UpgradeWeapons();
// Key 3, block right after UpgradeWeapons (turn loop): buys a defences level.
void UpgradeDefences();
// Key 4, block right after UpgradeDefences (turn loop): buys a crew level.
void UpgradeCrew();
// Key 5, block right after UpgradeCrew (turn loop): buys a cargo level.
void UpgradeCargo();
// Key P, fifth block of the frame (turn loop), after LoadGame: buys the map of the system's links.
void BuyMaps();

// Every frame, block right after CountdownExpiry (turn loop): pays a mission on reaching its sector.
void MissionPayment();
// Key M, block right after MissionPayment (turn loop): takes a mission from the sector's base.
void AcceptMission();
// Every frame, block right after AcceptMission (turn loop): draws the mission line.
void MissionLine();
