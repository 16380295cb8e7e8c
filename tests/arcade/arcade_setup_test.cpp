#include <gtest/gtest.h>

#include <vector>

#include "arcade/arcade_fixture.h"
#include "game/arcade/arcade.h"
#include "game/startup/startup.h"

namespace {

using ArcadeSetupTest = ArcadeTest;

// Everything start-up lays out of the arcade scene.
std::vector<int32_t> Scene() {
  std::vector<int32_t> scene = FieldPlane0();
  for (int32_t slot = 1; slot <= 4; ++slot) {
    scene.insert(scene.end(), {EnemyX[slot], EnemyY[slot], EnemyRange[slot]});
  }
  return scene;
}

// A fresh run up to the layout: `titleFrames` frames of title before Enter,
// with a given pointer and clock.
std::vector<int32_t> SceneAfterTitle(int32_t titleFrames, int32_t pointerX, int32_t pointerY, int32_t clock) {
  script::Install();
  script::SetPointer(pointerX, pointerY);
  script::SetClock(clock);
  ResetGameState();
  EXPECT_TRUE(CreateArcadeScene());
  script::ScheduleKey(titleFrames, KeyEnter);
  RunTitleScreen();
  LayOutArcadeScene();
  return Scene();
}

TEST_F(ArcadeSetupTest, TheLayoutDrawsEveryCellThenTheEnemies) {
  script::ClearRandomLog();
  LayOutArcadeScene();
  const auto& log = script::RandomLog();
  size_t draw = 0;
  int32_t objects = 0;
  for (int32_t i = 0; i <= 400; ++i) {
    for (int32_t j = 0; j <= 400; ++j) {
      ASSERT_LT(draw, log.size());
      ASSERT_EQ(log[draw].bound1, 1);
      ASSERT_EQ(log[draw].bound2, 200);
      if (log[draw++].result != 1) {
        ASSERT_EQ(ArcadeField[0][i][j], 0);
        continue;
      }
      ASSERT_EQ(log[draw].bound1, 1);
      ASSERT_EQ(log[draw].bound2, 7);
      ASSERT_EQ(ArcadeField[0][i][j], log[draw++].result) << i << "," << j;
      ++objects;
    }
  }
  // About one cell in 200 of 401 x 401.
  EXPECT_GT(objects, 600);
  EXPECT_LT(objects, 1000);
  ASSERT_EQ(log.size(), draw + 12);
  for (int32_t slot = 1; slot <= 4; ++slot) {
    const script::RandomDraw* enemy = &log[draw + 3 * (slot - 1)];
    for (int32_t draw = 0; draw < 3; ++draw) EXPECT_EQ(enemy[draw].bound1, 1);
    EXPECT_EQ(enemy[0].bound2, 960);
    EXPECT_EQ(enemy[1].bound2, 730);
    EXPECT_EQ(enemy[2].bound2, 3);
    EXPECT_EQ(EnemyX[slot], enemy[0].result);
    EXPECT_EQ(EnemyY[slot], enemy[1].result);
    EXPECT_EQ(EnemyRange[slot], enemy[2].result);
  }
}

TEST_F(ArcadeSetupTest, TheSceneDependsOnlyOnTheNumberOfTitleFrames) {
  const std::vector<int32_t> three = SceneAfterTitle(3, 10, 700, 1000);
  EXPECT_EQ(SceneAfterTitle(3, 900, 5, 777777), three) << "another pointer and clock";
  EXPECT_NE(SceneAfterTitle(4, 10, 700, 1000), three) << "one more title frame";
  EXPECT_NE(SceneAfterTitle(0, 10, 700, 1000), three);
}

TEST_F(ArcadeSetupTest, StartUpLaysTheSceneOutBeforeSeedingTheGenerator) {
  std::vector<int32_t> scenes[2];
  const int32_t clocks[2] = {5000, 123456789};
  for (int32_t run = 0; run < 2; ++run) {
    script::Install();
    script::SetRandomLogging(false);
    script::SetClock(clocks[run]);
    ResetGameState();
    ASSERT_TRUE(CreateArcadeScene());
    script::ScheduleKey(2, KeyEnter);
    RunTitleScreen();
    ASSERT_TRUE(StartNewGame());
    scenes[run] = Scene();
  }
  EXPECT_EQ(scenes[0], scenes[1]);
}

TEST_F(ArcadeSetupTest, EveryRollOfTheLayoutTakesBothEndsOfItsRange) {
  // The first four cells: an object of the lowest and of the highest kind,
  // then the two ends of the chance roll that put nothing there.
  std::vector<int32_t> rolls = {1, 1, 1, 7, 2, 200};
  rolls.resize(401 * 401 + 2, 200);
  // Slot 1 at the lowest corner and range, slot 2 at the highest.
  rolls.insert(rolls.end(), {1, 1, 1, 960, 730, 3});
  script::QueueRandom(rolls);
  LayOutArcadeScene();
  EXPECT_EQ(script::QueuedRandomLeft(), 0u);
  EXPECT_EQ(ArcadeField[0][0][0], 1);
  EXPECT_EQ(ArcadeField[0][0][1], 7);
  EXPECT_EQ(ArcadeField[0][0][2], 0);
  EXPECT_EQ(ArcadeField[0][0][3], 0);
  EXPECT_EQ(EnemyX[1], 1);
  EXPECT_EQ(EnemyY[1], 1);
  EXPECT_EQ(EnemyRange[1], 1);
  EXPECT_EQ(EnemyX[2], 960);
  EXPECT_EQ(EnemyY[2], 730);
  EXPECT_EQ(EnemyRange[2], 3);
}

}  // namespace
