/*
 * Compares the canvas with the shown frame row by row, stopping at the first difference, and
 * copies every row over only when one differs or the window was lost.
 */
#include "platform/present_gate.h"

#include <cstring>

#include "platform/platform.h"

bool present_gate::FrameGoesOut(const uint32_t* frame, unsigned char* shown, size_t pitch, bool& windowLost) {
  constexpr size_t rowBytes = sizeof(uint32_t) * ScreenWidth;
  // A lost window skips the comparison.
  bool same = !windowLost;
  for (int32_t row = 0; row < ScreenHeight && same; ++row) {
    same = std::memcmp(shown + row * pitch, frame + row * ScreenWidth, rowBytes) == 0;
  }
  if (same) return false;
  for (int32_t row = 0; row < ScreenHeight; ++row) {
    std::memcpy(shown + row * pitch, frame + row * ScreenWidth, rowBytes);
  }
  windowLost = false;
  return true;
}
