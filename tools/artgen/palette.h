// The colours and the aim point that several picture families share.
#pragma once

#include "artgen/canvas.h"
#include "artgen/shapes.h"

namespace art {

constexpr Col kSteelHi = Rgb(74, 84, 104);
constexpr Col kSteel = Rgb(40, 46, 60);
constexpr Col kSteelLo = Rgb(22, 25, 34);
constexpr Col kScreen = Rgb(5, 8, 14);
constexpr Col kTeal = Rgb(70, 220, 200);
constexpr Col kTealDim = Rgb(40, 110, 110);
constexpr Col kAmber = Rgb(255, 176, 60);
constexpr Col kGreenGlow = Rgb(80, 255, 150);

constexpr Pt kAim = {527, 214};  // the middle of the near zone of the gunsight, where the beams meet

}  // namespace art
