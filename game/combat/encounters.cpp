// Starting and ending the encounters: the attack commands, the ambush on
// arrival, the bounty hunters' two ways in, the special weapon, running away
// and the dispatch that runs the screen of the fight under way.
#include <cstdint>
#include <string_view>

#include "game/combat/combat.h"
#include "game/combat/step_combat.h"
#include "game/state/game_state.h"
#include "game/state/key_hits.h"
#include "game/state/wrapping.h"
#include "platform/platform.h"

namespace {

constexpr int32_t KeyAttackShips = 'C';
constexpr int32_t KeyFireSpecial = 'F';
constexpr int32_t KeyAttackBase = 'A';
constexpr int32_t KeyRunAway = 'R';

// Pirates jump one arrival in ten.
constexpr int32_t AmbushDie = 10;
constexpr int32_t AmbushAbove = 9;

// What a special weapon strikes in the player's sector: every craft, on
// whichever side it fights, and the base.
constexpr int32_t kSpecialWeaponTargets[] = {PirateCount, PoliceCount, NeutralCount, BaseStrength};

// The blocks that start a fight take no further hits of their key and give
// the fight a clean slate of plunder.
bool StartsFight(int32_t key) {
  if (TakeKeyHits(key) == 0) return false;
  if (CombatMode != CombatNone) return false;
  DrainKey(key);
  return true;
}

// An attack decides every side's stance afresh in the fight's first frame.
void OpenShipFight(int32_t mode, std::string_view message) {
  CombatMode = mode;
  MessageLine1 = message;
  MessageLine2.clear();
  Plunder = 0;
  AllyRoll = 0;
  NeutralRoll = 0;
  EnemyRoll = 0;
  ClearKeyState();
}

// A hunters' fight begins with as many hunters as the tuning allows at most.
void HuntersArrive(int32_t huntersMax, int32_t mode, std::string_view message) {
  ShopMenu = ShopMenuNone;
  HunterCount = RandomInt(1, huntersMax);
  CombatMode = mode;
  MessageLine1 = message;
  MessageLine2.clear();
  HunterAlert = HuntersNone;
  Plunder = 0;
  ClearKeyState();
}

struct Screen {
  int32_t mode;
  void (*step)();
};
constexpr Screen kScreens[] = {
    {CombatShipToShip, ShipToShipCombatStep},
    {CombatShipToBase, ShipToBaseCombatStep},
    {CombatHuntersTrade, HuntersTradeCombatStep},
    {CombatHuntersBoarding, HuntersBoardingCombatStep},
};

}  // namespace

void AttackShips() {
  if (!StartsFight(KeyAttackShips)) return;
  OpenShipFight(CombatShipToShip, "SHIP to SHIP COMBAT");
}

void AttackBase() {
  if (!StartsFight(KeyAttackBase)) return;
  ShopMenu = ShopMenuNone;
  OpenShipFight(CombatShipToBase, "SHIP to BASE COMBAT");
}

void ArrivalAmbush() {
  if (JustArrived != 1) return;
  if (PlayerCell()[PirateCount] > 0) {
    AmbushRoll = RandomInt(1, AmbushDie);
    if (AmbushRoll > AmbushAbove) {
      CombatMode = CombatShipToShip;
      Plunder = 0;
    }
  }
  // One roll per arrival, pirates or not.
  JustArrived = 0;
}

void FireSpecialWeapon() {
  if (TakeKeyHits(KeyFireSpecial) == 0) return;
  if (CombatMode <= CombatNone) return;
  if (SpecialWeapons <= 0) return;
  DrainKey(KeyFireSpecial);
  SpecialWeapons -= 1;
  int32_t* cell = PlayerCell();
  for (int32_t field : kSpecialWeaponTargets) cell[field] = LoweredByOne(cell[field]);
  MessageLine1 = kSpecialWeaponFired;
  MessageLine2.clear();
  ClearKeyState();
}

void HuntersFound() {
  if (CombatMode != CombatNone) return;
  if (HunterAlert != HuntersFoundTrading) return;
  if (PlayerCell()[BaseStrength] <= 0) return;
  HuntersArrive(TradeHuntersMax, CombatHuntersTrade, "BountyHunters have found you & crew Tradeing");
}

void HuntersBoard() {
  if (CombatMode != CombatNone) return;
  if (HunterAlert != HuntersWillBoard) return;
  HuntersArrive(BoardersMax, CombatHuntersBoarding, "BountyHunters Attack and have Boarded your ship");
}

void RunAway() {
  if (TakeKeyHits(KeyRunAway) == 0) return;
  if (CombatMode <= CombatNone) return;
  DrainKey(KeyRunAway);
  ShopMenu = ShopMenuNone;
  CombatMode = CombatNone;
  MessageLine1 = "YOU HAVE RUN AWAY ship credits lost and";
  MessageLine2 = "Credits paid To Enemy For freedom";
  Plunder = 0;
  BankedCredits = WrapSub(BankedCredits, RansomCost);
  HunterAlert = HuntersNone;
  // The bank is emptied and the rest of the ransom is not owed.
  if (BankedCredits < 0) BankedCredits = 0;
  ShipCredits = 0;
  // The keys stay pending: a move hit with R goes ahead in this same frame.
}

void CombatDispatch() {
  // An escape pod cannot fight: it drops every fight and every alert.
  for (const Screen& screen : kScreens) {
    if (CombatMode == screen.mode && ShipClass < 2) CombatMode = CombatNone;
  }
  if (HunterAlert > HuntersNone && ShipClass == EscapePod) HunterAlert = HuntersNone;
  // Each test reads the mode afresh; a screen only ever ends its fight, so
  // at most one runs.
  for (const Screen& screen : kScreens) {
    if (CombatMode == screen.mode && ShipClass > EscapePod) screen.step();
  }
}
