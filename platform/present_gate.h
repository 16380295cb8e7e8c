// Whether a frame goes to the window or is skipped. In play most frames
// equal the one before, and showing one costs several copies of the whole
// frame and a trip through the window system, while comparing costs one
// read. A pure piece, so that both ways the window backend presents are
// held to the same rule by the unit tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace present_gate {

// Called by the window backend at each present. `frame` is the canvas,
// ScreenWidth x ScreenHeight pixels in packed rows; `shown` is the frame the
// window shows now, its rows `pitch` bytes apart: the software renderer's
// own texture, or the copy the backend keeps for a renderer whose texture
// cannot be read back. `windowLost` is set by the backend when the window
// system may have lost what the window showed (shown, uncovered, resized).
//
// True when the frame must go out: it differs from `shown`, or `windowLost`
// is set. `shown` then holds the frame and `windowLost` is cleared. False
// when the window already shows this very frame.
bool FrameGoesOut(const uint32_t* frame, unsigned char* shown, size_t pitch, bool& windowLost);

}  // namespace present_gate
