// The shop: the two price lists, special weapons, the five upgrades and the
// hyperjump map. The bank pays for everything; the ship's credits have to be
// banked first.
#include <string>

#include "game/economy/economy.h"
#include "game/economy/economy_support.h"
#include "game/state/game_state.h"
#include "game/state/message_panel.h"
#include "platform/platform.h"

namespace {

constexpr int32_t KeyUpgradePrices = 'Y';
constexpr int32_t KeyWeaponPrices = 'W';
constexpr int32_t KeyMaps = 'P';

// The price lists sit in the message panel, one row every 20 pixels from the
// row of the second message line down.
constexpr int32_t ListTopY = MessageLine2Y;
constexpr int32_t ListRowStep = 20;

struct Upgrade {
  int32_t key;
  int32_t slot;             // ShipStats slot raised by one
  const int32_t* unitCost;  // price = current level x unit cost
  const char* offerLabel;   // followed by the level and the price
  const char* doneText;
  bool needsShip;  // an escape pod can only buy a ship
  const char* listLabel;
  const char* listHint;
};

// In key order 1 to 5; the price list shows them in the same order.
constexpr Upgrade kUpgrades[] = {
    {'1', 1, &ShipUpgradeUnitCost, "SHIP UPGRADE - CURRENT SIZE ", "SHIP HAS BEEN UPGRADED", false,
     "Ship Upgrade cost ", " Press'1'"},
    {'2', 2, &WeaponsUpgradeUnitCost, "WEAPONS UPGRADE-CURRENT ", "WEAPONS HAS BEEN UPGRADED", true,
     "Weapons Upgrade cost ", " Press'2'"},
    {'3', 3, &DefencesUpgradeUnitCost, "DEFENCES UPGRADE-CURRENT ", "DEFENSES HAS BEEN UPGRADED", true,
     "Defenses Upgrade cost ", " Press'3'"},
    {'4', 4, &CrewUpgradeUnitCost, "CREW UPGRADE-CURRENT ", "CREW HAS BEEN UPGRADED", true,
     "Crew Upgrade cost ", " Press'4'"},
    {'5', 5, &CargoUpgradeUnitCost, "CARGO UPGRADE-CURRENT ", "CARGO HAS BEEN UPGRADED", true,
     "Cargo Upgrade cost ", " Press'5'"},
};

struct SpecialWeaponRow {
  const char* label;
  const char* hint;
};

// Five names, one price and one count: the kind bought is only a label.
constexpr SpecialWeaponRow kSpecialWeapons[] = {
    {"EMP BOMB cost ", " Press'6'"},         {"NUCLEAR MISSILE cost ", " Press'7'"},
    {"SUPERLASER BURST cost ", " Press'8'"}, {"FLASH BOMB cost ", " Press '9'"},
    {"CLUSTER BOMB cost ", " Press'0'"},
};

int32_t UpgradePrice(const Upgrade& upgrade) { return WrapMul(ShipStats[upgrade.slot], *upgrade.unitCost); }

bool BaseOpen() { return PlayerCell()[BaseStrength] > 0; }

bool SellsUpgrades(int32_t kind) { return kind >= Planet && kind <= DockedSpacecraft; }

// Y and W share their shape: they only choose the list and name it.
void ShowPrices(int32_t key, const char* title, int32_t menu) {
  if (TakeKeyHits(key) == 0) return;
  if (CombatMode != CombatNone) return;
  if (!BaseOpen()) return;
  DrainKey(key);
  MessageLine1 = title;
  MessageLine2 = "";
  ShopMenu = menu;
  ClearKeyState();
}

// A price list shows only where its goods are sold, and not to a ship that
// has nothing left to buy; it comes back when the conditions hold again.
bool ListShown(int32_t menu, int32_t lowestKind) {
  if (ShopMenu != menu) return false;
  if (CombatMode != CombatNone) return false;
  const int32_t kind = PlayerCell()[BaseKind];
  if (kind < lowestKind || kind > DockedSpacecraft) return false;
  if (ShipClass >= BattleCruiser) return false;
  return BaseOpen();
}

void UpgradeBody(const Upgrade& upgrade) {
  ShopMenu = ShopMenuNone;
  MessageLine1 = "";
  MessageLine2 = "";
  const int32_t level = ShipStats[upgrade.slot];
  ScratchValue = UpgradePrice(upgrade);
  if (SellsUpgrades(PlayerCell()[BaseKind]) && level < TopLevel) {
    MessageLine1 = upgrade.offerLabel + IntToString(level) + " Price = " + IntToString(ScratchValue);
    if (BankCanPay(BankedCredits, ScratchValue)) {
      BankedCredits = WrapSub(BankedCredits, ScratchValue);
      ShipStats[upgrade.slot] = level + 1;
      MessageLine2 = upgrade.doneText;
    }
  }
}

void RunUpgrade(const Upgrade& upgrade) {
  if (TakeKeyHits(upgrade.key) == 0) return;
  if (upgrade.needsShip && ShipClass <= EscapePod) return;
  if (CombatMode != CombatNone) return;
  if (!BaseOpen()) return;
  DrainKey(upgrade.key);
  UpgradeBody(upgrade);
  ClearKeyState();
}

}  // namespace

