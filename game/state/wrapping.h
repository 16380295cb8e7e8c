// The game's 32-bit arithmetic. Credit sums, products and the turn countdown
// are computed as the game always did, in 32 bits, wrapping past the ends of
// the range instead of overflowing. No total a player can earn comes near the
// limit; a hand-edited save can, and then the sums wrap the same way every
// time.
#pragma once

#include <cstdint>

inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
