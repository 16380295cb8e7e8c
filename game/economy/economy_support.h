// What the trade, bank, shop and mission blocks share.
#pragma once

#include <cstdint>

#include "game/state/key_hits.h"
#include "game/state/wrapping.h"

// The bank pays a price when it holds more than the price less one credit:
// the same as "at least the price" for every price but the lowest int32,
// where the game's own test wraps.
// By the shop (upgrades, special weapons, the map) before it takes a price from the bank.
inline bool BankCanPay(int32_t bankedCredits, int32_t price) { return bankedCredits > WrapSub(price, 1); }
