// What the key blocks of the turn loop share.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// A key block acts once a frame however often its key was hit: once its
// conditions hold, the further hits of the key are taken and dropped.
inline void DrainKey(int32_t key) {
  while (TakeKeyHits(key) > 0) {
  }
}
