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
// Made by state (CreateGrids and the generation, which startup calls). Cells
// written by: state (the ship re-roll that turn's countdown and hyperjump
// call), turn (wrecks), economy (traded flags, bought maps), combat (the
// ships and base of the player's cell), arcade (its ships), hyperjump (the
// arriving system), savegame.
extern GridCells* SectorGrid;
// SystemGridStore[s][x][y][field] for s 1..99 (index 0 is allocated but
// never used, so the slot number is the index).
// Made by state as SectorGrid is. Written by: hyperjump (the system left),
// savegame (slots 1..50).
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
//
// Beside each variable, or on the heading of a group where one note serves
// the whole group: the subsystems whose code writes it, then those that only
// read it; "alone" means no other subsystem touches it. In this list
// savegame writes only by loading a game. ResetGameState, which puts every
// value back to its start (tests call it between cases), is left out.
#define GAME_NUMBERS(X)                                                                                  \
  /* position and system */                                                                              \
  X(CurrentSystem, 1)     /* written by: hyperjump, savegame; read by: turn, economy (missions) */       \
  X(PositionX, 0)         /* written by: turn (moves), savegame */                                       \
  X(PositionY, 0)         /* written by: turn (moves), savegame */                                       \
  X(PlayerX, 0)           /* written by: turn (LocatePlayerCell), savegame; read through PlayerCell() */ \
                          /* by: economy, combat, hyperjump, arcade */                                   \
  X(PlayerY, 0)           /* as PlayerX */                                                               \
  X(ShownSectorNumber, 0) /* written by: turn (status display), savegame */                              \
  X(HyperjumpTarget, 0)   /* hyperjump alone */                                                          \
  /* credits */                                                                                          \
  X(BankedCredits, 0)  /* written by: startup, economy, combat, arcade, savegame; read by: turn */       \
  X(ShipCredits, 0)    /* written by: turn (wreck search), economy, combat, arcade, savegame */          \
  X(TotalCredits, 0)   /* turn alone (the frame's sum, for the status display) */                        \
  X(Plunder, 0)        /* written by: combat, arcade, turn (the wreck search's find) */                  \
  X(SpecialWeapons, 0) /* written by: economy (shop), combat, arcade; read by: turn */                   \
  /* combat mode and alerts */                                                                           \
  X(CombatMode, 0)  /* written by: combat, arcade, startup, turn (the turn loop ends a pod's fight); */  \
                    /* read by: economy, hyperjump, savegame */                                          \
  X(HunterAlert, 0) /* written by: turn (moves, wreck search), economy (trade), combat, arcade */        \
  X(HunterCount, 0) /* combat alone */                                                                   \
  X(JustArrived, 0) /* written by: turn (moves), combat (the arrival ambush) */                          \
  /* rolls */                                                                                            \
  X(ChanceRoll, 0)  /* written by: turn (moves), economy (trade); each reads only its own draw */        \
  X(AmbushRoll, 0)  /* combat alone */                                                                   \
  X(AllyRoll, 0)    /* written by: turn (the turn loop draws it every frame), combat, arcade */          \
  X(NeutralRoll, 0) /* written by: combat, arcade (cleared once a fight is settled) */                   \
  X(EnemyRoll, 0)   /* written by: combat, arcade (cleared once a fight is settled) */                   \
  /* step combat: combat alone */                                                                        \
  X(AllyActive, 0)                                                                                       \
  X(NeutralFriendly, 0)                                                                                  \
  X(NeutralHostile, 0)                                                                                   \
  X(EnemyActive, 0)                                                                                      \
  X(StepPromptToggle, 0)                                                                                 \
  X(CombatRoll, 0)                                                                                       \
  X(HitRoll, 0)                                                                                          \
  X(HitChance, 0)                                                                                        \
  /* shot animation: combat alone */                                                                     \
  X(ShotStartX, 0)                                                                                       \
  X(ShotStartY, 0)                                                                                       \
  X(ShotEndX, 0)                                                                                         \
  X(ShotEndY, 0)                                                                                         \
  X(ShotFrames, 0)                                                                                       \
  X(ShotPointIndex, 0)                                                                                   \
  X(ShotReversed, 0)                                                                                     \
  X(ShotFlipCounter, 0)                                                                                  \
  /* missions: economy alone, but savegame saves and loads MissionSector */                              \
  X(MissionSector, 0)                                                                                    \
  X(MissionSystem, 0)                                                                                    \
  X(MissionFee, 0)                                                                                       \
  /* shop and working values */                                                                          \
  X(ShopMenu, 0)     /* written by: economy; closed by: turn (moves, wreck search), combat, arcade, */   \
                     /* savegame (a failed save or load) */                                              \
  X(ScratchValue, 0) /* economy alone (trade, shop, missions) */                                         \
  /* turn */                                                                                             \
  X(TurnCountdown, 50) /* written by: turn (moves, the countdown's expiry), savegame */                  \
  /* title screen: startup alone */                                                                      \
  X(TitleStartFlag, 0)                                                                                   \
  X(TitleFrameCounter, 0)                                                                                \
  /* fly-combat arcade */                                                                                \
  X(LaserTimer, 0)       /* arcade alone */                                                              \
  X(DamageRoll, 0)       /* arcade alone */                                                              \
  X(ArcadeRoll, 0)       /* arcade alone */                                                              \
  X(LaserOverlayOn, 1)   /* no code reads or writes it */                                                \
  X(CockpitOverlayOn, 1) /* no code reads or writes it */                                                \
  /* tuning values, in the order of the tuning file's lines 1 to 16; written by: state (the tuning */    \
  /* file's reader, which startup calls once) */                                                         \
  X(ShipUpgradeUnitCost, 0)     /* read by: economy (shop) */                                            \
  X(CrewUpgradeUnitCost, 0)     /* read by: economy (shop) */                                            \
  X(CargoUpgradeUnitCost, 0)    /* read by: economy (shop) */                                            \
  X(WeaponsUpgradeUnitCost, 0)  /* read by: economy (shop) */                                            \
  X(DefencesUpgradeUnitCost, 0) /* read by: economy (shop) */                                            \
  X(SpecialWeaponPrice, 0)      /* read by: economy (shop) */                                            \
  X(MapDownloadPrice, 0)        /* read by: economy (shop) */                                            \
  X(TradeHuntersMax, 0)         /* read by: combat */                                                    \
  X(BoardersMax, 0)             /* read by: combat */                                                    \
  X(WreckSalvageMax, 0)         /* read by: turn (wreck search) */                                       \
  X(TradeProfitRandomMax, 0)    /* read by: economy (trade) */                                           \
  X(MoonBaseTradeBonus, 0)      /* read by: economy (trade) */                                           \
  X(BoardingChanceRange, 0)     /* read by: turn (moves) */                                              \
  X(TradeHunterRollRange, 0)    /* read by: economy (trade) */                                           \
  X(RansomCost, 0)              /* read by: combat, arcade */                                            \
  X(StartingBank, 0)            /* read by: startup (new game) */                                        \
  /* picture handles, in the order they are loaded; written by: startup */                               \
  X(WeaponPanelPicture, 0)     /* read by: turn */                                                       \
  X(RocketPicture, 0)          /* read by: turn */                                                       \
  X(CockpitPicture, 0)         /* read by: arcade */                                                     \
  X(LaserPicture, 0)           /* read by: arcade */                                                     \
  X(HitPicture, 0)             /* read by: arcade */                                                     \
  X(SwordsPicture, 0)          /* read by: arcade */                                                     \
  X(RedDotPicture, 0)          /* read by: combat */                                                     \
  X(GreenDotPicture, 0)        /* read by: combat */                                                     \
  X(BlueDotPicture, 0)         /* read by: combat */                                                     \
  X(YellowDotPicture, 0)       /* read by: combat */                                                     \
  X(PlayerShipPicture, 0)      /* read by: combat */                                                     \
  X(FriendlyNeutralPicture, 0) /* read by: combat */                                                     \
  X(HostileNeutralPicture, 0)  /* read by: combat */                                                     \
  X(AllyPiratePicture, 0)      /* read by: combat */                                                     \
  X(EnemyPiratePicture, 0)     /* read by: combat */                                                     \
  X(PolicePicture, 0)          /* read by: combat */                                                     \
  X(BridgePicture, 0)          /* read by: turn */                                                       \
  X(SmartWeaponPicture, 0)     /* read by: turn */                                                       \
  X(OuterSpacePicture, 0)      /* read by: turn */                                                       \
  X(PlanetPicture, 0)          /* read by: turn */                                                       \
  X(MoonBasePicture, 0)        /* read by: turn */                                                       \
  X(AsteroidColonyPicture, 0)  /* read by: turn */                                                       \
  X(StationPicture, 0)         /* read by: turn */                                                       \
  X(BoardingHuntersPicture, 0) /* read by: combat */                                                     \
  X(TradeHuntersPicture, 0)    /* read by: combat */                                                     \
  X(WreckPicture, 0)           /* read by: turn */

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

