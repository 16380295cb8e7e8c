// The tuning reader against any bytes as values.dat. Whatever the file
// holds, every tuning value ends up 0 or a value of its own row of the
// table, and a file that could be read reports no failure.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/state/game_state.h"
#include "game/state/tuning.h"

namespace {

bool InItsRow(int32_t line) {
  const int32_t value = TuningVariable(line);
  for (int32_t value0 : TuningTable[line - 1]) {
    if (value == value0) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Put(fuzz::folder + "/gameart/values.dat", data, size);
  for (int32_t line = 1; line <= TuningLines; ++line) TuningVariable(line) = 0;
  ValuesLastChar.clear();
  const FileFailure failure = ReadValuesFile();
  if (failure.fault != FileFault::None) fuzz::Broken("a file that is there could not be read");
  for (int32_t line = 1; line <= TuningLines; ++line) {
    if (!InItsRow(line)) fuzz::Broken("a tuning value outside its row");
  }
  if (ValuesLastChar.size() > 1) fuzz::Broken("more than one last character");
  return 0;
}
