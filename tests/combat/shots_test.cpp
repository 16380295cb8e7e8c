/*
 * Drives the shot path builder and the coloured shot animations through the globals they share.
 * SetShot writes the end points and a frame count. BuildShotPath fills PathBuffer with one point
 * per step of the longer axis and sets ShotPointIndex and ShotReversed, and the animations then
 * walk that path, drawing dots. Rows past a path read 900, which PathRows takes as its stop. In
 * every case here the path is stored in ascending order along its longer axis, and a start lying
 * past the end swaps the end points and sets ShotReversed to 1.
 */
#include "game/combat/shots.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "combat/combat_fixture.h"

namespace {

using Point = std::pair<int32_t, int32_t>;

// Reads columns 1 and 2 of at most 820 rows, stopping at the first row whose x column is 900 or
// more, the mark the builder leaves past a path's end.
std::vector<Point> PathRows() {
  std::vector<Point> rows;
  for (int32_t row = 0; row < 820 && PathBuffer[row][1] < 900; ++row) {
    rows.push_back({PathBuffer[row][1], PathBuffer[row][2]});
  }
  return rows;
}

// Every pixel of the canvas that is not black.
std::set<Point> LitPixels() {
  std::set<Point> lit;
  for (int32_t y = 0; y < ScreenHeight; ++y) {
    for (int32_t x = 0; x < ScreenWidth; ++x) {
      if (script::Pixel(x, y) != 0) lit.insert({x, y});
    }
  }
  return lit;
}

// steps becomes ShotFrames, the count the animations run down; the path-only cases leave it at 0.
void SetShot(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t steps = 0) {
  ShotStartX = fromX;
  ShotStartY = fromY;
  ShotEndX = toX;
  ShotEndY = toY;
  ShotFrames = steps;
}

using ShotPathTest = CombatTest;

TEST_F(ShotPathTest, PathsHoldOnePointPerStepOfTheLongerAxis) {
  struct Case {
    const char* name;
    int32_t fromX, fromY, toX, toY;
    std::vector<Point> rows;
    int32_t reversed;
  };
  // clang-format off
  const Case kCases[] = {
      {"x-major, truncated toward the start", 10, 20, 14, 17, {{10, 20}, {11, 20}, {12, 19}, {13, 18}, {14, 17}}, 0},
      {"the same segment backward", 14, 17, 10, 20, {{10, 20}, {11, 20}, {12, 19}, {13, 18}, {14, 17}}, 1},
      {"y-major, halves cut back", 100, 100, 103, 106, {{100, 100}, {100, 101}, {101, 102}, {101, 103}, {102, 104}, {102, 105}, {103, 106}}, 0},
      {"horizontal", 5, 9, 1, 9, {{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}}, 1},
      {"vertical", 7, 3, 7, 6, {{7, 3}, {7, 4}, {7, 5}, {7, 6}}, 0},
      {"vertical upward", 7, 6, 7, 3, {{7, 3}, {7, 4}, {7, 5}, {7, 6}}, 1},
      {"diagonal is x-major", 0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}, 0},
      {"two neighbours", 6, 5, 5, 5, {{5, 5}, {6, 5}}, 1},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetShot(c.fromX, c.fromY, c.toX, c.toY);
    BuildShotPath();
    // Points off the longer axis are truncated toward the start. In the first case, x 12 gives 20
    // + 2 * -3 / 4 = 20 - 1.5, cut to 19. In the y-major case, y 103 gives 100 + 1.5, cut to 101.
    EXPECT_EQ(PathRows(), c.rows);
    EXPECT_EQ(ShotPointIndex, static_cast<int32_t>(c.rows.size()));
    // Here ShotReversed is 1 just where the start lies past the end along the longer axis, as in
    // the horizontal 5 to 1 and the upward 6 to 3 cases.
    EXPECT_EQ(ShotReversed, c.reversed);
    // A swapped shot keeps its end points swapped.
    const Point start = c.reversed == 1 ? Point{c.toX, c.toY} : Point{c.fromX, c.fromY};
    EXPECT_EQ((Point{ShotStartX, ShotStartY}), start);
    // Every row after the path, up to row 802, must read 900 in both columns, so a shorter path
    // leaves no earlier shot's points for PathRows to pick up.
    for (int32_t row = static_cast<int32_t>(c.rows.size()); row < 803; ++row) {
      ASSERT_EQ(PathBuffer[row][1], 900) << "row " << row;
      ASSERT_EQ(PathBuffer[row][2], 900) << "row " << row;
    }
  }
}

