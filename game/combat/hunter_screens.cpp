// The bounty hunters' fights: found while the crew traded, or aboard after a
// move. One screen, two prices for losing the crew.
#include <cstdint>
#include <string_view>

#include "game/combat/shots.h"
#include "game/combat/step_combat.h"
#include "game/state/game_state.h"
#include "game/state/key_hits.h"
#include "game/state/wrapping.h"
#include "platform/platform.h"

namespace {

enum class HunterEffect { None, HunterDown, CrewDown };

struct HunterExchange {
  int32_t roll;
  void (*animate)();
  int32_t fromX, fromY, toX, toY;
  std::string_view text;
  HunterEffect effect;
};
// Every exchange plays whatever the counts; the shot runs a fixed number of
// steps, so the player's hit stops 20 pixels short of the hunters.
constexpr HunterExchange kHunterExchanges[] = {
    {1, AnimateShotYellow, 352, 480, 610, 480, "You fire and HIT Bounty hunters", HunterEffect::HunterDown},
    {2, AnimateShotYellow, 352, 480, 500, 460, "You fire and MISS!", HunterEffect::None},
    {3, AnimateShotRed, 570, 480, 332, 480, "BountyHunters fire and HIT you", HunterEffect::CrewDown},
    {4, AnimateShotRed, 570, 480, 402, 460, "Bounty hunters fire and MISS!", HunterEffect::None},
};
constexpr int32_t HunterShotSteps = 238;
constexpr int32_t HunterRolls = 4;

constexpr int32_t PlunderLow = 100;
constexpr int32_t PlunderHigh = 1000;

struct HunterVariant {
  const int32_t* picture;
  int32_t pictureX, pictureY;
  // Boarders who kill the crew take the ship; hunters at a base leave it.
  bool takeShipWithCrew;
};
constexpr HunterVariant kFoundTrading = {&TradeHuntersPicture, 271, 441, false};
constexpr HunterVariant kBoarded = {&BoardingHuntersPicture, 270, 440, true};

void PlayHunterExchange(const HunterExchange& exchange) {
  ShotStartX = exchange.fromX;
  ShotStartY = exchange.fromY;
  ShotEndX = exchange.toX;
  ShotEndY = exchange.toY;
  ShotFrames = HunterShotSteps;
  exchange.animate();
  MessageLine1 = exchange.text;
  if (exchange.effect == HunterEffect::HunterDown) {
    Plunder = WrapAdd(Plunder, RandomInt(PlunderLow, PlunderHigh));
    HunterCount = LoweredByOne(HunterCount);
  } else if (exchange.effect == HunterEffect::CrewDown) {
    CrewLevel = LoweredByOne(CrewLevel);
  }
}

void LoseTheShip() {
  WeaponsLevel = 0;
  CrewLevel = 0;
  DefencesLevel = 0;
  CargoLevel = 0;
  ShipClass = EscapePod;
  MessageLine2 = "SHIP CAPTURED Pod Launched & ship credits lost";
  ShipCredits = 0;
  SpecialWeapons = 0;
  Plunder = 0;
}

void HuntersCombatStep(const HunterVariant& variant) {
  DrawStepCombatHeader();
  DrawImageAt(*variant.picture, variant.pictureX, variant.pictureY, 0);
  DrawString("Crew " + IntToString(CrewLevel), 300, 534);
  DrawString("Hunters " + IntToString(HunterCount), 560, 534);

  CombatRoll = 0;
  if (TakeKeyHits(KeySpace) != 0) {
    DrainKey(KeySpace);
    CombatRoll = RandomInt(1, HunterRolls);
    BeginCombatStep();
  }
  for (const HunterExchange& exchange : kHunterExchanges) {
    if (exchange.roll == CombatRoll) PlayHunterExchange(exchange);
  }
  CombatRoll = 0;

  // A count that is already gone ends the fight, also one that a step could
  // otherwise push below nothing.
  if (CrewLevel < 1) {
    CombatMode = CombatNone;
    HunterAlert = HuntersNone;
    MessageLine1 = "All Crew Killed or captured";
    if (variant.takeShipWithCrew) {
      LoseTheShip();
    } else {
      MessageLine2 = "Recruit more crew As fast as you can";
    }
  }
  if (HunterCount < 1) {
    CombatMode = CombatNone;
    HunterAlert = HuntersNone;
    ShipCredits = WrapAdd(ShipCredits, Plunder);
    MessageLine1 = "All Bounty Hunters Killed";
    MessageLine2 = "Bounty = " + IntToString(Plunder) + " Credits";
  }
}

}  // namespace

void HuntersTradeCombatStep() { HuntersCombatStep(kFoundTrading); }
void HuntersBoardingCombatStep() { HuntersCombatStep(kBoarded); }
