// The J command: the grid exchange between the live system and the stores,
// the encounters rolled on arrival, and when a J does nothing.
#include "game/hyperjump/hyperjump.h"

#include <vector>

#include "support/game_fixture.h"

namespace {

constexpr int32_t KeyJ = 74;

// A value that tells where it was put: which grid (0 live, s store s), cell
// and field.
int32_t Mark(int32_t grid, int32_t x, int32_t y, int32_t field) {
  return 1'000'000 * (grid + 1) + 10'000 * x + 100 * y + field;
}

// The box that is marked: the play area with a ring of cells around it, and
// one field past the exchanged ones and the saved ones.
constexpr int32_t kMinX = PlayAreaMinX - 1, kMaxX = PlayAreaMaxX + 1;
constexpr int32_t kMinY = PlayAreaMinY - 1, kMaxY = PlayAreaMaxY + 1;
constexpr int32_t kLastField = 14;

bool InPlayArea(int32_t x, int32_t y) {
  return x >= PlayAreaMinX && x <= PlayAreaMaxX && y >= PlayAreaMinY && y <= PlayAreaMaxY;
}
bool IsShipCount(int32_t field) { return field >= PirateCount && field <= NeutralCount; }

void MarkGrid(GridCells* grid, int32_t id) {
  for (int32_t x = kMinX; x <= kMaxX; ++x) {
    for (int32_t y = kMinY; y <= kMaxY; ++y) {
      for (int32_t f = 0; f <= kLastField; ++f) grid[x][y][f] = Mark(id, x, y, f);
    }
  }
}

// Counts how many marked values of a grid differ from the marks of `id`,
// skipping the ship counts of the play area when asked.
int32_t DiffersFromMarks(GridCells* grid, int32_t id, bool skipPlayAreaCounts = false) {
  int32_t differ = 0;
  for (int32_t x = kMinX; x <= kMaxX; ++x) {
    for (int32_t y = kMinY; y <= kMaxY; ++y) {
      for (int32_t f = 0; f <= kLastField; ++f) {
        if (skipPlayAreaCounts && InPlayArea(x, y) && IsShipCount(f)) continue;
        if (grid[x][y][f] != Mark(id, x, y, f)) ++differ;
      }
    }
  }
  return differ;
}

// Every value of a grid, cell by cell, in the order x, y, field.
std::vector<int32_t> Snapshot(GridCells* grid) {
  std::vector<int32_t> values;
  values.reserve(static_cast<size_t>(GridX) * GridY * GridFields);
  for (int32_t x = 0; x < GridX; ++x) {
    for (int32_t y = 0; y < GridY; ++y) {
      for (int32_t f = 0; f < GridFields; ++f) values.push_back(grid[x][y][f]);
    }
  }
  return values;
}

class HyperjumpTest : public GameTest {
 protected:
  // Live grid is system `from`, with a link to `to` in the player's sector.
  void SetUpJump(int32_t from, int32_t to) {
    CurrentSystem = from;
    MarkGrid(SectorGrid, 0);
    Here()[HyperjumpLink] = to;
  }
  void PressJ(int32_t times = 1) {
    script::HitKey(KeyJ, times);
    script::ClearRandomLog();
    Hyperjump();
  }
};

TEST_F(HyperjumpTest, ExchangeMovesFieldsZeroToTwelveOfThePlayAreaOnly) {
  MarkGrid(SystemGridStore[3], 3);
  MarkGrid(SystemGridStore[8], 8);
  SetUpJump(3, 8);
  const int32_t link = Here()[HyperjumpLink];
  PressJ();
  ASSERT_EQ(CurrentSystem, 8);

  int32_t wrongLive = 0, wrongLeft = 0;
  for (int32_t x = kMinX; x <= kMaxX; ++x) {
    for (int32_t y = kMinY; y <= kMaxY; ++y) {
      for (int32_t f = 0; f <= kLastField; ++f) {
        const bool moves = InPlayArea(x, y) && f <= WreckPresent;
        const bool player = x == PlayerX && y == PlayerY && f == HyperjumpLink;
        // The store of the system left holds the live grid as it was.
        const int32_t left = moves ? (player ? link : Mark(0, x, y, f)) : Mark(3, x, y, f);
        if (SystemGridStore[3][x][y][f] != left) ++wrongLeft;
        if (moves && IsShipCount(f)) {
          if (SectorGrid[x][y][f] < 0 || SectorGrid[x][y][f] > 5) ++wrongLive;
        } else if (SectorGrid[x][y][f] != (moves ? Mark(8, x, y, f) : Mark(0, x, y, f))) {
          ++wrongLive;
        }
      }
    }
  }
  EXPECT_EQ(wrongLive, 0);
  EXPECT_EQ(wrongLeft, 0);
  EXPECT_EQ(DiffersFromMarks(SystemGridStore[8], 8), 0);
}

TEST_F(HyperjumpTest, ArrivalRollsEveryCountAndKeepsPositionAndCountdown) {
  SetUpJump(1, 12);
  PositionX = 60;
  PositionY = -2;
  PlayerX = 90;
  PlayerY = 27;
  Here()[HyperjumpLink] = 12;
  TurnCountdown = 17;
  JustArrived = 0;
  ShipStats[1] = EscapePod;
  MessageLine2 = "old";
  // Scripted draws 0, 1, ..., 18, 0, 1, ...: above 5 means none.
  std::vector<int32_t> draws(3030);
  for (size_t i = 0; i < draws.size(); ++i) draws[i] = static_cast<int32_t>(i % 19);
  script::QueueRandom(draws);
  script::HitKey(KeyEscape);

  PressJ();
  EXPECT_EQ(CurrentSystem, 12);
  EXPECT_EQ(HyperjumpTarget, 12);
  EXPECT_EQ(MessageLine1, "HYPERJUMPED to System 12");
  EXPECT_EQ(MessageLine2, "");
  EXPECT_EQ(script::QueuedRandomLeft(), 0u);
  const std::vector<script::RandomDraw>& log = script::RandomLog();
  ASSERT_EQ(log.size(), 3030u);
  for (const script::RandomDraw& draw : log) {
    EXPECT_EQ(std::min(draw.bound1, draw.bound2), 0);
    EXPECT_EQ(std::max(draw.bound1, draw.bound2), 18);
  }
  size_t next = 0;
  int32_t wrong = 0;
  for (int32_t x = PlayAreaMinX; x <= PlayAreaMaxX; ++x) {
    for (int32_t y = PlayAreaMinY; y <= PlayAreaMaxY; ++y) {
      for (int32_t f : {PirateCount, PoliceCount, NeutralCount}) {
        const int32_t drawn = draws[next++];
        if (SectorGrid[x][y][f] != (drawn > 5 ? 0 : drawn)) ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  // A jump is not a move.
  EXPECT_EQ(PositionX, 60);
  EXPECT_EQ(PositionY, -2);
  EXPECT_EQ(PlayerX, 90);
  EXPECT_EQ(PlayerY, 27);
  EXPECT_EQ(TurnCountdown, 17);
  EXPECT_EQ(JustArrived, 0);
  // Every pending key is dropped.
  EXPECT_EQ(TakeKeyHits(KeyEscape), 0);
}

TEST_F(HyperjumpTest, ThereAndBackFindsTheSystemAsItWasLeft) {
  GenerateGalaxy(41);
  const int32_t a = 1, b = 23;
  Here()[HyperjumpLink] = b;
  SystemGridStore[b][PlayerX][PlayerY][HyperjumpLink] = a;
  // Traces of play in A.
  SectorGrid[40][30][BaseKind] = OuterSpace;
  SectorGrid[40][30][BaseStrength] = 0;
  SectorGrid[41][30][TradedFlag] = 1;
  SectorGrid[42][31][WreckPresent] = 1;
  SectorGrid[125][34][10] = 10;
  const std::vector<int32_t> systemA = Snapshot(SectorGrid);

  PressJ();
  ASSERT_EQ(CurrentSystem, b);
  SectorGrid[70][30][TradedFlag] = 1;  // a trade in B
  const std::vector<int32_t> systemB = Snapshot(SectorGrid);
  PressJ();
  ASSERT_EQ(CurrentSystem, a);

  int32_t wrongA = 0, wrongB = 0;
  for (int32_t x = 0; x < GridX; ++x) {
    for (int32_t y = 0; y < GridY; ++y) {
      for (int32_t f = 0; f < GridFields; ++f) {
        const size_t at = (static_cast<size_t>(x) * GridY + static_cast<size_t>(y)) * GridFields + f;
        const bool rolled = InPlayArea(x, y) && IsShipCount(f);
        if (!rolled && SectorGrid[x][y][f] != systemA[at]) ++wrongA;
        // B's store holds B as it was live, encounters included.
        if (InPlayArea(x, y) && f <= WreckPresent && SystemGridStore[b][x][y][f] != systemB[at]) ++wrongB;
      }
    }
  }
  EXPECT_EQ(wrongA, 0);
  EXPECT_EQ(wrongB, 0);
}

TEST_F(HyperjumpTest, JumpToTheCurrentSystemKeepsItsSectors) {
  MarkGrid(SystemGridStore[5], 5);
  SetUpJump(5, 5);
  PressJ();
  EXPECT_EQ(CurrentSystem, 5);
  EXPECT_EQ(MessageLine1, "HYPERJUMPED to System 5");
  EXPECT_EQ(Here()[HyperjumpLink], 5);
  Here()[HyperjumpLink] = Mark(0, PlayerX, PlayerY, HyperjumpLink);
  EXPECT_EQ(DiffersFromMarks(SectorGrid, 0, true), 0);
  // The exchange still runs: the store of the current system (which the save
  // file carries) now holds the live play area as it was before the roll.
  int32_t wrongStore = 0;
  for (int32_t x = kMinX; x <= kMaxX; ++x) {
    for (int32_t y = kMinY; y <= kMaxY; ++y) {
      for (int32_t f = 0; f <= kLastField; ++f) {
        const bool moves = InPlayArea(x, y) && f <= WreckPresent;
        const bool link = x == PlayerX && y == PlayerY && f == HyperjumpLink;
        const int32_t expected = moves ? (link ? 5 : Mark(0, x, y, f)) : Mark(5, x, y, f);
        if (SystemGridStore[5][x][y][f] != expected) ++wrongStore;
      }
    }
  }
  EXPECT_EQ(wrongStore, 0);
}

// Only systems 1..50 are put away and only stores 1..99 are brought in; any
// other pair moves no grid, but the jump still happens.
TEST_F(HyperjumpTest, JumpsBeyondTheStoresMoveNoGrid) {
  struct Case {
    int32_t from, to;
    bool exchanges;
  };
  const Case cases[] = {
      {50, 99, true}, {1, 1, true}, {51, 2, false}, {99, 3, false}, {0, 4, false}, {4, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    for (int32_t s : {c.from, c.to}) {
      if (s >= 1 && s <= SystemCount) MarkGrid(SystemGridStore[s], s);
    }
    SetUpJump(c.from, c.to);
    PressJ();
    EXPECT_EQ(CurrentSystem, c.to);
    EXPECT_EQ(MessageLine1, "HYPERJUMPED to System " + std::to_string(c.to));
    EXPECT_EQ(script::RandomLog().size(), 3030u);
    if (c.exchanges) {
      if (c.from != c.to) {
        // The target's sectors came in and the live ones went into the store
        // of the system left.
        EXPECT_NE(DiffersFromMarks(SectorGrid, 0, true), 0);
        EXPECT_EQ(Here()[BaseKind], Mark(c.to, PlayerX, PlayerY, BaseKind));
        EXPECT_EQ(SystemGridStore[c.from][PlayerX][PlayerY][BaseKind], Mark(0, PlayerX, PlayerY, BaseKind));
      }
    } else {
      Here()[HyperjumpLink] = Mark(0, PlayerX, PlayerY, HyperjumpLink);
      EXPECT_EQ(DiffersFromMarks(SectorGrid, 0, true), 0);
      for (int32_t s : {c.from, c.to}) {
        if (s >= 1 && s <= SystemCount) {
          EXPECT_EQ(DiffersFromMarks(SystemGridStore[s], s), 0) << s;
        }
      }
    }
  }
}

TEST_F(HyperjumpTest, SeveralPressesGiveOneJumpThatDoesNotJumpOn) {
  SetUpJump(2, 9);
  SystemGridStore[9][PlayerX][PlayerY][HyperjumpLink] = 30;
  PressJ(3);
  EXPECT_EQ(CurrentSystem, 9);
  EXPECT_EQ(Here()[HyperjumpLink], 30);
  EXPECT_EQ(script::RandomLog().size(), 3030u);
  EXPECT_EQ(TakeKeyHits(KeyJ), 0);
}

TEST_F(HyperjumpTest, InAFightOrWithoutALinkTheHitIsSpent) {
  struct Case {
    const char* name;
    int32_t combatMode, link;
  };
  const Case cases[] = {{"in a fight", CombatHuntersBoarding, 6}, {"no link", CombatNone, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpJump(2, c.link);
    CombatMode = c.combatMode;
    MessageLine1 = "unchanged";
    script::HitKey(KeyEscape);
    PressJ();
    EXPECT_EQ(CurrentSystem, 2);
    EXPECT_EQ(MessageLine1, "unchanged");
    EXPECT_TRUE(script::RandomLog().empty());
    EXPECT_EQ(TakeKeyHits(KeyEscape), 1);  // no clear on this path

    // The spent hit does not jump once the fight is over or a link is there.
    CombatMode = CombatNone;
    Here()[HyperjumpLink] = 6;
    Hyperjump();
    EXPECT_EQ(CurrentSystem, 2);
  }
}

}  // namespace
