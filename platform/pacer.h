// The beat that paces the frames where the display gives no vertical sync
// (a virtual X server returns from a present at once): one frame every 60th
// of a second on the system's high-resolution counter. A pure function of
// the counter, so the window backend only sleeps for what it says.
#pragma once

#include <cstdint>

namespace pacer {

struct Pace {
  // How long to sleep before the next frame is built, in whole milliseconds.
  uint32_t waitMs = 0;
  // The counter value by which the next frame is due.
  uint64_t nextBeat = 0;
};

// Called by the window backend after each present that waits for the
// display. `now` and `frequency` are the counter and its ticks a second;
// `nextBeat` is what the last call gave, 0 before the first.
Pace AfterPresent(uint64_t now, uint64_t frequency, uint64_t nextBeat);

}  // namespace pacer
