/*
 * Checks how GenerateSystems fills the grids from its random draws. The fixture fixes the seed and
 * clears the random log before generating, so the log holds every draw in order with its two
 * bounds and result. The tests match that log against SectorGrid and SystemGridStore. The last two
 * tests use the plain GameTest instead and queue their own draws to test where a draw is kept or
 * folded to a default.
 */
#include "game/state/galaxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/startup/startup.h"
#include "support/game_fixture.h"

namespace {

bool InPlayArea(int32_t x, int32_t y) {
  return x >= PlayAreaMinX && x <= PlayAreaMaxX && y >= PlayAreaMinY && y <= PlayAreaMaxY;
}

class GalaxyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A fixed seed keeps the share test below repeatable; clearing the log afterwards leaves in it
    // only the draws generation makes.
    SetRandomSeed(20261214);
    script::ClearRandomLog();
    GenerateSystems();
  }
};

TEST_F(GalaxyTest, DrawsSixTimesPerCellInOrder) {
  const auto& log = script::RandomLog();
  // 606000 is six draws for each of the 1010 play-area cells, x 25 to 125 by y 25 to 34, in 100
  // grids.
  ASSERT_EQ(log.size(), 606000u);
  const int32_t bounds[6][2] = {{0, 12}, {0, 18}, {0, 18}, {0, 18}, {1, 10}, {1, 1000}};
  // The stride is a multiple of six, so i always lands on a cell's first draw and k follows the
  // field order of the bounds table.
  for (size_t i = 0; i < log.size(); i += 6 * 997) {
    for (size_t k = 0; k < 6; ++k) {
      EXPECT_EQ(log[i + k].bound1, bounds[k][0]);
      EXPECT_EQ(log[i + k].bound2, bounds[k][1]);
    }
  }
  // The first cell generated is (25,25) of the live grid.
  int32_t kind = log[0].result > 4 ? 0 : log[0].result;
  EXPECT_EQ(SectorGrid[25][25][BaseKind], kind);
  int32_t link = log[5].result > 49 ? 0 : log[5].result;
  EXPECT_EQ(SectorGrid[25][25][HyperjumpLink], link);
  // The second cell is (25,26): y runs fastest.
  int32_t strength = log[10].result > 6 ? 1 : log[10].result;
  EXPECT_EQ(SectorGrid[25][26][BaseStrength], strength);
}

TEST_F(GalaxyTest, EveryGridHoldsOnlyValuesGenerationCanGive) {
  for (int32_t grid = 0; grid <= SystemCount; ++grid) {
    GridCells* cells = grid == 0 ? SectorGrid : SystemGridStore[grid];
    bool charted = grid <= 1;
    for (int32_t x = 0; x < GridX; ++x) {
      for (int32_t y = 0; y < GridY; ++y) {
        const int32_t* cell = cells[x][y];
        if (!InPlayArea(x, y)) {
          ASSERT_TRUE(std::all_of(cell, cell + GridFields, [](int32_t v) { return v == 0; }))
              << grid << " " << x << " " << y;
          continue;
        }
        ASSERT_EQ(cell[SectorNumber], (x - 25) + 100 * (y - 25));
        ASSERT_GE(cell[BaseKind], 0);
        ASSERT_LE(cell[BaseKind], 4);
        for (int32_t ships : {PirateCount, PoliceCount, NeutralCount}) {
          ASSERT_GE(cell[ships], 0);
          ASSERT_LE(cell[ships], 5);
        }
        ASSERT_GE(cell[BaseStrength], 1);
        ASSERT_LE(cell[BaseStrength], 6);
        ASSERT_GE(cell[HyperjumpLink], 0);
        ASSERT_LE(cell[HyperjumpLink], 49);
        ASSERT_EQ(cell[Mapped], charted ? 1 : 0);
        ASSERT_EQ(cell[TradedFlag], 0);
        ASSERT_EQ(cell[WreckPresent], 0);
        for (int32_t f : {0, 10, 11, 13, 50}) ASSERT_EQ(cell[f], 0);
      }
    }
  }
}

