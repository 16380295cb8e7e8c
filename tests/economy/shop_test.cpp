/*
 * Tests the shop keys at a parked base: upgrades on '1' to '5', special weapons on '6' to '0', the
 * price lists on 'Y' and 'W', and the map download on 'P'. Each case calls SetUp afresh, places
 * the ship with ParkHere and sets the globals it needs. It then queues key hits, runs one frame
 * and checks credits, levels, message lines and ShopMenu. A hit on UnreadKey queued after the shop
 * key shows whether the command cleared the whole key state: if it is gone, the command cleared
 * it. Rows of kUpgradeKeys let every upgrade test run once per upgrade key.
 */
#include <climits>
#include <string>
#include <vector>

#include "economy/economy_fixture.h"

namespace {

// One upgrade key: the key code, the ShipStats slot it raises, the unit-cost global that prices
// it, the prefix of the offer line and the text shown after a purchase.
struct UpgradeKey {
  int32_t key;
  int32_t slot;
  // A pointer, so a case can overwrite the very global the game reads for this key's price.
  int32_t* unitCost;
  const char* label;
  const char* done;
};

// Keys '1' to '5' map to slots 1 to 5 in order.
const UpgradeKey kUpgradeKeys[] = {
    {'1', 1, &ShipUpgradeUnitCost, "SHIP UPGRADE - CURRENT SIZE ", "SHIP HAS BEEN UPGRADED"},
    {'2', 2, &WeaponsUpgradeUnitCost, "WEAPONS UPGRADE-CURRENT ", "WEAPONS HAS BEEN UPGRADED"},
    {'3', 3, &DefencesUpgradeUnitCost, "DEFENCES UPGRADE-CURRENT ", "DEFENSES HAS BEEN UPGRADED"},
    {'4', 4, &CrewUpgradeUnitCost, "CREW UPGRADE-CURRENT ", "CREW HAS BEEN UPGRADED"},
    {'5', 5, &CargoUpgradeUnitCost, "CARGO UPGRADE-CURRENT ", "CARGO HAS BEEN UPGRADED"},
};

using ShopTest = EconomyTest;

// Each upgrade key at a planet, priced by the level before the upgrade.
TEST_F(ShopTest, UpgradePurchases) {
  struct Case {
    const char* name;
    int32_t level;
    int32_t bankOverPrice;  // banked credits minus the price
    bool bought;
    // The first four cases use 3000; the last overrides it with 0.
    int32_t unitCost = 3000;
  };
  // Price is the level before the upgrade times the unit cost. At level 3 with 3000 the price is
  // 9000: a bank of 9000 buys and leaves 0 at level 4, while 8999 only shows the offer. At level
  // 0, or with a unit cost of 0, the price is 0.
  const Case cases[] = {
      {"exact price leaves 0", 3, 0, true},
      {"one credit short offers only", 3, -1, false},
      {"from level 0 is free", 0, 0, true},
      {"level 5 to 6", 5, 10, true},
      {"a unit cost of 0 is free at any level", 5, 0, true, 0},
  };
  for (const UpgradeKey& u : kUpgradeKeys) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(u.label) + c.name);
      // All cases share one TEST_F, so the fixture state is reset by hand for each.
      SetUp();
      ParkHere(Planet, 2);
      ShipStats[u.slot] = c.level;
      *u.unitCost = c.unitCost;
      const int32_t price = c.level * c.unitCost;
      BankedCredits = price + c.bankOverPrice;
      ShopMenu = 1;
      MessageLine2 = "old2";
      // Two hits of the key still raise the level by exactly one.
      script::HitKey(u.key, 2);
      script::HitKey(UnreadKey);
      RunFrames(1);
      EXPECT_FALSE(KeyStillPending(UnreadKey)) << "an upgrade clears the key state";
      EXPECT_EQ(ShopMenu, 0);
      // The offer line is written whether or not the purchase goes through.
      EXPECT_EQ(MessageLine1, u.label + std::to_string(c.level) + " Price = " + std::to_string(price));
      EXPECT_EQ(MessageLine2, c.bought ? u.done : "");
      EXPECT_EQ(ShipStats[u.slot], c.bought ? c.level + 1 : c.level);
      // A refused purchase leaves the bank as it was set.
      EXPECT_EQ(BankedCredits, c.bought ? c.bankOverPrice : price + c.bankOverPrice);
    }
  }
}

