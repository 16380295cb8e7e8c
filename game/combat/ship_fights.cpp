// The two ship fights: against the sector's pirates, with the police at the
// player's side, and against the sector's base, with the pirates at the
// player's side. The neutral craft pick a side by their roll. Both fights
// share one frame; what differs is data: the sides, their pictures and
// labels, and one table of exchanges per fight.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/combat/combat.h"
#include "game/combat/shots.h"
#include "game/combat/step_combat.h"
#include "game/state/game_state.h"
#include "game/state/key_hits.h"
#include "game/state/wrapping.h"
#include "game/state/message_panel.h"
#include "platform/platform.h"

namespace {

// ---- Sides ---------------------------------------------------------------------------

// The parties of a fight, as the exchanges and the screen name them; a miss
// strikes nobody.
enum class Party { Ally, Enemy, FriendlyNeutrals, HostileNeutrals, Player, Nobody };

// Side flags an exchange needs, as bits.
constexpr uint32_t NeedsAlly = 1;
constexpr uint32_t NeedsFriendly = 2;
constexpr uint32_t NeedsHostile = 4;
constexpr uint32_t NeedsEnemy = 8;

// The stance rolls are drawn from 1 to 200 when a fight finds them unset.
constexpr int32_t StanceRollMax = 200;
constexpr int32_t AllyJoinsAbove = 50;
constexpr int32_t NeutralsFriendlyAbove = 100;
constexpr int32_t NeutralsHostileBelow = 70;

// ---- Exchanges -------------------------------------------------------------------------

// How the player's ship takes part: a shot that involves the ship needs a
// ship, and its effect needs the ship's defences standing; the ship's own
// miss and a hit by hostile neutrals need both even for the shot.
enum class ShipPart { None, InShot, Armed };

// How a hit on a side's count settles its flag: at once when the count
// falls below 1 (a fallen base leaves outer space behind), or by the next
// frame's stance refresh, unless the count went below 0.
enum class Lowering { NextFrame, AtOnce };

struct Exchange {
  int32_t roll;
  uint32_t needs;
  ShipPart ship;
  void (*animate)();
  int32_t fromX, fromY, toX, toY, steps;
  Party target;
  Lowering lowering;
  bool plunder;    // a hit by the player's side earns plunder
  bool secondHit;  // the player's own hits may strike twice
  std::string_view text;
  std::string_view secondText;
};

constexpr Exchange kShipToShipExchanges[] = {
    {1, NeedsAlly | NeedsEnemy, ShipPart::None, AnimateShotBlue, 322, 457, 550, 487, 226, Party::Enemy,
     Lowering::NextFrame, true, false, "Police 'P' fire at Pirates 'X' HIT", ""},
    {2, NeedsAlly | NeedsHostile, ShipPart::None, AnimateShotBlue, 322, 457, 530, 457, 208,
     Party::HostileNeutrals, Lowering::NextFrame, true, false, "Police 'P' fire at Neutral craft 'N' HIT",
     ""},
    {3, NeedsFriendly | NeedsEnemy, ShipPart::None, AnimateShotGreen, 373, 506, 550, 487, 187, Party::Enemy,
     Lowering::NextFrame, true, false, "Neutral 'N' fire at Pirates 'X' HIT", ""},
    {5, NeedsEnemy, ShipPart::InShot, AnimateShotYellow, 360, 535, 550, 487, 190, Party::Enemy,
     Lowering::NextFrame, true, true, "YOU 'you' fire at Pirates 'X' HIT",
     "YOU 'you' fire at Pirates 'X' HIT 2Pts"},
    {6, NeedsHostile, ShipPart::InShot, AnimateShotYellow, 360, 535, 530, 457, 180, Party::HostileNeutrals,
     Lowering::NextFrame, true, true, "YOU 'you' fire at Neutral craft 'N' HIT",
     "YOU 'you' fire at Neutral craft 'N' HIT 2Pts"},
    {7, NeedsAlly, ShipPart::None, AnimateShotBlue, 322, 457, 500, 487, 113, Party::Nobody,
     Lowering::NextFrame, false, false, "Police 'P' fire and miss", ""},
    {8, NeedsFriendly, ShipPart::None, AnimateShotGreen, 373, 506, 500, 487, 113, Party::Nobody,
     Lowering::NextFrame, false, false, "Neutral 'N' fire and miss", ""},
    {9, 0, ShipPart::Armed, AnimateShotYellow, 360, 535, 500, 487, 139, Party::Nobody, Lowering::NextFrame,
     false, false, "YOU 'you' fire and miss", ""},
    {10, NeedsAlly | NeedsEnemy, ShipPart::None, AnimateShotRed, 550, 487, 322, 457, 232, Party::Ally,
     Lowering::NextFrame, false, false, "Pirates 'X' fire at Police 'P' HIT", ""},
    {11, NeedsAlly | NeedsHostile, ShipPart::None, AnimateShotGreen, 530, 457, 322, 457, 228, Party::Ally,
     Lowering::NextFrame, false, false, "Neutral 'N' fire at Police 'P' HIT", ""},
    {12, NeedsFriendly | NeedsEnemy, ShipPart::None, AnimateShotRed, 550, 487, 373, 506, 177,
     Party::FriendlyNeutrals, Lowering::NextFrame, false, false, "Pirates 'X' fire at Neutral 'N' HIT'", ""},
    {14, NeedsEnemy, ShipPart::InShot, AnimateShotRed, 550, 487, 360, 535, 190, Party::Player,
     Lowering::NextFrame, false, false, "Pirates 'X' fire at YOU 'you' HIT", ""},
    {15, NeedsHostile, ShipPart::Armed, AnimateShotGreen, 530, 457, 360, 535, 170, Party::Player,
     Lowering::NextFrame, false, false, "Neutral 'N' fire at YOU 'you' HIT", ""},
    {16, NeedsEnemy, ShipPart::None, AnimateShotRed, 550, 487, 360, 457, 170, Party::Nobody,
     Lowering::NextFrame, false, false, "Pirates 'X' fire and miss", ""},
    {17, NeedsHostile, ShipPart::None, AnimateShotGreen, 550, 457, 360, 487, 170, Party::Nobody,
     Lowering::NextFrame, false, false, "Neutral 'N' fire and miss", ""},
};

constexpr Exchange kShipToBaseExchanges[] = {
    {1, NeedsAlly | NeedsEnemy, ShipPart::None, AnimateShotRed, 322, 457, 550, 487, 226, Party::Enemy,
     Lowering::AtOnce, true, false, "Pirates 'X' fire at 'BASE' HIT", ""},
    {2, NeedsAlly | NeedsHostile, ShipPart::None, AnimateShotRed, 322, 457, 530, 457, 208,
     Party::HostileNeutrals, Lowering::AtOnce, true, false, "Pirates 'X' fire at Neutral craft 'N' HIT", ""},
    {3, NeedsFriendly | NeedsEnemy, ShipPart::None, AnimateShotGreen, 373, 506, 550, 487, 187, Party::Enemy,
     Lowering::AtOnce, true, false, "Neutral 'N' fire at 'BASE' HIT", ""},
    {5, NeedsEnemy, ShipPart::InShot, AnimateShotYellow, 360, 535, 550, 487, 190, Party::Enemy,
     Lowering::AtOnce, true, true, "YOU 'you' fire at 'BASE' HIT", "YOU 'you' fire at 'BASE' HIT 2Pts"},
    {6, NeedsHostile, ShipPart::InShot, AnimateShotYellow, 360, 535, 530, 457, 180, Party::HostileNeutrals,
     Lowering::NextFrame, true, true, "YOU 'you' fire at Neutral craft 'N' HIT",
     "YOU 'you' fire at Neutral craft 'N' HIT 2Pts"},
    {7, NeedsAlly, ShipPart::None, AnimateShotRed, 322, 457, 500, 487, 113, Party::Nobody,
     Lowering::NextFrame, false, false, "Pirates 'X' fire and miss", ""},
    {8, NeedsFriendly, ShipPart::None, AnimateShotGreen, 373, 506, 500, 487, 113, Party::Nobody,
     Lowering::NextFrame, false, false, "Neutral 'N' fire and miss", ""},
    {9, 0, ShipPart::Armed, AnimateShotYellow, 360, 535, 500, 487, 139, Party::Nobody, Lowering::NextFrame,
     false, false, "YOU 'you' fire and miss", ""},
    {10, NeedsAlly | NeedsEnemy, ShipPart::None, AnimateShotBlue, 550, 487, 322, 457, 232, Party::Ally,
     Lowering::NextFrame, false, false, "'BASE' fire at Pirates 'X' HIT", ""},
    {11, NeedsAlly | NeedsHostile, ShipPart::None, AnimateShotGreen, 530, 457, 322, 457, 228, Party::Ally,
     Lowering::NextFrame, false, false, "Neutral 'N' fire at Pirates 'X' HIT", ""},
    {12, NeedsFriendly | NeedsEnemy, ShipPart::None, AnimateShotBlue, 550, 487, 373, 506, 177,
     Party::FriendlyNeutrals, Lowering::NextFrame, false, false, "'BASE' fire at Neutral 'N' HIT'", ""},
    {14, NeedsEnemy, ShipPart::InShot, AnimateShotBlue, 550, 487, 360, 535, 190, Party::Player,
     Lowering::NextFrame, false, false, "'BASE' fire at YOU 'you' HIT", ""},
    {15, NeedsHostile, ShipPart::Armed, AnimateShotGreen, 530, 457, 360, 535, 170, Party::Player,
     Lowering::NextFrame, false, false, "Neutral 'N' fire at YOU 'you' HIT", ""},
    {16, NeedsEnemy, ShipPart::None, AnimateShotBlue, 550, 487, 360, 457, 170, Party::Nobody,
     Lowering::NextFrame, false, false, "'BASE' fire and miss", ""},
    {17, NeedsHostile, ShipPart::None, AnimateShotGreen, 550, 457, 360, 487, 170, Party::Nobody,
     Lowering::NextFrame, false, false, "Neutral 'N' fire and miss", ""},
};

// A step's roll: 1 to 17, drawn again while it is 4 or 13, which name no
// exchange.
constexpr int32_t ExchangeRollMax = 17;
constexpr int32_t kRedrawnRolls[] = {4, 13};

constexpr int32_t PlunderLow = 100;
constexpr int32_t PlunderHigh = 1000;
constexpr int32_t HitRollMax = 100;
// Each step of ship class, weapons and crew above the first adds this to the
// chance of a second hit.
constexpr int32_t HitChancePerLevel = 5;

// ---- The screen ------------------------------------------------------------------------

struct PartyPicture {
  Party party;
  const int32_t* picture;
  int32_t x, y;
};
struct PartyLabel {
  Party party;
  std::string_view prefix;
  std::string_view suffix;
  int32_t x, y;
};
struct Line {
  int32_t x1, y1, x2, y2;
};

struct ShipFight {
  int32_t allyField;   // the count of the player's cell on the player's side
  int32_t enemyField;  // the count of the enemy
  int32_t enemyAttacksAbove;
  std::span<const Line> outline;           // drawn every frame
  std::span<const PartyPicture> pictures;  // in drawing order
  std::span<const PartyLabel> labels;      // in drawing order
  std::span<const Exchange> exchanges;
  std::string_view wonText;
  bool destructionTakesWeapons;
};

constexpr PartyPicture kShipToShipPictures[] = {
    {Party::Enemy, &EnemyPiratePicture, 550, 473},
    {Party::Player, &PlayerShipPicture, 305, 523},
    {Party::FriendlyNeutrals, &FriendlyNeutralPicture, 350, 495},
    {Party::HostileNeutrals, &HostileNeutralPicture, 530, 446},
    {Party::Ally, &PolicePicture, 300, 446},
};
constexpr PartyLabel kShipToShipLabels[] = {
    {Party::Ally, "P", ">", 280, 450},
    {Party::FriendlyNeutrals, "N", ">", 320, 500},
    {Party::HostileNeutrals, "   <", "N", 530, 450},
    {Party::Enemy, "     <", "X", 550, 480},
    {Party::Player, "You", ">", 275, 530},
};

// The base is drawn, not pictured: a box open to the left with two double
// bars in it.
constexpr Line kBaseOutline[] = {
    {550, 475, 600, 475}, {550, 505, 600, 505}, {600, 475, 600, 505}, {580, 500, 590, 500},
    {580, 496, 590, 496}, {560, 500, 570, 500}, {560, 496, 570, 496},
};
constexpr PartyPicture kShipToBasePictures[] = {
    {Party::Ally, &AllyPiratePicture, 300, 450},
    {Party::Player, &PlayerShipPicture, 305, 523},
    {Party::FriendlyNeutrals, &FriendlyNeutralPicture, 350, 495},
    {Party::HostileNeutrals, &HostileNeutralPicture, 530, 446},
};
constexpr PartyLabel kShipToBaseLabels[] = {
    {Party::Ally, "X", ">", 295, 455},
    {Party::FriendlyNeutrals, "N", ">", 320, 500},
    {Party::HostileNeutrals, "   <", "N", 530, 450},
    {Party::Enemy, "<", "BASE", 550, 480},
    {Party::Player, "You", ">", 275, 530},
};

// Pirates attack on a roll above 100; a base attacks whenever it stands.
constexpr ShipFight kShipToShip = {PoliceCount,
                                   PirateCount,
                                   100,
                                   {},
                                   kShipToShipPictures,
                                   kShipToShipLabels,
                                   kShipToShipExchanges,
                                   "No Ships Are Attacking Bounty/Plunder=",
                                   true};
constexpr ShipFight kShipToBase = {PirateCount,
                                   BaseStrength,
                                   0,
                                   kBaseOutline,
                                   kShipToBasePictures,
                                   kShipToBaseLabels,
                                   kShipToBaseExchanges,
                                   "BASE is Not Attacking Bounty/Plunder=",
                                   false};

// ---- Parties ---------------------------------------------------------------------------

int32_t* CountOf(const ShipFight& fight, Party party) {
  int32_t* cell = PlayerCell();
  switch (party) {
    case Party::Ally:
      return &cell[fight.allyField];
    case Party::Enemy:
      return &cell[fight.enemyField];
    case Party::FriendlyNeutrals:
    case Party::HostileNeutrals:
      return &cell[NeutralCount];
    case Party::Player:
    case Party::Nobody:
      break;
  }
  return &DefencesLevel;
}

int32_t* FlagOf(Party party) {
  switch (party) {
    case Party::Ally:
      return &AllyActive;
    case Party::Enemy:
      return &EnemyActive;
    case Party::FriendlyNeutrals:
      return &NeutralFriendly;
    case Party::HostileNeutrals:
      return &NeutralHostile;
    case Party::Player:
    case Party::Nobody:
      break;
  }
  return nullptr;
}

// Whether a party shows on the screen. The neutral craft show on the side
// they fight for, and not at all while both flags stand.
bool Shown(const ShipFight& fight, Party party) {
  const int32_t count = *CountOf(fight, party);
  switch (party) {
    case Party::Ally:
      return count > 0 && AllyActive == 1;
    case Party::Enemy:
      return count > 0 && EnemyActive == 1;
    case Party::FriendlyNeutrals:
      return count > 0 && NeutralFriendly == 1 && NeutralHostile == 0;
    case Party::HostileNeutrals:
      return count > 0 && NeutralHostile == 1 && NeutralFriendly == 0;
    case Party::Player:
    case Party::Nobody:
      break;
  }
  return ShipClass > EscapePod && DefencesLevel > 0;
}

// ---- The frame's steps -----------------------------------------------------------------

void DrawRollsAndStances(const ShipFight& fight) {
  if (AllyRoll == 0) AllyRoll = RandomInt(1, StanceRollMax);
  if (NeutralRoll == 0) NeutralRoll = RandomInt(1, StanceRollMax);
  if (EnemyRoll == 0) EnemyRoll = RandomInt(1, StanceRollMax);
  // A roll that misses its threshold leaves the flag as an earlier fight
  // left it.
  if (AllyRoll > AllyJoinsAbove) AllyActive = 1;
  if (NeutralRoll > NeutralsFriendlyAbove) {
    NeutralFriendly = 1;
    NeutralHostile = 0;
  }
  if (NeutralRoll < NeutralsHostileBelow) {
    NeutralHostile = 1;
    NeutralFriendly = 0;
  }
  if (EnemyRoll > fight.enemyAttacksAbove) EnemyActive = 1;
  // A side with nobody left stops fighting.
  const int32_t* cell = PlayerCell();
  if (cell[fight.enemyField] == 0) EnemyActive = 0;
  if (cell[fight.allyField] == 0) AllyActive = 0;
  if (cell[NeutralCount] == 0) {
    NeutralFriendly = 0;
    NeutralHostile = 0;
  }
}

void DrawParties(const ShipFight& fight) {
  for (const Line& line : fight.outline) DrawLineSegment(line.x1, line.y1, line.x2, line.y2);
  for (const PartyPicture& picture : fight.pictures) {
    if (picture.party == Party::Player || Shown(fight, picture.party)) {
      DrawImageAt(*picture.picture, picture.x, picture.y, 0);
    }
  }
}

void DrawLabels(const ShipFight& fight) {
  for (const PartyLabel& label : fight.labels) {
    if (!Shown(fight, label.party)) continue;
    std::string text(label.prefix);
    text += IntToString(*CountOf(fight, label.party));
    text += label.suffix;
    DrawString(text, label.x, label.y);
  }
}

bool IsRedrawn(int32_t roll) {
  for (int32_t redrawn : kRedrawnRolls) {
    if (roll == redrawn) return true;
  }
  return false;
}

// One step per frame however often the space bar went down.
void TakeSpaceBarStep() {
  CombatRoll = 0;
  if (TakeKeyHits(KeySpace) == 0) return;
  do {
    DrainKey(KeySpace);
    CombatRoll = RandomInt(1, ExchangeRollMax);
  } while (IsRedrawn(CombatRoll));
  BeginCombatStep();
  HitChance = WrapAdd(WrapAdd(WrapMul(HitChancePerLevel, WrapSub(ShipClass, 1)),
                              WrapMul(HitChancePerLevel, WrapSub(WeaponsLevel, 1))),
                      WrapMul(HitChancePerLevel, WrapSub(CrewLevel, 1)));
}

bool FlagsStand(uint32_t needs) {
  return ((needs & NeedsAlly) == 0 || AllyActive == 1) &&
         ((needs & NeedsFriendly) == 0 || NeutralFriendly == 1) &&
         ((needs & NeedsHostile) == 0 || NeutralHostile == 1) &&
         ((needs & NeedsEnemy) == 0 || EnemyActive == 1);
}

void LowerParty(const ShipFight& fight, const Exchange& exchange) {
  int32_t* count = CountOf(fight, exchange.target);
  int32_t* flag = FlagOf(exchange.target);
  const bool atOnce = exchange.lowering == Lowering::AtOnce;
  if (*count > (atOnce ? 1 : 0)) {
    *count -= 1;
    return;
  }
  *count = 0;
  if (flag != nullptr) *flag = 0;
  if (atOnce && exchange.target == Party::Enemy && fight.enemyField == BaseStrength) {
    PlayerCell()[BaseKind] = OuterSpace;
  }
}

void PlayExchange(const ShipFight& fight, const Exchange& exchange) {
  if (!FlagsStand(exchange.needs)) return;
  if (exchange.ship != ShipPart::None && ShipClass <= EscapePod) return;
  if (exchange.ship == ShipPart::Armed && DefencesLevel <= 0) return;
  ShotStartX = exchange.fromX;
  ShotStartY = exchange.fromY;
  ShotEndX = exchange.toX;
  ShotEndY = exchange.toY;
  ShotFrames = exchange.steps;
  exchange.animate();
  // The ship's defences are checked after the shot: a ship with none left
  // still draws fire, but nothing comes of it.
  if (exchange.ship != ShipPart::None && DefencesLevel <= 0) return;
  if (exchange.target != Party::Nobody) LowerParty(fight, exchange);
  MessageLine1 = exchange.text;
  if (exchange.plunder) Plunder = WrapAdd(Plunder, RandomInt(PlunderLow, PlunderHigh));
  if (exchange.secondHit) {
    HitRoll = RandomInt(1, HitRollMax);
    if (HitRoll < HitChance) {
      LowerParty(fight, exchange);
      MessageLine1 = exchange.secondText;
    }
  }
}

void LoseTheShip(const ShipFight& fight) {
  WeaponsLevel = 0;
  CrewLevel = 0;
  CargoLevel = 0;
  ShipClass = EscapePod;
  CombatMode = CombatNone;
  MessageLine2 = kShipDestroyed;
  ShipCredits = 0;
  if (fight.destructionTakesWeapons) SpecialWeapons = 0;
  Plunder = 0;
  AllyRoll = 0;
  NeutralRoll = 0;
  EnemyRoll = 0;
}

void WinTheFight(const ShipFight& fight) {
  MessageLine2 = fight.wonText;
  MessageLine2 += IntToString(Plunder);
  ShipCredits = WrapAdd(ShipCredits, Plunder);
  CombatMode = CombatNone;
  AllyRoll = 0;
  NeutralRoll = 0;
  EnemyRoll = 0;
}

void ShipFightStep(const ShipFight& fight) {
  DrawStepCombatHeader();
  if (CrewLevel == 0 && MessageLine1 == kNoCrewWarning) {
    MessageLine1.clear();
    MessageLine2.clear();
  }
  ShopMenu = ShopMenuNone;
  DrawRollsAndStances(fight);
  DrawParties(fight);
  TakeSpaceBarStep();
  DrawLabels(fight);
  for (const Exchange& exchange : fight.exchanges) {
    if (exchange.roll == CombatRoll) PlayExchange(fight, exchange);
  }
  // A ship lost in the step that also left nobody attacking is lost, not a
  // victory: the loss is what the player must read.
  const bool destroyed = DefencesLevel == 0;
  if (destroyed) LoseTheShip(fight);
  if (!destroyed && NeutralHostile == 0 && EnemyActive == 0) WinTheFight(fight);
  DrawString(MessageLine1, MessagePanelX, MessageLine1Y);
}

}  // namespace

void ShipToShipCombatStep() { ShipFightStep(kShipToShip); }
void ShipToBaseCombatStep() { ShipFightStep(kShipToBase); }
