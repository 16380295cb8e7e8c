// The save file: one headerless run of little-endian 32-bit integers whose
// meaning comes from position alone. The live grid, then stored systems 1 to
// 50, each as the corner box x 0..125, y 0..34, fields 0..13 (x slowest,
// field fastest); then the 101 slots of ShipStats; then ten single values.
// Files from every build of the game share this layout, so it never changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/state/game_state.h"
#include "platform/platform.h"

constexpr int32_t SaveBoxX = 126;        // columns 0..125 of every grid
constexpr int32_t SaveBoxY = 35;         // rows 0..34
constexpr int32_t SaveCellFields = 14;   // fields 0..13 of every cell
constexpr int32_t SavedStoreSlots = 50;  // stored systems 1..50
constexpr int32_t SavedGrids = 1 + SavedStoreSlots;
constexpr int32_t SavedShipSlots = 101;
constexpr int32_t SavedSingles = 10;

constexpr size_t SaveColumnValues = static_cast<size_t>(SaveBoxY) * SaveCellFields;  // 490
constexpr size_t SaveGridValues = SaveBoxX * SaveColumnValues;                       // 61,740
constexpr size_t SaveShipIndex = SavedGrids * SaveGridValues;                        // 3,148,740
constexpr size_t SaveSinglesIndex = SaveShipIndex + SavedShipSlots;                  // 3,148,841
constexpr size_t SaveFileValues = SaveSinglesIndex + SavedSingles;                   // 3,148,851
constexpr int64_t SaveFileBytes = static_cast<int64_t>(SaveFileValues) * 4;          // 12,595,404

static_assert(SaveFileValues == 3148851);
static_assert(SaveFileBytes == 12595404);

// Where value [x][y][field] of grid block b (0 the live grid, k store slot k)
// lies in the file, counted in integers.
constexpr size_t SaveCellIndex(int32_t block, int32_t x, int32_t y) {
  return static_cast<size_t>(block) * SaveGridValues + static_cast<size_t>(x) * SaveColumnValues +
         static_cast<size_t>(y) * SaveCellFields;
}

// The ten single values at the end of the file, in file order, each with
// the range the game keeps it in. The writer writes them by this list and
// the reader checks and takes them back by it, so the two cannot disagree
// about a slot; the slot names are checked against the list's order.
enum SavedSingleSlot : int32_t {
  SlotShipCredits,
  SlotBankedCredits,
  SlotPositionX,
  SlotPositionY,
  SlotMissionSector,
  SlotCurrentSystem,
  SlotPlayerX,
  SlotPlayerY,
  SlotShownSectorNumber,
  SlotTurnCountdown,
};
struct SavedSingle {
  SavedSingleSlot slot;
  int32_t* variable;
  int32_t low;
  int32_t high;
};
constexpr int32_t AnyValueLow = INT32_MIN;
constexpr int32_t AnyValueHigh = INT32_MAX;
inline constexpr SavedSingle SavedSingleValues[SavedSingles] = {
    {SlotShipCredits, &ShipCredits, AnyValueLow, AnyValueHigh},
    {SlotBankedCredits, &BankedCredits, AnyValueLow, AnyValueHigh},
    {SlotPositionX, &PositionX, PositionMinX, PositionMaxX},
    {SlotPositionY, &PositionY, PositionMinY, PositionMaxY},
    {SlotMissionSector, &MissionSector, AnyValueLow, AnyValueHigh},
    {SlotCurrentSystem, &CurrentSystem, 1, SystemCount},
    {SlotPlayerX, &PlayerX, PlayAreaMinX, PlayAreaMaxX},
    {SlotPlayerY, &PlayerY, PlayAreaMinY, PlayAreaMaxY},
    {SlotShownSectorNumber, &ShownSectorNumber, AnyValueLow, AnyValueHigh},
    {SlotTurnCountdown, &TurnCountdown, AnyValueLow, AnyValueHigh},
};

constexpr bool SlotNamesFollowTheList() {
  for (int32_t slot = 0; slot < SavedSingles; ++slot) {
    if (SavedSingleValues[slot].slot != slot) return false;
  }
  return true;
}
static_assert(SlotNamesFollowTheList());

// Grid block b of the file: 0 is the live grid, k is store slot k.
inline GridCells* SavedGrid(int32_t block) { return block == 0 ? SectorGrid : SystemGridStore[block]; }

// Where the save lives, beside the program, and the name a new save is
// written under until it is complete.
constexpr const char* SaveFilePath = ".\\save.dat";
constexpr const char* SaveFileTempPath = ".\\save.tmp";

// Writes the whole game under the temporary name and only then puts it in
// place of save.dat, so a save that fails half-way never costs the player the
// game saved before. Where save.dat is a link, the save goes to the file it
// finally names and the link stays; copies of the game sharing a folder save
// one at a time. False, with a short reason for the player, on failure;
// save.dat is then as it was and no temporary file is left. The one
// exception is a folder that cannot be synced after the rename: save.dat
// then already holds the new save, and the reason says so.
bool WriteSaveFile(std::string& whyNot);

// Takes in the bytes of a save file, checked whole before anything in
// memory changes: only a file the game could have written is taken in, and
// bytes after its last value are ignored. False, with a short reason for the
// player, when there are too few bytes or values the game never writes; the
// game state is then untouched. ReadSaveFile hands it the file; the fuzzer
// feeds it from memory.
bool LoadSaveBytes(const uint8_t* bytes, size_t size, std::string& whyNot);

// The reason the player reads on the second message line when the save's
// or the load's file calls fail: one sentence that names what failed, at
// most MessageLineChars (48) characters, so that it ends before the bridge
// picture. Called by WriteSaveFile and ReadSaveFile; a test runs every
// failure the file layer can build through them.
std::string WhyNotSaved(const FileFailure& failure);
std::string WhyNotLoaded(const FileFailure& failure);

// Reads save.dat into memory and hands it to LoadSaveBytes. False, with a
// short reason for the player, when there is no file, it cannot be read or
// LoadSaveBytes refuses it; the game state is then untouched.
bool ReadSaveFile(std::string& whyNot);
