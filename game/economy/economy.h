// Trade, the bank, the shop and missions.
#pragma once

#include <cstdint>

void TradeWithBase();
void DepositCredits();

void ShowUpgradePrices();
void ShowSpecialWeaponPrices();
void UpgradePriceList();
void SpecialWeaponPriceList();
// One of the five special-weapon keys: 6, 7, 8, 9 or 0.
void BuySpecialWeapon(int32_t key);
void UpgradeShip();
void UpgradeWeapons();
void UpgradeDefences();
void UpgradeCrew();
void UpgradeCargo();
void BuyMaps();

void MissionPayment();
void AcceptMission();
void MissionLine();
