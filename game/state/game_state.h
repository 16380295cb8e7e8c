// All state of the game, in one place, under the names the rules give it.
// The game is one flat program over these globals: its routines read and
// write them directly instead of handing state to each other. The few that
// take a value say what it is where they are declared (a move's arrow key,
// a tuning line), and those that can fail (creating the grids, reading a
// file) return whether they did.
#pragma once

#include <cstdint>
#include <string>

// ---- The sector grids ---------------------------------------------------------

constexpr int32_t GridX = 152;
constexpr int32_t GridY = 37;
constexpr int32_t GridFields = 51;
constexpr int32_t SystemCount = 99;  // store slots 1..99; there is no slot 0

// The play area: the generated, played and swapped part of every grid.
constexpr int32_t PlayAreaMinX = 25;
constexpr int32_t PlayAreaMaxX = 125;
constexpr int32_t PlayAreaMinY = 25;
constexpr int32_t PlayAreaMaxY = 34;

// PositionX and PositionY count from cell (30, 29) of the live grid: the
// ship's cell lies this far from its position, and keeping the position
// within these limits keeps the ship inside the play area.
constexpr int32_t PlayerOffsetX = 30;
constexpr int32_t PlayerOffsetY = 29;
constexpr int32_t PositionMinX = PlayAreaMinX - PlayerOffsetX;  // -5
constexpr int32_t PositionMaxX = PlayAreaMaxX - PlayerOffsetX;  // 95
constexpr int32_t PositionMinY = PlayAreaMinY - PlayerOffsetY;  // -4
constexpr int32_t PositionMaxY = PlayAreaMaxY - PlayerOffsetY;  // 5

// The fields of one sector cell.
constexpr int32_t BaseKind = 1;
constexpr int32_t PirateCount = 2;
constexpr int32_t PoliceCount = 3;
constexpr int32_t NeutralCount = 4;
constexpr int32_t SectorNumber = 5;
constexpr int32_t BaseStrength = 6;
constexpr int32_t TradedFlag = 7;
constexpr int32_t HyperjumpLink = 8;
constexpr int32_t Mapped = 9;
constexpr int32_t WreckPresent = 12;

// Base kinds.
constexpr int32_t OuterSpace = 0;
constexpr int32_t SpaceStation = 1;
constexpr int32_t Planet = 2;
constexpr int32_t AsteroidColony = 3;
constexpr int32_t MoonBase = 4;
constexpr int32_t DockedSpacecraft = 5;

using GridCells = int32_t[GridY][GridFields];
using Grid = int32_t[GridX][GridY][GridFields];

// The live grid of the current system: SectorGrid[x][y][field].
extern GridCells* SectorGrid;
// SystemGridStore[s][x][y][field] for s 1..99 (index 0 is allocated but
// never used, so the slot number is the index).
extern Grid* SystemGridStore;

// ---- Combat modes and hunter alerts -----------------------------------------

constexpr int32_t CombatNone = 0;
constexpr int32_t CombatShipToShip = 1;
constexpr int32_t CombatShipToBase = 2;
constexpr int32_t CombatHuntersTrade = 3;
constexpr int32_t CombatHuntersBoarding = 4;

// What HunterAlert holds: the trade and the moves raise it, the hunters'
// blocks of the combat subsystem turn it into their fights.
constexpr int32_t HuntersNone = 0;
constexpr int32_t HuntersFoundTrading = 1;
constexpr int32_t HuntersWillBoard = 2;

// ---- Shop menus ---------------------------------------------------------------

// The price list ShopMenu keeps open in the message panel.
constexpr int32_t ShopMenuNone = 0;
constexpr int32_t ShopMenuUpgrades = 1;
constexpr int32_t ShopMenuWeapons = 2;

// ---- Number state ------------------------------------------------------------------