// Picture handles kept in 1-based lists; written by: startup.
extern int32_t StarPicture[6];              // [1]..[5]; read by: arcade
extern int32_t AlienPicture[5];             // [1]..[4]; read by: arcade
extern int32_t LevelPicture[TopLevel + 1];  // [1]..[TopLevel]; read by: turn

// ---- The ship record ------------------------------------------------------------------

// Written whole by: startup (new game), savegame (all 101 slots); slots 6..100
// only travel with the save. Slots 1..5 below are also raised by economy (the
// five upgrades), lowered by combat and arcade as noted, and read by turn
// (the status display).
extern int32_t ShipStats[101];
inline int32_t& ShipClass = ShipStats[1];      // lowered by: combat, arcade (lost ship)
inline int32_t& WeaponsLevel = ShipStats[2];   // lowered by: combat, arcade (lost ship)
inline int32_t& DefencesLevel = ShipStats[3];  // lowered by: combat (hits, captured ship), arcade (hits)
inline int32_t& CrewLevel = ShipStats[4];      // lowered by: combat (hits, lost ship), arcade (lost ship)
inline int32_t& CargoLevel = ShipStats[5];     // lowered by: combat, arcade (lost ship)

// ---- Texts --------------------------------------------------------------------------------

// The two message lines: written by turn (moves, wreck search), economy,
// combat, hyperjump, savegame (S and L) and arcade; drawn by the turn loop
// every frame.
extern std::string MessageLine1;
extern std::string MessageLine2;
// State alone (the tuning file's reader).
extern std::string ValuesLastChar;

