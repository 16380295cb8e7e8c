#include "platform/pacer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A second of the window backend's counter, which on Linux ticks in
// nanoseconds.
constexpr uint64_t kSecond = 1'000'000'000;
constexpr uint64_t kMs = kSecond / 1000;

// A machine whose clock moves only by the work of each frame and by the
// sleeps the pacer asks for, slept to the tick.
struct FakeMachine {
  uint64_t frequency;
  uint64_t now;
  uint64_t beat = 0;

  // Builds and presents one frame; the counter value at its present.
  uint64_t Frame(uint64_t workTicks) {
    now += workTicks;
    const uint64_t presented = now;
    const pacer::Pace pace = pacer::AfterPresent(now, frequency, beat);
    now += uint64_t{pace.waitMs} * frequency / 1000;
    beat = pace.nextBeat;
    return presented;
  }
};

// Once the first present has started the beat, 600 frames take ten seconds,
// whatever part of a frame its work takes, to within the 2 ms the pacer
// leaves to the scheduler.
TEST(Pacer, SixHundredFramesTakeTenSeconds) {
  for (const uint64_t frequency : {kSecond, uint64_t{10'000'000}}) {
    for (const uint64_t workMs : {0u, 5u, 14u}) {
      SCOPED_TRACE(testing::Message() << frequency << " ticks a second, " << workMs << " ms of work");
      FakeMachine machine{frequency, 7 * frequency};
      const uint64_t work = workMs * frequency / 1000;
      machine.Frame(work);
      const uint64_t start = machine.Frame(work);
      uint64_t end = start;
      for (int32_t frame = 0; frame < 600; ++frame) end = machine.Frame(work);
      const uint64_t elapsedMs = (end - start) * 1000 / frequency;
      EXPECT_GE(elapsedMs, 9998u);
      EXPECT_LE(elapsedMs, 10000u);
    }
  }
}

TEST(Pacer, WaitsOutTheRestOfTheFrameBeyondTheSlackAndRestartsWhenFarBehind) {
  constexpr uint64_t kBeat = 50 * kSecond;
  constexpr uint64_t kPeriod = 16'666'666;  // a 60th of a second, in whole ticks
  struct Case {
    const char* name;
    uint64_t beat, now;
    uint32_t waitMs;
    uint64_t nextBeat;
  };
  // clang-format off
  const Case kCases[] = {
      {"the first present starts the beat", 0, 7 * kSecond, 0, 7 * kSecond + kPeriod},
      {"the first present starts the beat on a counter just started", 0, 5 * kMs, 0, 5 * kMs + kPeriod},
      {"a frame built in no time waits out the frame", kBeat, kBeat - 16 * kMs, 16, kBeat + kPeriod},
      {"the wait is whole milliseconds, rounded down", kBeat, kBeat - 10 * kMs - 900'000, 10, kBeat + kPeriod},
      {"just outside the slack", kBeat, kBeat - 2 * kMs - 1, 2, kBeat + kPeriod},
      {"at the slack's edge", kBeat, kBeat - 2 * kMs, 0, kBeat + kPeriod},
      {"on the beat", kBeat, kBeat, 0, kBeat + kPeriod},
      {"behind, by less than a frame", kBeat, kBeat + kPeriod - 1, 0, kBeat + kPeriod},
      {"behind, by exactly a frame", kBeat, kBeat + kPeriod, 0, kBeat + kPeriod},
      {"behind, by more than a frame", kBeat, kBeat + kPeriod + 1, 0, kBeat + 2 * kPeriod + 1},
      {"after a long command", kBeat, kBeat + 3 * kSecond, 0, kBeat + 3 * kSecond + kPeriod},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const pacer::Pace pace = pacer::AfterPresent(c.now, kSecond, c.beat);
    EXPECT_EQ(pace.waitMs, c.waitMs);
    EXPECT_EQ(pace.nextBeat, c.nextBeat);
  }
}

}  // namespace
