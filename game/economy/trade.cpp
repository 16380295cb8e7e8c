// T trades with the base of the player's sector, once per base for the whole
// game; B moves the ship's credits into the bank.
#include "game/economy/economy.h"
#include "game/economy/economy_support.h"
#include "game/state/game_state.h"
#include "platform/platform.h"

namespace {

constexpr int32_t KeyTrade = 'T';
constexpr int32_t KeyBank = 'B';

// A hunter roll that comes out below this finds the crew on its first T.
constexpr int32_t HuntersFindCrewBelow = 7;
// At a base that has traded already the crew lingers, and the second roll
// finds them far more often.
constexpr int32_t HuntersFindLingeringCrewBelow = 75;

// On top of the fixed part the market adds 50 up to the tuned maximum, and
// the costs of the deal take 50 to 200 back.
constexpr int32_t TradeDrawLow = 50;
constexpr int32_t TradeCostDrawMax = 200;

// Every T whose body runs ends in ClearKeyState, whatever way it leaves; the
// caller clears after this returns.
void TradeBody() {
  int32_t* cell = PlayerCell();
  if (cell[BaseStrength] == 0) {
    MessageLine1 = "NO TRADEING AVAILABLE HERE BASE is 0";
    return;
  }
  ChanceRoll = RandomInt(1, TradeHunterRollRange);
  if (ChanceRoll < HuntersFindCrewBelow) {
    HunterAlert = HuntersFoundTrading;
    return;
  }
  MessageLine1 = "NO TRADEING AVAILABLE HERE";
  if (cell[TradedFlag] == 1) {
    ChanceRoll = RandomInt(1, TradeHunterRollRange);
    if (ChanceRoll < HuntersFindLingeringCrewBelow) HunterAlert = HuntersFoundTrading;
    return;
  }
  ShopMenu = ShopMenuNone;
  const int32_t kind = cell[BaseKind];
  if (kind == SpaceStation) {
    MessageLine1 = "SPACE STATIONS DONT TRADE, BUT BANKING OK";
    return;
  }
  if (kind < Planet || kind > DockedSpacecraft) return;

  MessageLine1 = "TRADEING WITH BASE Your Crew Negotiate";
  // A bigger ship, more bays and more crew all fetch better prices.
  const int32_t levels =
      WrapAdd(WrapAdd(WrapMul(9, ShipClass), WrapMul(11, CargoLevel)), WrapMul(8, CrewLevel));
  ScratchValue = WrapMul(9, levels);
  ScratchValue = WrapAdd(ScratchValue, RandomInt(TradeDrawLow, TradeProfitRandomMax));
  ScratchValue = WrapSub(ScratchValue, RandomInt(TradeDrawLow, TradeCostDrawMax));
  if (kind == MoonBase) ScratchValue = WrapAdd(ScratchValue, MoonBaseTradeBonus);
  if (ScratchValue < 0) ScratchValue = 0;
  MessageLine2 = "Ship=" + IntToString(ShipClass) + " Bays=" + IntToString(CargoLevel) +
                 " Crew=" + IntToString(CrewLevel) + "+Prices?. PROFIT=" + IntToString(ScratchValue);
  ShipCredits = WrapAdd(ShipCredits, ScratchValue);
  cell[TradedFlag] = 1;
}

}  // namespace

void TradeWithBase() {
  if (TakeKeyHits(KeyTrade) == 0) return;
  if (ShipClass <= EscapePod) return;
  if (CombatMode != CombatNone) return;
  DrainKey(KeyTrade);
  TradeBody();
  ClearKeyState();
}

// An escape pod can bank too: the bank only wants a working base.
void DepositCredits() {
  if (TakeKeyHits(KeyBank) == 0) return;
  if (CombatMode != CombatNone) return;
  if (PlayerCell()[BaseStrength] <= 0) return;
  DrainKey(KeyBank);
  ShopMenu = ShopMenuNone;
  const int32_t kind = PlayerCell()[BaseKind];
  if (kind == OuterSpace || kind == DockedSpacecraft) {
    MessageLine1 = "NO UNIVERSAL BANK IN THIS SECTOR";
    MessageLine2 = "";
  } else if (kind >= SpaceStation && kind <= MoonBase) {
    MessageLine1 = "BANKED ONBOARD CREDITS TO UNIVERSAL BANK";
    MessageLine2 = "";
    BankedCredits = WrapAdd(BankedCredits, ShipCredits);
    ShipCredits = 0;
  }
}
