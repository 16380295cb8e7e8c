// The rule both ways of presenting share: a changed frame always reaches
// the window, an unchanged one is skipped, and a window event sends the
// next one out even unchanged.
#include "platform/present_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kWidth = 1024;
constexpr size_t kHeight = 768;
constexpr size_t kRowBytes = kWidth * 4;

// Where the frame the window shows is kept: SDL's software renderer hands
// out its texture's own rows, which may lie further apart than a row's
// bytes; for any other renderer the backend keeps a packed copy.
struct Keeper {
  const char* name;
  size_t pitch;
};
constexpr Keeper kKeepers[] = {
    {"the software renderer's texture", kRowBytes + 64},
    {"the copy kept for an accelerated renderer", kRowBytes},
};

struct Step {
  const char* what;
  bool windowEvent;
  // A pixel set before the present (index into the frame), every pixel,
  // or none.
  int64_t pixel;
  uint32_t colour;
  bool goesOut;
};
constexpr int64_t kNone = -1;
constexpr int64_t kAll = -2;
constexpr Step kSteps[] = {
    {"the first frame, black as a new texture, after the window opened", true, kNone, 0, true},
    {"the same frame again", false, kNone, 0, false},
    {"the top-left pixel changed", false, 0, 0xFFFFFF, true},
    {"unchanged after it", false, kNone, 0, false},
    {"the bottom-right pixel changed", false, 1024 * 768 - 1, 0x00FF00, true},
    {"unchanged after it", false, kNone, 0, false},
    {"a window event, the frame unchanged", true, kNone, 0, true},
    {"unchanged after the forced one", false, kNone, 0, false},
    {"a window event and a change together", true, 1024 * 767, 0x0000FF, true},
    {"unchanged after them", false, kNone, 0, false},
    {"every pixel changed", false, kAll, 0x203040, true},
    {"unchanged after the whole change", false, kNone, 0, false},
};

TEST(PresentGate, ChangedFramesAndWindowEventsGoOutUnchangedFramesAreSkipped) {
  for (const Keeper& keeper : kKeepers) {
    SCOPED_TRACE(keeper.name);
    std::vector<uint32_t> frame(kWidth * kHeight, 0);
    std::vector<unsigned char> shown(keeper.pitch * kHeight, 0);
    bool windowLost = false;
    for (const Step& step : kSteps) {
      SCOPED_TRACE(step.what);
      if (step.windowEvent) windowLost = true;
      if (step.pixel == kAll) {
        std::fill(frame.begin(), frame.end(), step.colour);
      } else if (step.pixel != kNone) {
        frame[static_cast<size_t>(step.pixel)] = step.colour;
      }
      EXPECT_EQ(present_gate::FrameGoesOut(frame.data(), shown.data(), keeper.pitch, windowLost),
                step.goesOut);
      EXPECT_FALSE(windowLost);
      // Either way the window's frame is now this one, row by row.
      for (size_t row = 0; row < kHeight; ++row) {
        ASSERT_EQ(std::memcmp(shown.data() + row * keeper.pitch, frame.data() + row * kWidth, kRowBytes), 0)
            << "row " << row;
      }
    }
  }
}

}  // namespace
