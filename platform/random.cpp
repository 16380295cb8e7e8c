// The game's only source of chance: the Park-Miller "minimal standard"
// generator with multiplier 48271, every step computed in 64 bits.
#include <algorithm>

#include "platform/backend.h"
#include "platform/platform.h"

namespace pi = platform_internal;

namespace {

constexpr uint64_t Modulus = 2147483647;  // 2^31 - 1
constexpr uint64_t Multiplier = 48271;
constexpr uint32_t StartState = 0x1234;

// Always in 1 .. Modulus - 1: zero would be a fixed point.
uint32_t state = StartState;

uint32_t Advance() {
  state = static_cast<uint32_t>(state * Multiplier % Modulus);
  return state;
}

}  // namespace

void pi::ResetRandom() { state = StartState; }

void SetRandomSeed(int32_t seed) {
  int64_t reduced = static_cast<int64_t>(seed) % static_cast<int64_t>(Modulus);
  if (reduced < 0) reduced += static_cast<int64_t>(Modulus);
  // A seed the generator would be stuck on starts it where the program does.
  state = reduced == 0 ? StartState : static_cast<uint32_t>(reduced);
}

int32_t RandomInt(int32_t bound1, int32_t bound2) {
  pi::Backend& backend = pi::CurrentBackend();
  int32_t result = 0;
  if (!backend.ScriptedRandom(bound1, bound2, result)) {
    const int64_t low = std::min(bound1, bound2);
    const int64_t high = std::max(bound1, bound2);
    // The state less one (0 .. 2^31 - 3) scaled onto the span (1 .. 2^32):
    // every value gets the same share of states, give or take one, and the
    // product stays below 2^63.
    const uint64_t span = static_cast<uint64_t>(high - low) + 1;
    const uint64_t offset = (static_cast<uint64_t>(Advance()) - 1) * span / (Modulus - 1);
    result = static_cast<int32_t>(low + static_cast<int64_t>(offset));
  }
  if (backend.logsRandom) backend.LogRandom(bound1, bound2, result);
  return result;
}
