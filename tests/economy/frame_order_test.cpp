/*
 * Hits several keys before a single frame at a planet and checks which of the shop, trade, bank
 * and mission blocks act on them. Each row of kCombinations gives the keys, the draws the commands
 * must take after the ally roll, and the Outcome expected, built by With from defaults. The rows
 * show that most blocks that act clear the key state, so blocks after them in the frame miss their
 * keys. Buying a special weapon and a deposit clear nothing, and neither does a refused block.
 */
#include <ostream>
#include <string>
#include <vector>

#include "economy/economy_fixture.h"

namespace {

// What the shop, trade, bank and mission blocks leave behind after one frame.
struct Outcome {
  // The defaults are the parked game's state with bank 50000 and ship 1000, so each row sets only
  // what changes.
  int32_t shopMenu = 0;
  int32_t specialWeapons = 0;
  int32_t shipClass = 2;
  int32_t weaponsLevel = 2;
  int32_t cargoLevel = 1;
  int32_t missionSector = 0;
  int32_t bankedCredits = 50000;
  int32_t shipCredits = 1000;
  int32_t traded = 0;
  int32_t mapped = 0;
  bool escapePending = false;

  bool operator==(const Outcome&) const = default;
};

// Lets gtest print both Outcomes when a row fails.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << "{menu " << o.shopMenu << ", weapons bought " << o.specialWeapons << ", class " << o.shipClass
             << ", weapons " << o.weaponsLevel << ", cargo " << o.cargoLevel << ", mission "
             << o.missionSector << ", bank " << o.bankedCredits << ", ship " << o.shipCredits << ", traded "
             << o.traded << ", mapped " << o.mapped << ", escape " << o.escapePending << "}";
}

struct Combination {
  const char* name;
  std::vector<int32_t> keys;   // all hit before the frame
  std::vector<int32_t> draws;  // after the ally roll
  Outcome expected;
};

// With the test tuning: ship and weapons upgrades cost 10000 from level 2,
// cargo 5000 from level 1, a special weapon and the map 5000 each; a trade
// drawing 50, 50 and 50 earns 333; a mission drawn as 5000, 1, 700 goes to
// sector 700.
Outcome With(void (*change)(Outcome&)) {
  // Starts from the defaults, so a field the lambda leaves alone is expected unchanged.
  Outcome o;
  change(o);
  return o;
}

const Combination kCombinations[] = {
    {"Y then 1: the list opens, its clear forgets the 1", {'Y', '1'}, {}, With([](Outcome& o) {
       o.shopMenu = 1;
     })},
    {"Y then W: W is forgotten", {'Y', 'W'}, {}, With([](Outcome& o) { o.shopMenu = 1; })},
    {"W then 6: the weapon key is forgotten", {'W', '6'}, {}, With([](Outcome& o) { o.shopMenu = 2; })},
    {"6 and 7: two weapons", {'6', '7'}, {}, With([](Outcome& o) {
       o.specialWeapons = 2;
       // Two weapons at 5000 each: 50000 - 10000. The first purchase leaves the 7 still heard.
       o.bankedCredits = 40000;
     })},
    {"1 and 2: only the ship upgrade", {'1', '2'}, {}, With([](Outcome& o) {
       o.shipClass = 3;
       o.bankedCredits = 40000;
     })},
    {"6 and 1: a weapon, then the ship", {'6', '1'}, {}, With([](Outcome& o) {
       o.specialWeapons = 1;
       o.shipClass = 3;
       // 5000 for the weapon and 10000 for the ship: 50000 - 15000.
       o.bankedCredits = 35000;
     })},
    {"5 and T: the upgrade's clear forgets the trade", {'5', 'T'}, {}, With([](Outcome& o) {
       o.cargoLevel = 2;
       o.bankedCredits = 45000;
     })},
    {"6 and T: a weapon and a trade", {'6', 'T'}, {50, 50, 50}, With([](Outcome& o) {
       o.specialWeapons = 1;
       o.bankedCredits = 45000;
       // The 1000 on the ship plus the 333 that a trade drawing 50, 50 and 50 earns.
       o.shipCredits = 1333;
       o.traded = 1;
     })},
    {"T and B: the trade's clear forgets the deposit", {'T', 'B'}, {50, 50, 50}, With([](Outcome& o) {
       o.shipCredits = 1333;
       o.traded = 1;
     })},
    {"6 and B: a weapon, then the deposit", {'6', 'B'}, {}, With([](Outcome& o) {
       o.specialWeapons = 1;
       // The weapon takes 5000 from the bank, then the 1000 on the ship is deposited: 45000 +
       // 1000.
       o.bankedCredits = 46000;
       o.shipCredits = 0;
     })},
    {"M and Y: the briefing's clear forgets the list", {'M', 'Y'}, {5000, 1, 700}, With([](Outcome& o) {
       o.missionSector = 700;
     })},
    {"M and T: the trade is forgotten", {'M', 'T'}, {5000, 1, 700}, With([](Outcome& o) {
       o.missionSector = 700;
     })},
    {"P and M: the map's clear forgets the mission", {'P', 'M'}, {}, With([](Outcome& o) {
       o.mapped = 1;
       o.bankedCredits = 45000;
     })},
    {"Escape and Y: the clear forgets Escape", {27, 'Y'}, {}, With([](Outcome& o) { o.shopMenu = 1; })},
    {"Escape and 6: no clear, Escape still pending", {27, '6'}, {}, With([](Outcome& o) {
       o.specialWeapons = 1;
       o.bankedCredits = 45000;
       o.escapePending = true;
     })},
    {"Escape and B: no clear, Escape still pending", {27, 'B'}, {}, With([](Outcome& o) {
       o.bankedCredits = 51000;
       o.shipCredits = 0;
       o.escapePending = true;
     })},
};

using EconomyFrameOrderTest = EconomyTest;

TEST_F(EconomyFrameOrderTest, KeyCombinationsInOneFrame) {
  for (const Combination& c : kCombinations) {
    SCOPED_TRACE(c.name);
    // SetUp at the top of each row discards the previous row's keys, credits and purchases.
    SetUp();
    ParkHere(Planet, 3);
    BankedCredits = 50000;
    ShipCredits = 1000;
    for (int32_t key : c.keys) script::HitKey(key);
    RunFrameWithDraws(c.draws);
    Outcome got;
    got.shopMenu = ShopMenu;
    got.specialWeapons = SpecialWeapons;
    got.shipClass = ShipClass;
    got.weaponsLevel = WeaponsLevel;
    got.cargoLevel = CargoLevel;
    got.missionSector = MissionSector;
    got.bankedCredits = BankedCredits;
    got.shipCredits = ShipCredits;
    got.traded = Here()[TradedFlag];
    got.mapped = SectorGrid[70][30][Mapped];
    // Escape counts as pending if at least one hit of it is left after the frame.
    got.escapePending = TakeKeyHits(KeyEscape) > 0;
    EXPECT_EQ(got, c.expected);
  }
}

// A refused block does not clear, so the blocks after it still hear their
// keys: T from an escape pod, then B.
TEST_F(EconomyFrameOrderTest, RefusedTradeLeavesTheDepositItsHit) {
  ParkHere(Planet, 3);
  ShipClass = EscapePod;
  ShipCredits = 500;
  script::HitKey('T');
  script::HitKey('B');
  RunFrames(1);
  // The escape pod's trade is refused without a clear, so B deposits all 500 ship credits.
  EXPECT_EQ(BankedCredits, StartingBank + 500);
  EXPECT_EQ(ShipCredits, 0);
}

}  // namespace