TEST_F(ShotPathTest, AStartOnItsEndLeavesAnEmptyPath) {
  SetShot(0, 0, 799, 0);
  BuildShotPath();
  // A zero-length shot resets all four columns of all 803 rows to 900 but leaves ShotReversed and
  // ShotPointIndex alone, so the 1 and 77 written here must survive.
  ShotReversed = 1;
  ShotPointIndex = 77;
  SetShot(40, 40, 40, 40);
  BuildShotPath();
  for (int32_t row = 0; row < 803; ++row) {
    for (int32_t column = 0; column < 4; ++column) ASSERT_EQ(PathBuffer[row][column], 900);
  }
  EXPECT_EQ(ShotReversed, 1);
  EXPECT_EQ(ShotPointIndex, 77);
}

TEST_F(ShotPathTest, TheLongestPathFillsEightHundredRowsAndAShortOneClearsThem) {
  // 799 to 0 is 800 points, the most the buffer keeps; rows 800 to 802 still read 900.
  SetShot(799, 10, 0, 10);
  BuildShotPath();
  EXPECT_EQ(ShotPointIndex, 800);
  EXPECT_EQ(PathBuffer[0][1], 0);
  EXPECT_EQ(PathBuffer[799][1], 799);
  for (int32_t row = 800; row < 803; ++row) EXPECT_EQ(PathBuffer[row][1], 900);
  // A three-point shot afterward must reset the rows the long one filled.
  SetShot(0, 0, 2, 0);
  BuildShotPath();
  EXPECT_EQ(PathRows().size(), 3u);
  for (int32_t row = 3; row < 803; ++row) ASSERT_EQ(PathBuffer[row][1], 900);
}

// However far apart the end points, the path stays inside the buffer: it
// keeps its first 800 points, and rows past those stay as they were.
TEST_F(ShotPathTest, FarEndPointsNeverReachPastTheBuffer) {
  struct Case {
    const char* name;
    int32_t fromX, fromY, toX, toY;
    Point first, last;
  };
  // clang-format off
  const Case kCases[] = {
      {"a long shot", 0, 0, 5000, 100, {0, 0}, {799, 15}},
      {"a long shot backward", 5000, 100, 0, 0, {0, 0}, {799, 15}},
      {"the widest numbers", INT_MIN, INT_MIN, INT_MAX, INT_MAX, {INT_MIN, INT_MIN}, {INT_MIN + 799, INT_MIN + 799}},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Rows 803 to 819 get -7, so any write past the buffer's path rows would show.
    for (int32_t row = 803; row < 820; ++row) PathBuffer[row][1] = -7;
    SetShot(c.fromX, c.fromY, c.toX, c.toY, 900);
    BuildShotPath();
    EXPECT_EQ(ShotPointIndex, 800);
    EXPECT_EQ((Point{PathBuffer[0][1], PathBuffer[0][2]}), c.first);
    // For 0,0 to 5000,100 the 800th point is x 799, y 799 * 100 / 5000 = 15.98, cut to 15.
    EXPECT_EQ((Point{PathBuffer[799][1], PathBuffer[799][2]}), c.last);
    for (int32_t row = 800; row < 803; ++row) EXPECT_EQ(PathBuffer[row][1], 900);
    for (int32_t row = 803; row < 820; ++row) ASSERT_EQ(PathBuffer[row][1], -7);
    // Playing it reads no row outside the buffer either.
    SetShot(c.fromX, c.fromY, c.toX, c.toY, 900);
    // With 900 frames asked for and only 800 points, the animation still runs ShotFrames down to
    // 0.
    AnimateShotRed();
    EXPECT_EQ(ShotFrames, 0);
  }
}

using ShotAnimationTest = CombatTest;

