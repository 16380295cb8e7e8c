// Every loop of the game is paced by its presents: each waits for the
// display, so the turn loop, the title, a shot's trail and every pass of a
// fly-combat fight run at the display's 60 frames a second. A present that
// does not wait returns at once and lets its loop run as fast as the
// machine allows: a fight's enemy shots would land in a blink.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "arcade/arcade_fixture.h"
#include "game/startup/startup.h"
#include "game/turn/turn.h"

namespace {

TEST(PresentWait, TheScriptCountsThePresentsThatDidNotWait) {
  script::Install();
  FlipBuffers(-1);
  FlipBuffers(0);
  FlipBuffers(1);
  FlipBuffers(-1);
  EXPECT_EQ(script::PresentCount(), 4);
  EXPECT_EQ(script::PresentsWithoutWait(), 1);
  script::Install();
  EXPECT_EQ(script::PresentsWithoutWait(), 0);
}

// Keys arrive by presented frame, so a loop that stops presenting would wait
// for them for ever; the script ends it, a present restarting the count.
TEST(PresentWait, ALoopThatStopsPresentingFailsInsteadOfHanging) {
  script::Install();
  auto takeInput = [](int32_t times) {
    for (int32_t take = 0; take < times; ++take) TakeKeyHits(KeyEscape);
  };
  takeInput(100000);
  FlipBuffers(-1);
  takeInput(100000);
  EXPECT_THROW(TakeKeyHits(KeyEscape), script::InputWithoutPresent);
}

using PresentWaitTest = ArcadeTest;

TEST_F(PresentWaitTest, EveryLoopOfTheGameWaitsForTheDisplayAtEachPresent) {
  struct Case {
    const char* name;
    std::function<void()> run;
    int32_t presents;
  };
  const Case kCases[] = {
      {"title screen",
       [] {
         script::ScheduleKey(3, KeyEnter);
         RunTitleScreen();
       },
       3},
      {"start failure screen",
       [] {
         script::ScheduleKey(2, KeyEnter);
         try {
           ShowStartFailure("no usable tuning file");
         } catch (const script::ProgramEnded&) {
         }
       },
       2},
      {"turn loop",
       [] {
         for (int32_t frame = 0; frame < 3; ++frame) RunFrame();
       },
       3},
      {"fly-combat passes",
       [] {
         script::ScheduleKey(5, KeyEscape);
         FlyCombatLoop();
       },
       5},
      {"a frame of a step fight that plays a shot",
       [] {
         CombatMode = CombatHuntersTrade;
         CrewLevel = 3;
         HunterCount = 3;
         script::HitKey(KeySpace);
         // The frame's ally roll, then the hunters' shot that misses.
         script::QueueRandom({50, 4});
         RunFrame();
       },
       48 + 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.run();
    EXPECT_EQ(script::PresentCount(), c.presents);
    EXPECT_EQ(script::PresentsWithoutWait(), 0);
  }
}

}  // namespace
