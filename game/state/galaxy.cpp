#include "game/state/galaxy.h"

#include "game/state/game_state.h"
#include "platform/platform.h"

namespace {

constexpr int32_t kShipCounts[] = {PirateCount, PoliceCount, NeutralCount};

// Skewed chances: a wide draw whose values above the threshold fold to one
// value. Six draws a cell, always in this order: the order fixes the galaxy
// for a given seed.
void GenerateCell(int32_t* cell, int32_t x, int32_t y, bool charted) {
  cell[SectorNumber] = (x - PlayAreaMinX) + (y - PlayAreaMinY) * 100;
  cell[BaseKind] = RandomInt(0, 12);
  if (cell[BaseKind] > 4) cell[BaseKind] = 0;
  for (int32_t ships : kShipCounts) cell[ships] = RollShipCount();
  cell[BaseStrength] = RandomInt(1, 10);
  if (cell[BaseStrength] > 6) cell[BaseStrength] = 1;
  cell[HyperjumpLink] = RandomInt(1, 1000);
  if (cell[HyperjumpLink] > 49) cell[HyperjumpLink] = 0;
  if (charted) cell[Mapped] = 1;
}

void GenerateGrid(GridCells* grid, bool charted) {
  for (int32_t x = PlayAreaMinX; x <= PlayAreaMaxX; ++x) {
    for (int32_t y = PlayAreaMinY; y <= PlayAreaMaxY; ++y) GenerateCell(grid[x][y], x, y, charted);
  }
}

}  // namespace

// The live grid is system 1; slot 1 gets a system 1 of its own that only the
// save file ever sees, and only system 1's links start charted.
void GenerateSystems() {
  GenerateGrid(SectorGrid, true);
  for (int32_t slot = 1; slot <= SystemCount; ++slot) GenerateGrid(SystemGridStore[slot], slot == 1);
}

int32_t RollShipCount() {
  const int32_t roll = RandomInt(0, 18);
  return roll > 5 ? 0 : roll;
}

void RerollSystemShips() {
  for (int32_t x = PlayAreaMinX; x <= PlayAreaMaxX; ++x) {
    for (int32_t y = PlayAreaMinY; y <= PlayAreaMaxY; ++y) {
      for (int32_t ships : kShipCounts) SectorGrid[x][y][ships] = RollShipCount();
    }
  }
}
