// A tiny 5 x 7 capital font for labels on panels.
#pragma once

#include <string_view>

#include "artgen/canvas.h"

namespace art {

constexpr int TextWidth(std::string_view text) { return static_cast<int>(text.size()) * 6 - 1; }

// Labels in the tiny font, with a one-pixel shadow so they sit on any panel.
void Text(Canvas& cv, int x, int y, std::string_view text, Col col, bool shadow = true);

}  // namespace art