// No offer at all: both lines emptied, the list closed, nothing sold.
TEST_F(ShopTest, UpgradeRefusedWithoutOffer) {
  struct Case {
    const char* name;
    int32_t kind;
    int32_t level;
  };
  // Level 6 at a planet, or any level at a station or in outer space: no offer. ShopMenu starts at
  // 2 to show that either list is closed.
  const Case cases[] = {
      {"level 6", Planet, 6}, {"space station", SpaceStation, 2}, {"outer space", OuterSpace, 2}};
  for (const UpgradeKey& u : kUpgradeKeys) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(u.label) + c.name);
      SetUp();
      ParkHere(c.kind, 2);
      ShipStats[u.slot] = c.level;
      ShopMenu = 2;
      MessageLine1 = "old1";
      MessageLine2 = "old2";
      script::HitKey(u.key);
      script::HitKey(UnreadKey);
      RunFrames(1);
      EXPECT_FALSE(KeyStillPending(UnreadKey));
      EXPECT_EQ(ShopMenu, 0);
      EXPECT_EQ(MessageLine1, "");
      EXPECT_EQ(MessageLine2, "");
      EXPECT_EQ(ShipStats[u.slot], c.level);
      // No bank is set here, so the fixture's starting bank must be untouched.
      EXPECT_EQ(BankedCredits, StartingBank);
    }
  }
}

// In an escape pod only a new ship can be bought; the other four keys are
// not even heard, so the key state survives.
TEST_F(ShopTest, EscapePodBuysOnlyAShip) {
  for (const UpgradeKey& u : kUpgradeKeys) {
    SCOPED_TRACE(u.label);
    SetUp();
    ParkHere(Planet, 2);
    // Only slot 1 is set to EscapePod; slots 2 to 5 are zeroed so that any purchase would show.
    ShipStats[1] = EscapePod;
    for (int32_t slot = 2; slot <= 5; ++slot) ShipStats[slot] = 0;
    ShopMenu = 1;
    MessageLine1 = "old1";
    script::HitKey(u.key);
    script::HitKey(UnreadKey);
    RunFrames(1);
    // Even the keys that do nothing are consumed.
    EXPECT_FALSE(KeyStillPending(u.key));
    if (u.slot == 1) {
      EXPECT_EQ(ShipClass, 2);
      // The new ship costs one unit of ShipUpgradeUnitCost.
      EXPECT_EQ(BankedCredits, StartingBank - ShipUpgradeUnitCost);
      EXPECT_EQ(MessageLine2, "SHIP HAS BEEN UPGRADED");
      EXPECT_FALSE(KeyStillPending(UnreadKey));
    } else {
      EXPECT_EQ(ShipStats[u.slot], 0);
      EXPECT_EQ(BankedCredits, StartingBank);
      EXPECT_EQ(MessageLine1, "old1");
      EXPECT_EQ(ShopMenu, 1);
      // UnreadKey still pending shows that keys '2' to '5' did not clear the key state.
      EXPECT_TRUE(KeyStillPending(UnreadKey));
    }
  }
}

// Where the base is dead or a fight is on, no shop key is heard, even with
// every one of them hit in the same frame.
TEST_F(ShopTest, DeadBaseOrFightSilencesTheShop) {
  // Every shop key: both list keys, the five weapon keys and the five upgrade keys.
  const int32_t keys[] = {'Y', 'W', '6', '7', '8', '9', '0', '1', '2', '3', '4', '5'};
  for (int32_t setup = 0; setup < 2; ++setup) {
    SCOPED_TRACE(setup == 0 ? "base strength 0" : "fight under way");
    SetUp();
    // Setup 0 parks at a base of strength 0; setup 1 parks at strength 2 and starts a fight.
    ParkHere(Planet, setup == 0 ? 0 : 2);
    if (setup == 1) StartQuietFight();
    MessageLine1 = "old1";
    for (int32_t key : keys) script::HitKey(key);
    script::HitKey(UnreadKey);
    RunFrames(1);
    for (int32_t key : keys) EXPECT_FALSE(KeyStillPending(key)) << static_cast<char>(key);
    EXPECT_TRUE(KeyStillPending(UnreadKey));
    EXPECT_EQ(MessageLine1, "old1");
    EXPECT_EQ(ShopMenu, 0);
    EXPECT_EQ(SpecialWeapons, 0);
    EXPECT_EQ(BankedCredits, StartingBank);
    // The fixture's starting levels, 2 in slots 1 to 3 and 1 in slots 4 and 5, are unchanged.
    for (int32_t slot = 1; slot <= 5; ++slot) EXPECT_EQ(ShipStats[slot], slot <= 3 ? 2 : 1);
  }
}

