// What the trade, bank, shop and mission blocks share.
//
// Credit sums and products are computed as the game always did, in 32 bits,
// wrapping past the ends of the range instead of overflowing. No total a
// player can earn comes near the limit; a hand-edited save can, and then the
// sums wrap the same way every time.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// A key block acts once a frame however often its key was hit: once its
// conditions hold, the further hits of the key are taken and dropped.
inline void DrainKey(int32_t key) {
  while (TakeKeyHits(key) > 0) {
  }
}

inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// The bank pays a price when it holds more than the price less one credit:
// the same as "at least the price" for every price but the lowest int32,
// where the game's own test wraps.
inline bool BankCanPay(int32_t bankedCredits, int32_t price) { return bankedCredits > WrapSub(price, 1); }