TEST_F(GalaxyTest, SectorNumbersRepeatAcrossRowEnds) {
  EXPECT_EQ(SectorGrid[25][25][SectorNumber], 0);
  EXPECT_EQ(SectorGrid[125][34][SectorNumber], 1000);
  EXPECT_EQ(SectorGrid[30][29][SectorNumber], 405);
  // Both cells give 100 times (y - 24): at y 25, (125,25) and (25,26) are each 100.
  for (int32_t y = 25; y <= 33; ++y)
    EXPECT_EQ(SectorGrid[125][y][SectorNumber], SectorGrid[25][y + 1][SectorNumber]);
}

TEST_F(GalaxyTest, ChancesComeOutNearTheirShares) {
  int32_t bases = 0, links = 0, strengthOne = 0;
  for (int32_t x = 25; x <= 125; ++x) {
    for (int32_t y = 25; y <= 34; ++y) {
      for (int32_t slot = 1; slot <= SystemCount; ++slot) {
        const int32_t* cell = SystemGridStore[slot][x][y];
        bases += cell[BaseKind] > 0;
        links += cell[HyperjumpLink] > 0;
        strengthOne += cell[BaseStrength] == 1;
      }
    }
  }
  // Each share follows from the draw ranges: kinds 1 to 4 of the 13 values 0 to 12, links 1 to 49
  // of 1 to 1000, and strength 1 from a draw of 1 or a folded 7 to 10, five of ten values.
  const double cells = 1010.0 * 99;
  EXPECT_NEAR(bases / cells, 4.0 / 13, 0.01);
  EXPECT_NEAR(links / cells, 49.0 / 1000, 0.005);
  EXPECT_NEAR(strengthOne / cells, 0.5, 0.01);
}

TEST_F(GameTest, GenerationFoldsHighDrawsAtItsThresholds) {
  // The first cell's six draws, at the edges of what each keeps or folds.
  script::QueueRandom({5, 6, 5, 18, 7, 50});
  script::QueueRandom({4, 0, 0, 0, 6, 49});
  // Police 5 stands while pirates 6 and neutrals 18 fold to 0, so a ship count is kept up to 5;
  // kind 5, strength 7 and link 50 sit one past their limits and fold, while the second cell's 4,
  // 6 and 49 sit on them and stand.
  GenerateSystems();
  const int32_t* first = SectorGrid[25][25];
  EXPECT_EQ(first[BaseKind], 0);
  EXPECT_EQ(first[PirateCount], 0);
  EXPECT_EQ(first[PoliceCount], 5);
  EXPECT_EQ(first[NeutralCount], 0);
  EXPECT_EQ(first[BaseStrength], 1);
  EXPECT_EQ(first[HyperjumpLink], 0);
  const int32_t* second = SectorGrid[25][26];
  EXPECT_EQ(second[BaseKind], 4);
  EXPECT_EQ(second[BaseStrength], 6);
  EXPECT_EQ(second[HyperjumpLink], 49);
}

TEST_F(GameTest, GenerationKeepsTheLowestDrawsAndFoldsTheHighest) {
  // The six draws of a cell, in draw order, and what each field keeps.
  constexpr int32_t kFields[6] = {BaseKind,     PirateCount,  PoliceCount,
                                  NeutralCount, BaseStrength, HyperjumpLink};
  struct Cell {
    const char* name;
    int32_t draws[6];
    int32_t kept[6];
  };
  constexpr Cell kCells[] = {
      {"lowest draws stand", {0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 1, 1}},
      {"highest draws fold", {12, 18, 18, 18, 10, 1000}, {0, 0, 0, 0, 1, 0}},
  };
  // Both cells' draws are queued before generation, and y runs fastest, so cell c lands at (25, 25
  // + c).
  for (const Cell& cell : kCells) script::QueueRandom(std::vector<int32_t>(cell.draws, cell.draws + 6));
  GenerateSystems();
  for (int32_t c = 0; c < 2; ++c) {
    SCOPED_TRACE(kCells[c].name);
    for (int32_t f = 0; f < 6; ++f)
      EXPECT_EQ(SectorGrid[25][25 + c][kFields[f]], kCells[c].kept[f]) << "field " << kFields[f];
  }
}

}  // namespace