TEST_F(ShotAnimationTest, TheDotWalksFromTheShooterAndPresentsEveryFifthStep) {
  struct Case {
    const char* name;
    void (*animate)();
    uint32_t colour;
    int32_t fromX, fromY, toX, toY, steps;
    int32_t presents;
    Point firstDot, lastDot;
    int32_t dots;
  };
  // clang-format off
  const Case kCases[] = {
      {"one step", AnimateShotGreen, kGreen, 10, 10, 20, 10, 1, 0, {11, 10}, {11, 10}, 1},
      {"no steps still makes one", AnimateShotGreen, kGreen, 10, 10, 20, 10, 0, 0, {11, 10}, {11, 10}, 1},
      {"the lowest count still makes one and ends", AnimateShotGreen, kGreen, 10, 10, 20, 10, INT_MIN, 0, {11, 10}, {11, 10}, 1},
      {"two steps", AnimateShotBlue, kBlue, 10, 10, 20, 10, 2, 1, {11, 10}, {12, 10}, 2},
      {"six steps", AnimateShotBlue, kBlue, 10, 10, 20, 10, 6, 1, {11, 10}, {16, 10}, 6},
      {"seven steps", AnimateShotBlue, kBlue, 10, 10, 20, 10, 7, 2, {11, 10}, {17, 10}, 7},
      {"backward past the target", AnimateShotRed, kRed, 14, 17, 10, 20, 6, 1, {13, 18}, {10, 20}, 4},
      {"the hunters' miss", AnimateShotRed, kRed, 570, 480, 402, 460, 238, 48, {569, 479}, {402, 460}, 168},
      {"the player's hit on the hunters stops short", AnimateShotYellow, kYellow, 352, 480, 610, 480, 238, 48, {353, 480}, {590, 480}, 238},
      {"the player's hit on a pirate lands on its last step", AnimateShotYellow, kYellow, 360, 535, 550, 487, 190, 38, {361, 535}, {550, 487}, 190},
      {"the shortest screen shot", AnimateShotGreen, kGreen, 373, 506, 500, 487, 113, 23, {374, 506}, {486, 490}, 113},
      {"start on the end", AnimateShotGreen, kGreen, 40, 40, 40, 40, 11, 2, {-1, -1}, {-1, -1}, 0},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Rerunning SetUp gives each case a fresh fixture, so the counts and lit pixels belong to this
    // case alone.
    SetUp();
    SetShot(c.fromX, c.fromY, c.toX, c.toY, c.steps);
    c.animate();
    // A present comes before the dot of steps 2, 7, 12 and so on. So 7 steps give 2 presents, 113
    // give 23, and the empty shot with 11 steps still presents twice.
    EXPECT_EQ(script::PresentCount(), c.presents);
    EXPECT_LE(ShotFrames, 0);
    // Nothing is cleared: every dot stays on the canvas as a trail.
    const std::set<Point> lit = LitPixels();
    // One dot per step until the path's far end, never on the shooter's point. Six steps on the
    // backward case's 5-point path leave 4 dots. The shortest screen shot's last dot is x 373 +
    // 113 = 486, y 506 + 113 * -19 / 127 = 506 - 16.9, cut to 490.
    EXPECT_EQ(static_cast<int32_t>(lit.size()), c.dots);
    EXPECT_EQ(lit.count({c.fromX, c.fromY}), 0u) << "the shooter's own point is never drawn";
    if (c.dots > 0) {
      // Only the low 24 bits of the colour reach the canvas.
      EXPECT_EQ(script::Pixel(c.firstDot.first, c.firstDot.second), c.colour & 0xFFFFFFu);
      EXPECT_EQ(script::Pixel(c.lastDot.first, c.lastDot.second), c.colour & 0xFFFFFFu);
    }
  }
}

TEST_F(ShotAnimationTest, DotsAfterTheLastPresentWaitForTheFramesOwnPresent) {
  SetShot(14, 17, 10, 20, 6);
  AnimateShotRed();
  // Presented after the first step: the first dot. Drawn since: the rest.
  auto images = [](const std::vector<script::DrawCall>& calls) {
    std::vector<Point> points;
    for (const script::DrawCall& call : calls) {
      if (call.kind == script::DrawCall::Image) points.push_back({call.x, call.y});
    }
    return points;
  };
  // The one present, made before step 2, carried only the first dot; the other three were drawn
  // after it.
  EXPECT_EQ(images(script::PresentedDrawCalls()), (std::vector<Point>{{13, 18}}));
  EXPECT_EQ(images(script::DrawCalls()), (std::vector<Point>{{12, 19}, {11, 20}, {10, 20}}));
  // After playing, both the path index and the frame count are run down to 0.
  EXPECT_EQ(ShotPointIndex, 0);
  EXPECT_EQ(ShotFrames, 0);
  // A second shot presents on its own schedule.
  SetShot(10, 10, 20, 10, 7);
  AnimateShotBlue();
  // The count is cumulative: the first shot's 1 plus 2 for seven steps.
  EXPECT_EQ(script::PresentCount(), 3);
}

}  // namespace
