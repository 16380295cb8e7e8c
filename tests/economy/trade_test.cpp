/*
 * Tests the trade key T and the bank key B. Each case parks at a base of a given kind and strength
 * and sets the tuning globals. It then feeds scripted random draws through RunFrameWithDraws and
 * checks the credits, the traded flag, the message lines, ShopMenu and whether bounty hunters
 * start a fight. CommandDrawBounds reports the bounds of each draw the command made, so the tests
 * check the ranges used as well as the results. Deposits move ShipCredits into BankedCredits.
 */
#include <climits>
#include <string>
#include <vector>

#include "economy/economy_fixture.h"

namespace {

// Key codes for trade and bank.
constexpr int32_t KeyT = 'T';
constexpr int32_t KeyB = 'B';

// One row of the trade table: where the ship is parked, whether the sector has already traded, and
// the ship's class, cargo and crew levels. It also holds the tuning for profit and the moon bonus,
// the draws to script, and the outcome expected.
struct TradeCase {
  const char* name;
  int32_t kind, strength, traded;
  int32_t shipClass, cargo, crew;
  int32_t profitRandomMax, moonBonus;
  std::vector<int32_t> draws;  // after the frame's ally roll
  bool hunters;
  int32_t profit;     // -1: no trade
  const char* line1;  // the first line after T (unused when the hunters come)
  const char* line2;  // nullptr: the second line keeps its old text
  int32_t shopMenu;   // ShopMenu after T, which starts at 1
};

// Not the test tuning's 100, so a roll drawn from a fixed range shows.
constexpr int32_t kHunterRollRange = 140;

// The refusal line that is kept for outer space and for a base that has already traded.
const char* const kNone = "NO TRADEING AVAILABLE HERE";
const char* const kTrading = "TRADEING WITH BASE Your Crew Negotiate";

// Profit is a base for the ship, plus the market draw, minus the cost draw, plus the moon bonus,
// floored at 0. For ship 2, bays 1, crew 1 the base is 333, so draws 50 and 50 pay 333. For ship
// 2, bays 0, crew 0 it is 162: 162 + 0 - 163 = -1 pays 0, and 162 - 200 + 1000 = 962 at a moon
// base. A first roll of 6 brings the hunters and 7 misses. On a traded base a second roll of 74
// brings them and 75 does not.
const TradeCase kTradeCases[] = {
    {"planet, first roll just misses the hunters",
     Planet,
     3,
     0,
     2,
     1,
     1,
     800,
     5000,
     {7, 50, 50},
     false,
     333,
     kTrading,
     "Ship=2 Bays=1 Crew=1+Prices?. PROFIT=333",
     0},
    {"colony, bigger ship, top draws",
     AsteroidColony,
     6,
     0,
     4,
     3,
     2,
     800,
     5000,
     {100, 800, 200},
     false,
     1365,
     kTrading,
     "Ship=4 Bays=3 Crew=2+Prices?. PROFIT=1365",
     0},
    {"moon base adds its bonus",
     MoonBase,
     1,
     0,
     2,
     1,
     1,
     800,
     5000,
     {50, 60, 70},
     false,
     5323,
     kTrading,
     "Ship=2 Bays=1 Crew=1+Prices?. PROFIT=5323",
     0},
    {"docked with a spacecraft trades like a planet",
     DockedSpacecraft,
     2,
     0,
     2,
     1,
     1,
     800,
     5000,
     {50, 50, 50},
     false,
     333,
     kTrading,
     "Ship=2 Bays=1 Crew=1+Prices?. PROFIT=333",
     0},
    {"a loss is paid as 0 and still counts as the trade",
     Planet,
     2,
     0,
     2,
     0,
     0,
     0,
     5000,
     {50, 0, 200},
     false,
     0,
     kTrading,
     "Ship=2 Bays=0 Crew=0+Prices?. PROFIT=0",
     0},
    {"a loss of exactly one credit is paid as 0 too",
     Planet,
     2,
     0,
     2,
     0,
     0,
     0,
     5000,
     {50, 0, 163},
     false,
     0,
     kTrading,
     "Ship=2 Bays=0 Crew=0+Prices?. PROFIT=0",
     0},
    {"moon bonus comes before the floor",
     MoonBase,
     2,
     0,
     2,
     0,
     0,
     0,
     1000,
     {50, 0, 200},
     false,
     962,
     kTrading,
     "Ship=2 Bays=0 Crew=0+Prices?. PROFIT=962",
     0},
    {"first roll 6 brings the hunters", Planet, 3, 0, 2, 1, 1, 800, 5000, {6}, true, -1, "old1", nullptr, 1},
    {"strength 0 refuses without a roll",
     Planet,
     0,
     0,
     2,
     1,
     1,
     800,
     5000,
     {},
     false,
     -1,
     "NO TRADEING AVAILABLE HERE BASE is 0",
     nullptr,
     1},
    {"station banks but does not trade",
     SpaceStation,
     4,
     0,
     2,
     1,
     1,
     800,
     5000,
     {50},
     false,
     -1,
     "SPACE STATIONS DONT TRADE, BUT BANKING OK",
     nullptr,
     0},
    {"outer space", OuterSpace, 4, 0, 2, 1, 1, 800, 5000, {50}, false, -1, kNone, nullptr, 0},
    {"traded base, second roll 75 lets the crew go",
     Planet,
     3,
     1,
     2,
     1,
     1,
     800,
     5000,
     {50, 75},
     false,
     -1,
     kNone,
     nullptr,
     1},
    {"traded base, second roll 74 brings the hunters",
     Planet,
     3,
     1,
     2,
     1,
     1,
     800,
     5000,
     {50, 74},
     true,
     -1,
     kNone,
     nullptr,
     1},
    {"traded base, first roll 6 brings the hunters",
     Planet,
     3,
     1,
     2,
     1,
     1,
     800,
     5000,
     {6},
     true,
     -1,
     "old1",
     nullptr,
     1},
};

using TradeTest = EconomyTest;

// Runs every table row against a fresh fixture.
TEST_F(TradeTest, TradeOutcomes) {
  for (const TradeCase& c : kTradeCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ParkHere(c.kind, c.strength);
    Here()[TradedFlag] = c.traded;
    ShipClass = c.shipClass;
    CargoLevel = c.cargo;
    CrewLevel = c.crew;
    TradeProfitRandomMax = c.profitRandomMax;
    MoonBaseTradeBonus = c.moonBonus;
    TradeHunterRollRange = kHunterRollRange;
    ShipCredits = 100;
    ShopMenu = 1;
    MessageLine1 = "old1";
    MessageLine2 = "old2";
    // Three hits of T still make at most one trade.
    script::HitKey(KeyT, 3);
    script::HitKey(UnreadKey);

    RunFrameWithDraws(c.draws);

    // Both hunter rolls come from the tuned range; a trade then draws its
    // market and its costs. The hunters' fight then draws their number.
    std::vector<std::vector<int32_t>> bounds;
    // The first hunter roll happens at any base of strength above 0.
    if (c.strength > 0) bounds.push_back({1, kHunterRollRange});
    // A traded base that survives the first roll rolls once more for hunters.
    if (c.draws.size() > 1 && c.traded == 1) bounds.push_back({1, kHunterRollRange});
    // An untraded base that survives the first roll draws the market, then the costs.
    if (c.draws.size() > 1 && c.traded == 0) {
      bounds.push_back({50, c.profitRandomMax});
      bounds.push_back({50, 200});
    }
    std::vector<std::vector<int32_t>> drawn = CommandDrawBounds();
    // Draws made by the hunters' fight come after these and are not compared.
    if (drawn.size() > bounds.size()) drawn.resize(bounds.size());
    EXPECT_EQ(drawn, bounds);
    EXPECT_FALSE(KeyStillPending(KeyT));
    EXPECT_FALSE(KeyStillPending(UnreadKey)) << "every T that runs clears the key state";
    // The flag is set by a trade, and otherwise keeps its starting value.
    const int32_t traded = c.profit >= 0 ? 1 : c.traded;
    EXPECT_EQ(Here()[TradedFlag], traded);
    EXPECT_EQ(ShipCredits, 100 + (c.profit >= 0 ? c.profit : 0));
    if (c.hunters) {
      // The hunters block right after the trade turns the alert into the
      // fight in the same frame.
      EXPECT_EQ(HunterAlert, 0);
      EXPECT_EQ(CombatMode, CombatHuntersTrade);
      EXPECT_EQ(MessageLine1, "BountyHunters have found you & crew Tradeing");
      EXPECT_EQ(MessageLine2, "");
      EXPECT_EQ(ShopMenu, 0);
      continue;
    }
    EXPECT_EQ(HunterAlert, 0);
    EXPECT_EQ(CombatMode, CombatNone);
    EXPECT_EQ(MessageLine1, c.line1);
    EXPECT_EQ(MessageLine2, c.line2 != nullptr ? c.line2 : "old2");
    EXPECT_EQ(ShopMenu, c.shopMenu);
    // Without hunters, the command makes exactly the draws the case scripts.
    EXPECT_EQ(CommandDrawBounds().size(), c.draws.size());
  }
}

// Draws of 170, 1200 and 50 give 333 + 1200 - 50 = 1483.
TEST_F(TradeTest, DrawsComeFromTheTunedRanges) {
  ParkHere(Planet, 3);
  TradeHunterRollRange = 170;
  TradeProfitRandomMax = 1200;
  script::HitKey(KeyT);
  RunFrameWithDraws({170, 1200, 50});
  const std::vector<std::vector<int32_t>> expected = {{1, 170}, {50, 1200}, {50, 200}};
  EXPECT_EQ(CommandDrawBounds(), expected);
  EXPECT_EQ(ShipCredits, 333 + 1200 - 50);
}

// A roll range of 0 draws between 1 and 0: either result is below 7, so
// every T at a working base brings the hunters, and none trades.
TEST_F(TradeTest, RollRangeZeroBringsTheHuntersOnEveryT) {
  // Both possible draws for the empty range are tried.
  for (const int32_t drawn : {0, 1}) {
    SCOPED_TRACE(drawn);
    SetUp();
    ParkHere(Planet, 3);
    TradeHunterRollRange = 0;
    TradeHuntersMax = 4;
    script::HitKey(KeyT);
    RunFrameWithDraws({drawn, 2});  // the roll, then the hunters' number
    // The roll uses bounds 1 and 0, and the hunters' number is drawn from 1 to TradeHuntersMax.
    EXPECT_EQ(CommandDrawBounds(), (std::vector<std::vector<int32_t>>{{1, 0}, {1, 4}}));
    EXPECT_EQ(CombatMode, CombatHuntersTrade);
    EXPECT_EQ(HunterCount, 2);
    EXPECT_EQ(MessageLine1, "BountyHunters have found you & crew Tradeing");
    EXPECT_EQ(Here()[TradedFlag], 0);
    // The fixture starts ShipCredits at 0, and no trade adds to them.
    EXPECT_EQ(ShipCredits, 0);
  }
}

// Either an escape pod or a fight consumes the T, clears no key state and rolls nothing.
TEST_F(TradeTest, EscapePodOrFightSpendsTheHitAndNothingElse) {
  for (int32_t setup = 0; setup < 2; ++setup) {
    SCOPED_TRACE(setup == 0 ? "escape pod" : "fight under way");
    SetUp();
    ParkHere(Planet, 3);
    if (setup == 0) ShipClass = EscapePod;
    if (setup == 1) StartQuietFight();
    MessageLine1 = "old1";
    script::HitKey(KeyT);
    script::HitKey(UnreadKey);
    RunFrames(1);
    EXPECT_FALSE(KeyStillPending(KeyT));
    EXPECT_TRUE(KeyStillPending(UnreadKey));
    EXPECT_EQ(Here()[TradedFlag], 0);
    EXPECT_EQ(ShipCredits, 0);
    EXPECT_EQ(HunterAlert, 0);
    EXPECT_EQ(MessageLine1, "old1");
  }
}

// Draws of 50, 50 and 50 pay 333, and INT32_MAX + 333 lands on INT32_MIN + 332.
TEST_F(TradeTest, ProfitWrapsAtTheTopOfTheRange) {
  ParkHere(Planet, 3);
  ShipCredits = INT32_MAX;
  script::HitKey(KeyT);
  RunFrameWithDraws({50, 50, 50});
  EXPECT_EQ(ShipCredits, INT32_MIN + 332);
}

using DepositTest = EconomyTest;

TEST_F(DepositTest, BankOrRefusalByBaseKind) {
  struct Case {
    int32_t kind;
    bool banks;
  };
  // A docked spacecraft can be traded with but offers no bank.
  const Case cases[] = {{OuterSpace, false},    {SpaceStation, true}, {Planet, true},
                        {AsteroidColony, true}, {MoonBase, true},     {DockedSpacecraft, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SetUp();
    ParkHere(c.kind, 1);
    BankedCredits = 700;
    ShipCredits = 250;
    ShopMenu = 2;
    MessageLine2 = "old2";
    // Two hits of B still deposit once, and the queued UnreadKey survives.
    script::HitKey(KeyB, 2);
    script::HitKey(UnreadKey);
    RunFrames(1);
    EXPECT_FALSE(KeyStillPending(KeyB));
    EXPECT_TRUE(KeyStillPending(UnreadKey)) << "the bank does not clear the key state";
    EXPECT_EQ(ShopMenu, 0);
    EXPECT_EQ(MessageLine2, "");
    EXPECT_EQ(MessageLine1,
              c.banks ? "BANKED ONBOARD CREDITS TO UNIVERSAL BANK" : "NO UNIVERSAL BANK IN THIS SECTOR");
    // A deposit of 250 onto 700 gives 950 and empties the ship.
    EXPECT_EQ(BankedCredits, c.banks ? 950 : 700);
    EXPECT_EQ(ShipCredits, c.banks ? 0 : 250);
  }
}

// An escape pod can still deposit.
TEST_F(DepositTest, EscapePodBanks) {
  ParkHere(Planet, 1);
  ShipClass = EscapePod;
  ShipCredits = 40;
  script::HitKey(KeyB);
  RunFrames(1);
  EXPECT_EQ(BankedCredits, StartingBank + 40);
  EXPECT_EQ(ShipCredits, 0);
}

// Strength 0, or a fight at strength 3: B is consumed and nothing else changes.
TEST_F(DepositTest, DeadBaseOrFightSpendsTheHit) {
  for (int32_t setup = 0; setup < 2; ++setup) {
    SCOPED_TRACE(setup == 0 ? "base strength 0" : "fight under way");
    SetUp();
    ParkHere(Planet, setup == 0 ? 0 : 3);
    if (setup == 1) StartQuietFight();
    ShipCredits = 40;
    ShopMenu = 1;
    script::HitKey(KeyB);
    RunFrames(1);
    EXPECT_FALSE(KeyStillPending(KeyB));
    EXPECT_EQ(ShipCredits, 40);
    EXPECT_EQ(BankedCredits, StartingBank);
    EXPECT_EQ(ShopMenu, 1);
    EXPECT_EQ(MessageLine1, "");
  }
}

// INT32_MAX + 2 lands on INT32_MIN + 1.
TEST_F(DepositTest, BankWrapsAtTheTopOfTheRange) {
  ParkHere(Planet, 1);
  BankedCredits = INT32_MAX;
  ShipCredits = 2;
  script::HitKey(KeyB);
  RunFrames(1);
  EXPECT_EQ(BankedCredits, INT32_MIN + 1);
}

}  // namespace
