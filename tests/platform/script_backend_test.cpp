#include "platform/script_backend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace {

class PlatformScript : public ::testing::Test {
 protected:
  void SetUp() override { script::Install(); }
};

TEST_F(PlatformScript, KeyHitsAreCountedAndTakenOnce) {
  script::HitKey('T', 3);
  script::HitKey(KeySpace);
  EXPECT_EQ(TakeKeyHits('T'), 3);
  EXPECT_EQ(TakeKeyHits('T'), 0);
  EXPECT_EQ(TakeKeyHits(KeySpace), 1);
  // Keys outside the table have no hits and hurt nothing.
  script::HitKey(-1);
  script::HitKey(KeyCount);
  EXPECT_EQ(TakeKeyHits(-1), 0);
  EXPECT_EQ(TakeKeyHits(KeyCount), 0);
  EXPECT_EQ(TakeKeyHits(INT32_MIN), 0);

  script::HitKey(KeyEscape);
  script::HitKey(KeyEnter, 2);
  ClearKeyState();
  EXPECT_EQ(TakeKeyHits(KeyEscape), 0);
  EXPECT_EQ(TakeKeyHits(KeyEnter), 0);
}

TEST_F(PlatformScript, ScheduledKeysArriveAtTheirPresent) {
  script::ScheduleKey(0, 'A');
  script::ScheduleKey(2, 'B', 2);
  script::ScheduleKey(3, 'C');
  EXPECT_EQ(TakeKeyHits('A'), 1);
  EXPECT_EQ(TakeKeyHits('B'), 0);
  FlipBuffers(-1);
  EXPECT_EQ(TakeKeyHits('B'), 0);
  FlipBuffers(-1);
  // Due now, but only taken in when the game asks for input.
  EXPECT_EQ(TakeKeyHits('B'), 2);
  FlipBuffers(-1);
  // ClearKeyState takes in what is due before forgetting everything.
  ClearKeyState();
  EXPECT_EQ(TakeKeyHits('C'), 0);

  // Install forgets hits and schedule alike.
  script::HitKey('D');
  script::ScheduleKey(0, 'E');
  script::Install();
  EXPECT_EQ(TakeKeyHits('D'), 0);
  EXPECT_EQ(TakeKeyHits('E'), 0);
}

// A key hit again and again while the game runs: one hit arrives at each
// take-in that finds none pending, so a loop that takes until nothing comes
// takes them all, while a single take leaves the rest.
TEST_F(PlatformScript, KeptHitsArriveOneAtATime) {
  script::KeepHittingKey('T', 3);
  EXPECT_EQ(script::UntakenHits('T'), 3);
  EXPECT_EQ(TakeKeyHits('T'), 1);
  EXPECT_EQ(script::UntakenHits('T'), 2);
  // Asking for another key takes in input too: the next hit arrives and
  // waits, and no more come while it waits.
  EXPECT_EQ(TakeKeyHits('B'), 0);
  EXPECT_EQ(TakeKeyHits('B'), 0);
  EXPECT_EQ(script::UntakenHits('T'), 2);
  EXPECT_EQ(TakeKeyHits('T'), 1);
  EXPECT_EQ(TakeKeyHits('T'), 1);
  EXPECT_EQ(TakeKeyHits('T'), 0);
  EXPECT_EQ(script::UntakenHits('T'), 0);

  // ClearKeyState forgets the hit that has arrived, not those still to come.
  script::KeepHittingKey('M', 2);
  ClearKeyState();
  EXPECT_EQ(script::UntakenHits('M'), 1);
  EXPECT_EQ(TakeKeyHits('M'), 1);
  EXPECT_EQ(TakeKeyHits('M'), 0);

  // Install forgets them; keys outside the table get none.
  script::KeepHittingKey('S', 5);
  script::KeepHittingKey(KeyCount, 5);
  script::Install();
  EXPECT_EQ(TakeKeyHits('S'), 0);
  EXPECT_EQ(script::UntakenHits('S'), 0);
  EXPECT_EQ(script::UntakenHits(KeyCount), 0);
}

TEST_F(PlatformScript, PresentsCaptureTheFrameAndStopAtTheCap) {
  Cls();
  DrawString("HELLO", 5, 6);
  DrawImageAt(7, 1, 2);
  ASSERT_EQ(script::DrawCalls().size(), 3u);
  EXPECT_EQ(script::DrawCalls()[0].kind, script::DrawCall::Clear);
  EXPECT_EQ(script::DrawCalls()[1].text, "HELLO");
  EXPECT_EQ(script::DrawCalls()[2].picture, 7);
  FlipBuffers(-1);
  EXPECT_TRUE(script::DrawCalls().empty());
  ASSERT_EQ(script::PresentedDrawCalls().size(), 3u);
  EXPECT_EQ(script::PresentedDrawCalls()[1].x, 5);
  EXPECT_EQ(script::PresentCount(), 1);

  // Each kind keeps the arguments a test checks it by.
  DrawLineSegment(1, 2, 3, 4);
  DrawImageScaled(9, 10, 11, 12, 13);
  ASSERT_EQ(script::DrawCalls().size(), 2u);
  const script::DrawCall& line = script::DrawCalls()[0];
  EXPECT_EQ(line.kind, script::DrawCall::Line);
  EXPECT_EQ((std::vector<int32_t>{line.x, line.y, line.x2, line.y2}), (std::vector<int32_t>{1, 2, 3, 4}));
  const script::DrawCall& scaled = script::DrawCalls()[1];
  EXPECT_EQ(scaled.kind, script::DrawCall::ImageScaled);
  EXPECT_EQ((std::vector<int32_t>{scaled.picture, scaled.x, scaled.y, scaled.w, scaled.h}),
            (std::vector<int32_t>{9, 10, 11, 12, 13}));

  script::SetDrawCapture(false);
  DrawLineSegment(5, 6, 7, 8);
  EXPECT_EQ(script::DrawCalls().size(), 2u);
  EXPECT_EQ(script::Pixel(7, 8), 0xFFFFFFu);  // drawn all the same

  script::SetPresentCap(3);
  FlipBuffers(-1);
  FlipBuffers(-1);
  EXPECT_THROW(FlipBuffers(-1), script::PresentCapReached);
  EXPECT_EQ(script::PresentCount(), 3);
}

TEST_F(PlatformScript, ClockPointerAndEndAreScripted) {
  script::SetClock(123456);
  script::SetPointer(300, 200);
  EXPECT_EQ(MilliClock(), 123456);
  EXPECT_EQ(MousePosX(), 300);
  EXPECT_EQ(MousePosY(), 200);
  EXPECT_TRUE(OpenGraphics(1024, 768, 32, 60, 0));
  try {
    EndProgram(-1);
    FAIL() << "EndProgram returned";
  } catch (const script::ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, -1);
  }
  script::Install();
  EXPECT_EQ(MilliClock(), 0);
  EXPECT_EQ(MousePosX(), 0);
  EXPECT_EQ(script::PresentCount(), 0);
}

}  // namespace
