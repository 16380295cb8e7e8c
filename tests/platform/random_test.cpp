/*
 * Checks RandomInt under the script backend. It steps a minimal-standard generator with multiplier
 * 48271 modulo 2^31 - 1, which Install starts at state 0x1234, and each call advances it one step
 * whatever its bounds. Bounds may come in either order. Seeds give repeatable sequences, and
 * values queued by the script are range-checked, logged and served without moving the generator.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/platform.h"
#include "platform/script_backend.h"

namespace {

// 2^31 - 1. Since state * 48271 stays below 2^47, NextState cannot overflow int64_t.
constexpr int64_t Modulus = 2147483647;

// The minimal-standard step with multiplier 48271, as the textbooks give it.
int64_t NextState(int64_t state) { return state * 48271 % Modulus; }

// Over 1 .. Modulus - 1 each state maps to itself, which shows the raw
// generator through RandomInt.
int32_t RawState() { return RandomInt(1, static_cast<int32_t>(Modulus - 1)); }

class PlatformRandom : public ::testing::Test {
 protected:
  void SetUp() override { script::Install(); }
};

TEST_F(PlatformRandom, StartsAtTheStartStateAndStepsOncePerCall) {
  // The state Install leaves the generator in, as the five draws below confirm.
  int64_t state = 0x1234;
  for (int i = 0; i < 5; ++i) {
    state = NextState(state);
    EXPECT_EQ(RawState(), state) << "draw " << i;
  }
  // Whatever the bounds, one call is one step.
  RandomInt(5, 5);
  RandomInt(0, 1);
  RandomInt(INT32_MIN, INT32_MAX);
  RandomInt(-7, -900);
  // The four calls above made four steps, and RawState then takes the fifth.
  for (int i = 0; i < 4; ++i) state = NextState(state);
  EXPECT_EQ(RawState(), NextState(state));
}

TEST_F(PlatformRandom, BoundsComeInEitherOrderAndAreBothReached) {
  std::vector<int32_t> upward;
  std::vector<int32_t> counts(7, 0);
  for (int i = 0; i < 7000; ++i) {
    const int32_t value = RandomInt(3, 9);
    ASSERT_GE(value, 3);
    ASSERT_LE(value, 9);
    ++counts[value - 3];
    upward.push_back(value);
  }
  // Each of the seven values near its fair share of 1000.
  for (int32_t count : counts) {
    EXPECT_GT(count, 850);
    EXPECT_LT(count, 1150);
  }
  // Install restarts the generator, so the reversed bounds must reproduce each of the 7000 values
  // drawn upward.
  script::Install();
  for (int i = 0; i < 7000; ++i) ASSERT_EQ(RandomInt(9, 3), upward[i]);
}

TEST_F(PlatformRandom, ExtremeBoundsStayInRange) {
  struct Case {
    int32_t bound1, bound2;
  };
  const Case cases[] = {{INT32_MIN, INT32_MAX},
                        {INT32_MAX, INT32_MIN},
                        {INT32_MAX, INT32_MAX},
                        {INT32_MIN, INT32_MIN},
                        {INT32_MIN, INT32_MIN + 1},
                        {INT32_MAX - 1, INT32_MAX},
                        {-1, 0},
                        {0, -1}};
  for (const Case& c : cases) {
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 200; ++i) {
      const int32_t value = RandomInt(c.bound1, c.bound2);
      ASSERT_GE(value, std::min(c.bound1, c.bound2));
      ASSERT_LE(value, std::max(c.bound1, c.bound2));
      sawLow |= value < 0;
      sawHigh |= value >= 0;
    }
    // Only the full range must show both signs within 200 draws; every case checks that its values
    // stay within the bounds.
    if (c.bound1 == INT32_MIN && c.bound2 == INT32_MAX) {
      EXPECT_TRUE(sawLow && sawHigh);
    }
  }
}

TEST_F(PlatformRandom, SeedsGiveRepeatableRunningSequences) {
  // Seeds 0 and INT32_MAX (which equals Modulus) must still give a positive state, because a state
  // of 0 stays 0 under NextState. Seed 1 gives 48271, one step after state 1.
  for (const int32_t seed : {0, INT32_MAX, -1, INT32_MIN, 1, 987654}) {
    SetRandomSeed(seed);
    const int32_t first = RawState();
    const int32_t second = RawState();
    // Never stuck at zero, never a fixed point.
    EXPECT_GT(first, 0) << seed;
    EXPECT_NE(first, second) << seed;
    EXPECT_EQ(second, NextState(first)) << seed;
    SetRandomSeed(seed);
    EXPECT_EQ(RawState(), first) << seed;
  }
  SetRandomSeed(1);
  EXPECT_EQ(RawState(), 48271);
}

TEST_F(PlatformRandom, ScriptedValuesAreCheckedAndLeaveTheGeneratorAlone) {
  script::QueueRandom({4, 6});
  script::QueueRandom({7});
  // The two queue calls add up, so three values wait.
  EXPECT_EQ(script::QueuedRandomLeft(), 3u);
  EXPECT_EQ(RandomInt(1, 6), 4);
  // Reversed bounds are accepted for scripted values too.
  EXPECT_EQ(RandomInt(6, 1), 6);
  try {
    RandomInt(1, 6);
    FAIL() << "an out-of-range scripted value was accepted";
  } catch (const std::logic_error& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find("RandomInt(1, 6)"), std::string::npos) << text;
    EXPECT_NE(text.find('7'), std::string::npos) << text;
  }
  // The rejected 7 is used up all the same.
  EXPECT_EQ(script::QueuedRandomLeft(), 0u);
  // The generator has not moved.
  EXPECT_EQ(RawState(), NextState(0x1234));

  const std::vector<script::RandomDraw>& log = script::RandomLog();
  // The log holds the two accepted scripted draws and the raw draw, but not the rejected value.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1].bound1, 6);
  EXPECT_EQ(log[1].bound2, 1);
  EXPECT_EQ(log[1].result, 6);
  EXPECT_EQ(log[2].result, NextState(0x1234));
  script::ClearRandomLog();
  script::SetRandomLogging(false);
  RandomInt(1, 2);
  EXPECT_TRUE(script::RandomLog().empty());
}

}  // namespace
