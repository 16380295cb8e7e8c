// Text drawing for the screens that are redrawn every frame. Every text goes
// through one reused buffer, so once the longest text has been drawn a frame
// costs no allocation for its fixed texts or its numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

inline std::string& TextScratch() {
  static std::string scratch;
  return scratch;
}

// A fixed text at (x, y).
inline void DrawText(std::string_view text, int32_t x, int32_t y) {
  std::string& scratch = TextScratch();
  scratch.assign(text);
  DrawString(scratch, x, y);
}

// A label, a number in decimal and a closing tail, as one text at (x, y).
inline void DrawTextWithNumber(std::string_view label, int32_t value, std::string_view tail, int32_t x,
                               int32_t y) {
  std::string& scratch = TextScratch();
  scratch.assign(label);
  scratch += IntToString(value);  // at most 11 characters: kept in the string itself
  scratch += tail;
  DrawString(scratch, x, y);
}