void ShowUpgradePrices() { ShowPrices(KeyUpgradePrices, "SHIP UPGRADE PRICES", ShopMenuUpgrades); }

void ShowSpecialWeaponPrices() { ShowPrices(KeyWeaponPrices, "SPECIAL WEAPON PRICES", ShopMenuWeapons); }

// Prices are worked out afresh every frame, and a level already at the top
// still shows its price.
void UpgradePriceList() {
  if (!ListShown(ShopMenuUpgrades, Planet)) return;
  int32_t y = ListTopY;
  for (const Upgrade& upgrade : kUpgrades) {
    DrawString(upgrade.listLabel + IntToString(UpgradePrice(upgrade)) + upgrade.listHint, MessagePanelX, y);
    y += ListRowStep;
  }
}

void SpecialWeaponPriceList() {
  if (!ListShown(ShopMenuWeapons, SpaceStation)) return;
  int32_t y = ListTopY;
  for (const SpecialWeaponRow& row : kSpecialWeapons) {
    DrawString(row.label + IntToString(SpecialWeaponPrice) + row.hint, MessagePanelX, y);
    y += ListRowStep;
  }
}

// No clear at the end: every special-weapon key hit in one frame buys one
// weapon while the bank lasts, and the upgrade keys after them still count.
void BuySpecialWeapon(int32_t key) {
  if (TakeKeyHits(key) == 0) return;
  if (CombatMode != CombatNone) return;
  if (!BaseOpen()) return;
  DrainKey(key);
  if (BankCanPay(BankedCredits, SpecialWeaponPrice)) {
    ShopMenu = ShopMenuNone;
    BankedCredits = WrapSub(BankedCredits, SpecialWeaponPrice);
    SpecialWeapons = WrapAdd(SpecialWeapons, 1);
  }
  MessageLine1 = "";
  MessageLine2 = "";
}

void UpgradeShip() { RunUpgrade(kUpgrades[0]); }
void UpgradeWeapons() { RunUpgrade(kUpgrades[1]); }
void UpgradeDefences() { RunUpgrade(kUpgrades[2]); }
void UpgradeCrew() { RunUpgrade(kUpgrades[3]); }
void UpgradeCargo() { RunUpgrade(kUpgrades[4]); }

// The map needs no base: it is a download, and works even in an escape pod.
// The refusal text is fixed at 10000 whatever the map costs; only the
// success text shows the price paid.
void BuyMaps() {
  if (TakeKeyHits(KeyMaps) == 0) return;
  if (CombatMode != CombatNone) return;
  DrainKey(KeyMaps);
  MessageLine1 = "YOU DO NOT HAVE the CREDITs 10000";
  MessageLine2 = "";
  if (BankCanPay(BankedCredits, MapDownloadPrice)) {
    BankedCredits = WrapSub(BankedCredits, MapDownloadPrice);
    for (int32_t x = PlayAreaMinX; x <= PlayAreaMaxX; ++x) {
      for (int32_t y = PlayAreaMinY; y <= PlayAreaMaxY; ++y) SectorGrid[x][y][Mapped] = 1;
    }
    MessageLine1 = "MAPs DIGITAL DOWNLOAD " + IntToString(MapDownloadPrice);
    MessageLine2 = "";
  }
  ClearKeyState();
}
