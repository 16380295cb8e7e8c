/*
 * Defines every global that the state header declares and manages the three large zero-filled
 * blocks behind the grids and the arcade field. The number list macro gives each variable its
 * start value here, and ResetGameState expands the same list again so a reset matches a fresh run.
 * CreateGrids and CreateArcadeField release any existing block before allocating its replacement.
 */
#include "game/state/game_state.h"

#include <cstring>

#include "platform/platform.h"

GridCells* SectorGrid = nullptr;
Grid* SystemGridStore = nullptr;

#define GAME_DEFINE_NUMBER(name, start) int32_t name = start;
GAME_NUMBERS(GAME_DEFINE_NUMBER)
#undef GAME_DEFINE_NUMBER

int32_t StarPicture[6];
int32_t AlienPicture[5];
int32_t LevelPicture[TopLevel + 1];

int32_t ShipStats[101];

std::string MessageLine1;
std::string MessageLine2;
std::string ValuesLastChar;

int32_t PathBuffer[820][7];
ArcadePlane* ArcadeField = nullptr;

int32_t EnemyX[5];
int32_t EnemyY[5];
int32_t EnemyWidth[5];
int32_t EnemyHeight[5];
int32_t EnemyAlive[5];
int32_t EnemyHull[5];
int32_t EnemyShield[5];
int32_t EnemyRange[5];
int32_t EnemyFireTimer[5];

// Both grids are created together or not at all: if either allocation fails, both blocks are
// released and both pointers set to null, so no caller sees one grid without the other.
bool CreateGrids() {
  ReleaseZeroedBlock(SectorGrid, SectorGridBytes);
  ReleaseZeroedBlock(SystemGridStore, GridStoreBytes);
  SectorGrid = static_cast<GridCells*>(AllocateZeroedBlock(SectorGridBytes));
  SystemGridStore = static_cast<Grid*>(AllocateZeroedBlock(GridStoreBytes));
  if (SectorGrid == nullptr || SystemGridStore == nullptr) {
    ReleaseZeroedBlock(SectorGrid, SectorGridBytes);
    ReleaseZeroedBlock(SystemGridStore, GridStoreBytes);
    SectorGrid = nullptr;
    SystemGridStore = nullptr;
    return false;
  }
  return true;
}

bool CreateArcadeField() {
  ReleaseZeroedBlock(ArcadeField, ArcadeFieldBytes);
  ArcadeField = static_cast<ArcadePlane*>(AllocateZeroedBlock(ArcadeFieldBytes));
  return ArcadeField != nullptr;
}

// The grids and the arcade field are recreated only when they already exist, so a reset before
// start-up allocates nothing.
void ResetGameState() {
#define GAME_RESET_NUMBER(name, start) name = start;
  GAME_NUMBERS(GAME_RESET_NUMBER)
#undef GAME_RESET_NUMBER
  std::memset(StarPicture, 0, sizeof StarPicture);
  std::memset(AlienPicture, 0, sizeof AlienPicture);
  std::memset(LevelPicture, 0, sizeof LevelPicture);
  std::memset(ShipStats, 0, sizeof ShipStats);
  MessageLine1.clear();
  MessageLine2.clear();
  ValuesLastChar.clear();
  std::memset(PathBuffer, 0, sizeof PathBuffer);
  for (int32_t* list : {EnemyX, EnemyY, EnemyWidth, EnemyHeight, EnemyAlive, EnemyHull, EnemyShield,
                        EnemyRange, EnemyFireTimer}) {
    std::memset(list, 0, sizeof(int32_t) * 5);
  }
  // Fresh zero pages are cheaper than clearing 115 MB in place.
  if (SectorGrid != nullptr) CreateGrids();
  if (ArcadeField != nullptr) CreateArcadeField();
}