// With ShipClass 6, key '1' writes no offer line and charges nothing. Key '2' still works: weapons
// go from the fixture's level 2 to 3 for 2 times the unit cost.
TEST_F(ShopTest, BattlecruiserIsNotSoldAnotherShipButBuysTheRest) {
  ParkHere(Planet, 2);
  ShipClass = 6;
  BankedCredits = 100000;
  script::HitKey('1');
  RunFrames(1);
  EXPECT_EQ(ShipClass, 6);
  EXPECT_EQ(MessageLine1, "");
  EXPECT_EQ(BankedCredits, 100000);

  script::HitKey('2');
  RunFrames(1);
  EXPECT_EQ(WeaponsLevel, 3);
  EXPECT_EQ(BankedCredits, 100000 - 2 * WeaponsUpgradeUnitCost);
}

TEST_F(ShopTest, SpecialWeaponPurchases) {
  struct Case {
    const char* name;
    std::vector<int32_t> keys;
    int32_t banked;
    int32_t bought;
    int32_t shopMenu;  // starts at 2
    int32_t baseKind = SpaceStation;
    int32_t price = 5000;
  };
  // At 5000 each, 10000 buys both '6' and '7' but 9999 buys one. ShopMenu closes to 0 on any
  // purchase and stays 2 only when nothing is bought.
  const Case cases[] = {
      {"exact price leaves 0", {'6'}, 5000, 1, 0},
      {"one credit short keeps the list", {'9'}, 4999, 0, 2},
      {"6 and 7 with credits for both", {'6', '7'}, 10000, 2, 0},
      {"6 and 7 with credits for one", {'6', '7'}, 9999, 1, 0},
      {"all five keys in one frame", {'6', '7', '8', '9', '0'}, 30000, 5, 0},
      {"repeated hits of one key buy once", {'8', '8', '8'}, 30000, 1, 0},
      // Only the sector's strength is asked, not its kind of base.
      {"outer space sells too", {'0'}, 5000, 1, 0, OuterSpace},
      {"a price of 0 is free to an empty bank", {'7'}, 0, 1, 0, SpaceStation, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Strength 1 is enough for every case, including outer space.
    ParkHere(c.baseKind, 1);
    SpecialWeaponPrice = c.price;
    BankedCredits = c.banked;
    ShopMenu = 2;
    MessageLine1 = "old1";
    MessageLine2 = "old2";
    for (int32_t key : c.keys) script::HitKey(key);
    script::HitKey(UnreadKey);
    RunFrames(1);
    // Unlike upgrades, weapon purchases leave the queued UnreadKey pending.
    EXPECT_TRUE(KeyStillPending(UnreadKey)) << "weapon purchases leave the key state alone";
    EXPECT_EQ(SpecialWeapons, c.bought);
    // The bank drops by the price once per weapon bought.
    EXPECT_EQ(BankedCredits, c.banked - c.price * c.bought);
    EXPECT_EQ(ShopMenu, c.shopMenu);
    EXPECT_EQ(MessageLine1, "");
    EXPECT_EQ(MessageLine2, "");
  }
}

// 'Y' opens list 1 and draws it in the same frame, one line every 20 pixels from y 443. Each
// upgrade price is level times 5000: ship class 2 gives 10000 and weapons level 6 gives 30000.
TEST_F(ShopTest, PriceListsOpenAndDrawInTheSameFrame) {
  ParkHere(Planet, 2);
  WeaponsLevel = 6;
  script::HitKey('Y');
  RunFrames(1);
  EXPECT_EQ(ShopMenu, 1);
  EXPECT_EQ(MessageLine1, "SHIP UPGRADE PRICES");
  EXPECT_EQ(MessageLine2, "");
  EXPECT_TRUE(Drew("Ship Upgrade cost 10000 Press'1'", 275, 443));
  EXPECT_TRUE(Drew("Weapons Upgrade cost 30000 Press'2'", 275, 463)) << "a top level still shows its price";
  EXPECT_TRUE(Drew("Defenses Upgrade cost 10000 Press'3'", 275, 483));
  EXPECT_TRUE(Drew("Crew Upgrade cost 5000 Press'4'", 275, 503));
  EXPECT_TRUE(Drew("Cargo Upgrade cost 5000 Press'5'", 275, 523));

  // 'W' switches to list 2, and the upgrade lines are no longer drawn.
  script::HitKey('W');
  RunFrames(1);
  EXPECT_EQ(ShopMenu, 2);
  EXPECT_EQ(MessageLine1, "SPECIAL WEAPON PRICES");
  EXPECT_TRUE(Drew("EMP BOMB cost 5000 Press'6'", 275, 443));
  EXPECT_TRUE(Drew("NUCLEAR MISSILE cost 5000 Press'7'", 275, 463));
  EXPECT_TRUE(Drew("SUPERLASER BURST cost 5000 Press'8'", 275, 483));
  EXPECT_TRUE(Drew("FLASH BOMB cost 5000 Press '9'", 275, 503));
  EXPECT_TRUE(Drew("CLUSTER BOMB cost 5000 Press'0'", 275, 523));
  EXPECT_FALSE(Drew("Ship Upgrade cost 10000 Press'1'", 275, 443));
}

// The list stays chosen while it cannot be shown, and shows again after.
TEST_F(ShopTest, PriceListsShowOnlyWhereTheyApply) {
  struct Case {
    const char* name;
    int32_t menu;
    int32_t kind;
    int32_t shipClass;
    bool fight;
    bool shown;
  };
  // The upgrade list shows at planets and docked craft, and the weapon list at a station. A
  // battlecruiser sees neither, and a fight hides the weapon list.
  const Case cases[] = {
      {"upgrades at a planet", 1, Planet, 2, false, true},
      {"upgrades at docked craft", 1, DockedSpacecraft, 2, false, true},
      {"upgrades at a station", 1, SpaceStation, 2, false, false},
      {"weapons at a station", 2, SpaceStation, 2, false, true},
      {"weapons in outer space", 2, OuterSpace, 2, false, false},
      {"upgrades for a battlecruiser", 1, Planet, 6, false, false},
      {"weapons for a battlecruiser", 2, MoonBase, 6, false, false},
      {"weapons during a fight", 2, MoonBase, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ParkHere(c.kind, 2);
    ShipClass = c.shipClass;
    ShopMenu = c.menu;
    if (c.fight) StartQuietFight();
    RunFrames(1);
    const std::string top = c.menu == 1
                                ? "Ship Upgrade cost " + std::to_string(c.shipClass * 5000) + " Press'1'"
                                : "EMP BOMB cost 5000 Press'6'";
    EXPECT_EQ(Drew(top, 275, 443), c.shown);
    // ShopMenu keeps its value even when nothing is drawn.
    EXPECT_EQ(ShopMenu, c.menu);
  }
}

TEST_F(ShopTest, MapDownload) {
  struct Case {
    const char* name;
    int32_t price;
    int32_t banked;
    bool bought;
  };
  // The refusal line always names 10000, whatever the real price.
  const Case cases[] = {
      {"one credit short", 3000, 2999, false},
      {"far short names 10000 all the same", 3000, 2000, false},
      {"exact price", 3000, 3000, true},
      {"free map", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    MapDownloadPrice = c.price;
    BankedCredits = c.banked;
    MessageLine2 = "old2";
    // Unlike upgrades, a map purchase leaves ShopMenu at 1.
    ShopMenu = 1;
    script::HitKey('P');
    script::HitKey(UnreadKey);
    RunFrames(1);
    EXPECT_FALSE(KeyStillPending(UnreadKey));
    EXPECT_EQ(MessageLine1, c.bought ? "MAPs DIGITAL DOWNLOAD " + std::to_string(c.price)
                                     : std::string("YOU DO NOT HAVE the CREDITs 10000"));
    EXPECT_EQ(MessageLine2, "");
    EXPECT_EQ(ShopMenu, 1);
    EXPECT_EQ(BankedCredits, c.bought ? c.banked - c.price : c.banked);
    // Three probe cells, two corners and a middle cell of the play area, are marked only on a
    // purchase.
    EXPECT_EQ(SectorGrid[25][25][Mapped], c.bought ? 1 : 0);
    EXPECT_EQ(SectorGrid[125][34][Mapped], c.bought ? 1 : 0);
    EXPECT_EQ(SectorGrid[70][30][Mapped], c.bought ? 1 : 0);
  }
}

// The download is sold with no base parked and in an escape pod.
TEST_F(ShopTest, MapMarksOnlyThePlayAreaOfTheLiveGrid) {
  ShipClass = EscapePod;  // needs neither a ship nor a base
  script::HitKey('P');
  RunFrames(1);
  int32_t marked = 0;
  int32_t markedOutside = 0;
  for (int32_t x = 0; x < GridX; ++x) {
    for (int32_t y = 0; y < GridY; ++y) {
      // The play area spans x 25 to 125 and y 25 to 34, which the probe cells above match.
      const bool inside = x >= 25 && x <= 125 && y >= 25 && y <= 34;
      if (SectorGrid[x][y][Mapped] == 1) ++(inside ? marked : markedOutside);
    }
  }
  // 101 columns times 10 rows gives 1010 cells.
  EXPECT_EQ(marked, 1010);
  EXPECT_EQ(markedOutside, 0);
  // Only the live grid is marked; the system stores keep their values.
  EXPECT_EQ(SystemGridStore[1][60][30][Mapped], 0);
  EXPECT_EQ(SystemGridStore[2][60][30][Mapped], 0);

  script::HitKey('P');
  RunFrames(1);
  EXPECT_EQ(BankedCredits, StartingBank - 2 * MapDownloadPrice) << "a second download charges again";
}

// In a fight, 'P' is consumed but changes nothing, and the key state is not cleared.
TEST_F(ShopTest, MapDuringAFightIsNotSold) {
  StartQuietFight();
  script::HitKey('P');
  script::HitKey(UnreadKey);
  RunFrames(1);
  EXPECT_FALSE(KeyStillPending('P'));
  EXPECT_TRUE(KeyStillPending(UnreadKey));
  EXPECT_EQ(BankedCredits, StartingBank);
  EXPECT_EQ(SectorGrid[70][30][Mapped], 0);
}

// A loaded save may hold a bank below 0 (levels it cannot: they are checked
// on load). The free upgrade from level 0 then is offered but not bought,
// while a bank of exactly 0 buys it.
TEST_F(ShopTest, ANegativeBankBuysNothingNotEvenAFreeUpgrade) {
  struct Case {
    int32_t banked;
    int32_t levelAfter;
    const char* line2;
  };
  // Cases: -1 and INT32_MIN are refused although the price is 0, while 0 buys. The bank never
  // changes, because the price is 0 in all three.
  for (const Case& c : {Case{-1, 0, ""}, Case{INT32_MIN, 0, ""}, Case{0, 1, "WEAPONS HAS BEEN UPGRADED"}}) {
    SCOPED_TRACE(c.banked);
    SetUp();
    ParkHere(Planet, 2);
    WeaponsLevel = 0;
    BankedCredits = c.banked;
    script::HitKey('2');
    RunFrames(1);
    EXPECT_EQ(MessageLine1, "WEAPONS UPGRADE-CURRENT 0 Price = 0");
    EXPECT_EQ(MessageLine2, c.line2);
    EXPECT_EQ(WeaponsLevel, c.levelAfter);
    EXPECT_EQ(BankedCredits, c.banked);
  }
}

}  // namespace