// Every int32 variable with its start value. One list serves the
// declaration, the definition and the reset to start values.
#define GAME_NUMBERS(X)                                                \
  /* position and system */                                            \
  X(CurrentSystem, 1)                                                  \
  X(PositionX, 0)                                                      \
  X(PositionY, 0)                                                      \
  X(PlayerX, 0)                                                        \
  X(PlayerY, 0)                                                        \
  X(ShownSectorNumber, 0)                                              \
  X(HyperjumpTarget, 0)                                                \
  /* credits */                                                        \
  X(BankedCredits, 0)                                                  \
  X(ShipCredits, 0)                                                    \
  X(TotalCredits, 0)                                                   \
  X(Plunder, 0)                                                        \
  X(SpecialWeapons, 0)                                                 \
  /* combat mode and alerts */                                         \
  X(CombatMode, 0)                                                     \
  X(HunterAlert, 0)                                                    \
  X(HunterCount, 0)                                                    \
  X(JustArrived, 0)                                                    \
  /* rolls */                                                          \
  X(ChanceRoll, 0)                                                     \
  X(AmbushRoll, 0)                                                     \
  X(AllyRoll, 0)                                                       \
  X(NeutralRoll, 0)                                                    \
  X(EnemyRoll, 0)                                                      \
  /* step combat */                                                    \
  X(AllyActive, 0)                                                     \
  X(NeutralFriendly, 0)                                                \
  X(NeutralHostile, 0)                                                 \
  X(EnemyActive, 0)                                                    \
  X(StepPromptToggle, 0)                                               \
  X(CombatRoll, 0)                                                     \
  X(HitRoll, 0)                                                        \
  X(HitChance, 0)                                                      \
  /* shot animation */                                                 \
  X(ShotStartX, 0)                                                     \
  X(ShotStartY, 0)                                                     \
  X(ShotEndX, 0)                                                       \
  X(ShotEndY, 0)                                                       \
  X(ShotFrames, 0)                                                     \
  X(ShotPointIndex, 0)                                                 \
  X(ShotReversed, 0)                                                   \
  X(ShotFlipCounter, 0)                                                \
  /* missions */                                                       \
  X(MissionSector, 0)                                                  \
  X(MissionSystem, 0)                                                  \
  X(MissionFee, 0)                                                     \
  /* shop and working values */                                        \
  X(ShopMenu, 0)                                                       \
  X(ScratchValue, 0)                                                   \
  /* turn */                                                           \
  X(TurnCountdown, 50)                                                 \
  /* title screen */                                                   \
  X(TitleStartFlag, 0)                                                 \
  X(TitleFrameCounter, 0)                                              \
  /* fly-combat arcade */                                              \
  X(LaserTimer, 0)                                                     \
  X(DamageRoll, 0)                                                     \
  X(ArcadeRoll, 0)                                                     \
  X(LaserOverlayOn, 1)                                                 \
  X(CockpitOverlayOn, 1)                                               \
  /* tuning values, in the order of the tuning file's lines 1 to 16 */ \
  X(ShipUpgradeUnitCost, 0)                                            \
  X(CrewUpgradeUnitCost, 0)                                            \
  X(CargoUpgradeUnitCost, 0)                                           \
  X(WeaponsUpgradeUnitCost, 0)                                         \
  X(DefencesUpgradeUnitCost, 0)                                        \
  X(SpecialWeaponPrice, 0)                                             \
  X(MapDownloadPrice, 0)                                               \
  X(TradeHuntersMax, 0)                                                \
  X(BoardersMax, 0)                                                    \
  X(WreckSalvageMax, 0)                                                \
  X(TradeProfitRandomMax, 0)                                           \
  X(MoonBaseTradeBonus, 0)                                             \
  X(BoardingChanceRange, 0)                                            \
  X(TradeHunterRollRange, 0)                                           \
  X(RansomCost, 0)                                                     \
  X(StartingBank, 0)                                                   \
  /* picture handles, in the order they are loaded */                  \
  X(WeaponPanelPicture, 0)                                             \
  X(RocketPicture, 0)                                                  \
  X(CockpitPicture, 0)                                                 \
  X(LaserPicture, 0)                                                   \
  X(HitPicture, 0)                                                     \
  X(SwordsPicture, 0)                                                  \
  X(RedDotPicture, 0)                                                  \
  X(GreenDotPicture, 0)                                                \
  X(BlueDotPicture, 0)                                                 \
  X(YellowDotPicture, 0)                                               \
  X(PlayerShipPicture, 0)                                              \
  X(FriendlyNeutralPicture, 0)                                         \
  X(HostileNeutralPicture, 0)                                          \
  X(AllyPiratePicture, 0)                                              \
  X(EnemyPiratePicture, 0)                                             \
  X(PolicePicture, 0)                                                  \
  X(BridgePicture, 0)                                                  \
  X(SmartWeaponPicture, 0)                                             \
  X(OuterSpacePicture, 0)                                              \
  X(PlanetPicture, 0)                                                  \
  X(MoonBasePicture, 0)                                                \
  X(AsteroidColonyPicture, 0)                                          \
  X(StationPicture, 0)                                                 \
  X(BoardingHuntersPicture, 0)                                         \
  X(TradeHuntersPicture, 0)                                            \
  X(WreckPicture, 0)