// ---- Shot path and arcade ---------------------------------------------------------------

// One point per row: column 1 its x, column 2 its y; 900 marks a row with no
// point. Written by: combat (the shots), startup (cleared for a new game).
extern int32_t PathBuffer[820][7];

using ArcadePlane = int32_t[410][410];
// The arcade field of 410 x 410 cells with 11 planes, created at start-up
// before the title screen. Kept plane by plane, ArcadeField[plane][i][j]:
// the star field of plane 0 is then one compact block, and turning it as the
// ship steers moves whole rows instead of every cell's 11 planes.
// Made by state (CreateArcadeField, which arcade calls at start-up); its
// cells are arcade's alone.
extern ArcadePlane* ArcadeField;

// The four fly-combat enemies, 1-based: arcade alone.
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
// exist). False when the memory cannot be had. Called once by startup for the
// new game, before the generation, and by ResetGameState.
bool CreateGrids();
// Creates ArcadeField, zero-filled. False when the memory cannot be had.
// Called once by arcade's CreateArcadeScene at start-up, and by ResetGameState.
bool CreateArcadeField();
// Puts every variable back to its start value and zero-fills every array
// that exists (tests use this between cases). Arrays are kept.
void ResetGameState();

// Points PlayerX and PlayerY at the cell under the ship's position. Called by
// turn: the status display every frame, and each move that changes the position.
inline void LocatePlayerCell() {
  PlayerX = PositionX + PlayerOffsetX;
  PlayerY = PositionY + PlayerOffsetY;
}

// The player's cell of the live grid.
inline int32_t* PlayerCell() { return SectorGrid[PlayerX][PlayerY]; }
