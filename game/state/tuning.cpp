/*
 * Reads the tuning file and writes each of its sixteen lines into its game variable, through the
 * table row that belongs to that line. A line whose last character is not a digit leaves its
 * variable as it was.
 */
#include "game/state/tuning.h"

#include "game/state/game_state.h"
#include "platform/platform.h"

namespace {

// Entry n-1 is set by line n, so this order must match the rows of TuningTable.
int32_t* const kTuningVariables[TuningLines] = {
    &ShipUpgradeUnitCost,    &CrewUpgradeUnitCost,     &CargoUpgradeUnitCost,
    &WeaponsUpgradeUnitCost, &DefencesUpgradeUnitCost, &SpecialWeaponPrice,
    &MapDownloadPrice,       &TradeHuntersMax,         &BoardersMax,
    &WreckSalvageMax,        &TradeProfitRandomMax,    &MoonBaseTradeBonus,
    &BoardingChanceRange,    &TradeHunterRollRange,    &RansomCost,
    &StartingBank,
};

constexpr const char* kDigitTexts[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

}  // namespace

int32_t& TuningVariable(int32_t line) { return *kTuningVariables[line - 1]; }

void SetAllTuningValues(int32_t digit) {
  for (int32_t line = 1; line <= TuningLines; ++line) TuningVariable(line) = TuningTable[line - 1][digit];
}

// Only the last character of each of the first sixteen lines counts; the
// rest of a line is free text for whoever edits the file.
FileFailure ReadValuesFile() {
  std::unique_ptr<TStream> stream = OpenFileForRead(ValuesFilePath);
  if (!stream) return LastFileFailure();
  for (int32_t line = 1; line <= TuningLines; ++line) {
    // For example, a first line ending in "3" sets ShipUpgradeUnitCost to TuningTable[0][3], which
    // is 3000.
    ValuesLastChar = RightChars(stream->ReadLine(), 1);
    for (int32_t digit = 0; digit < 10; ++digit) {
      if (ValuesLastChar == kDigitTexts[digit]) TuningVariable(line) = TuningTable[line - 1][digit];
    }
  }
  stream->Close();
  // The stream's failure is read after closing, so a fault from Close is reported too.
  return stream->Failure();
}