#define GAME_DECLARE_NUMBER(name, start) extern int32_t name;
GAME_NUMBERS(GAME_DECLARE_NUMBER)
#undef GAME_DECLARE_NUMBER

// ---- Ship classes and levels -----------------------------------------------------------

// ShipClass runs from EscapePod to BattleCruiser, and each of the four
// levels from 0 to TopLevel. The shop sells up to these tops, the status
// display has a bar segment for every level up to TopLevel, and a save file
// beyond them is refused.
constexpr int32_t EscapePod = 1;
constexpr int32_t BattleCruiser = 6;
constexpr int32_t TopLevel = 6;

// Picture handles kept in 1-based lists.
extern int32_t StarPicture[6];              // [1]..[5]
extern int32_t AlienPicture[5];             // [1]..[4]
extern int32_t LevelPicture[TopLevel + 1];  // [1]..[TopLevel]

// ---- The ship record ------------------------------------------------------------------

extern int32_t ShipStats[101];
inline int32_t& ShipClass = ShipStats[1];
inline int32_t& WeaponsLevel = ShipStats[2];
inline int32_t& DefencesLevel = ShipStats[3];
inline int32_t& CrewLevel = ShipStats[4];
inline int32_t& CargoLevel = ShipStats[5];

// ---- Texts --------------------------------------------------------------------------------

extern std::string MessageLine1;
extern std::string MessageLine2;
extern std::string ValuesLastChar;

// ---- Shot path and arcade ---------------------------------------------------------------

// One point per row: column 1 its x, column 2 its y; 900 marks a row with no
// point.
extern int32_t PathBuffer[820][7];

using ArcadePlane = int32_t[410][410];
// The arcade field of 410 x 410 cells with 11 planes, created at start-up
// before the title screen. Kept plane by plane, ArcadeField[plane][i][j]:
// the star field of plane 0 is then one compact block, and turning it as the
// ship steers moves whole rows instead of every cell's 11 planes.
extern ArcadePlane* ArcadeField;

// The four fly-combat enemies, 1-based.
extern int32_t EnemyX[5];
extern int32_t EnemyY[5];
extern int32_t EnemyWidth[5];
extern int32_t EnemyHeight[5];
extern int32_t EnemyAlive[5];
extern int32_t EnemyHull[5];
extern int32_t EnemyShield[5];
extern int32_t EnemyRange[5];
extern int32_t EnemyFireTimer[5];

// ---- Life cycle -----------------------------------------------------------------------------

// The sizes of the three large blocks of the state, in bytes.
constexpr size_t SectorGridBytes = sizeof(Grid);
constexpr size_t GridStoreBytes = sizeof(Grid) * (SystemCount + 1);
constexpr size_t ArcadeFieldBytes = sizeof(ArcadePlane) * 11;

// Creates SectorGrid and the 99 store slots, zero-filled (replacing any that
// exist). False when the memory cannot be had.
bool CreateGrids();
// Creates ArcadeField, zero-filled. False when the memory cannot be had.
bool CreateArcadeField();
// Puts every variable back to its start value and zero-fills every array
// that exists (tests use this between cases). Arrays are kept.
void ResetGameState();

// Points PlayerX and PlayerY at the cell under the ship's position.
inline void LocatePlayerCell() {
  PlayerX = PositionX + PlayerOffsetX;
  PlayerY = PositionY + PlayerOffsetY;
}

// The player's cell of the live grid.
inline int32_t* PlayerCell() { return SectorGrid[PlayerX][PlayerY]; }
