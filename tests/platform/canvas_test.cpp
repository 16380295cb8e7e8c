#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/script_backend.h"

namespace {

constexpr uint32_t White = 0xFFFFFF;

using Point = std::pair<int32_t, int32_t>;

class PlatformCanvas : public ::testing::Test {
 protected:
  void SetUp() override { script::Install(); }

  // Every pixel of the frame that is not black.
  static std::set<Point> LitPixels() {
    std::set<Point> lit;
    const uint32_t* canvas = script::Canvas();
    for (int32_t y = 0; y < ScreenHeight; ++y) {
      for (int32_t x = 0; x < ScreenWidth; ++x) {
        if (canvas[y * ScreenWidth + x] != 0) lit.insert({x, y});
      }
    }
    return lit;
  }

  static size_t LitCount() {
    size_t count = 0;
    const uint32_t* canvas = script::Canvas();
    for (int32_t i = 0; i < ScreenWidth * ScreenHeight; ++i) count += canvas[i] != 0;
    return count;
  }

  static int32_t Solid(int32_t width, int32_t height, uint32_t argb) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, argb);
    return CreateImage(width, height, pixels.data());
  }
};

TEST_F(PlatformCanvas, ClsClearsAndPresentingKeepsTheFrame) {
  DrawLineSegment(0, 0, 1023, 767);
  FlipBuffers(-1);
  // The shot trails rely on the frame surviving a present.
  EXPECT_EQ(script::Pixel(0, 0), White);
  EXPECT_EQ(script::Pixel(1023, 767), White);
  Cls();
  EXPECT_TRUE(LitPixels().empty());
}

TEST_F(PlatformCanvas, PictureLandsAtItsSpotWithAlphaTest) {
  // Columns: opaque colour, alpha 127 (skipped), alpha 128 (drawn opaque),
  // opaque black (drawn: a picture with alpha keeps its black).
  const uint32_t pixels[] = {0xFF102030, 0x7F405060, 0x80708090, 0xFF000000,
                             0xFFA0B0C0, 0x00FFFFFF, 0xFFD0E0F0, 0xFF000000};
  const int32_t picture = CreateImage(4, 2, pixels);
  ASSERT_GT(picture, 0);
  EXPECT_EQ(ImageWidth(picture), 4);
  EXPECT_EQ(ImageHeight(picture), 2);
  DrawLineSegment(0, 20, 50, 20);  // a white background under the top row
  DrawImageAt(picture, 10, 20);
  EXPECT_EQ(script::Pixel(10, 20), 0x102030u);
  EXPECT_EQ(script::Pixel(11, 20), White);
  EXPECT_EQ(script::Pixel(12, 20), 0x708090u);
  EXPECT_EQ(script::Pixel(13, 20), 0u);
  EXPECT_EQ(script::Pixel(10, 21), 0xA0B0C0u);
  EXPECT_EQ(script::Pixel(11, 21), 0u);
  EXPECT_EQ(script::Pixel(12, 21), 0xD0E0F0u);
  EXPECT_EQ(script::Pixel(14, 20), White);
  EXPECT_EQ(script::Pixel(9, 20), White);
}

TEST_F(PlatformCanvas, PicturesClipAtEveryEdgeAndFarAway) {
  const int32_t picture = Solid(4, 4, 0xFFFF0000);
  struct Case {
    int32_t x, y;
    size_t drawn;
  };
  const Case cases[] = {
      {-2, -2, 4},
      {1022, 766, 4},
      {1020, 764, 16},
      {-3, 100, 4},
      {-4, 0, 0},
      {1024, 0, 0},
      {0, 768, 0},
      {0, -4, 0},
      {INT32_MIN, 0, 0},
      {INT32_MAX, 0, 0},
      {0, INT32_MIN, 0},
      {INT32_MAX, INT32_MAX, 0},
      {INT32_MIN + 1, -1, 0},
      {500, INT32_MAX - 2, 0},
  };
  for (const Case& c : cases) {
    Cls();
    DrawImageAt(picture, c.x, c.y);
    EXPECT_EQ(LitCount(), c.drawn) << "at " << c.x << "," << c.y;
  }
  // Handle 0, an unknown handle and a frame the picture does not have draw nothing.
  Cls();
  DrawImageAt(0, 10, 10);
  DrawImageAt(picture + 1000, 10, 10);
  DrawImageAt(picture, 10, 10, 1);
  DrawImageScaled(0, 10, 10, 5, 5);
  EXPECT_TRUE(LitPixels().empty());
}

TEST_F(PlatformCanvas, ScaledPictureCoversExactlyItsBox) {
  const int32_t picture = Solid(3, 2, 0xFF00FF00);
  DrawImageScaled(picture, 100, 50, 10, 7);
  const std::set<Point> lit = LitPixels();
  EXPECT_EQ(lit.size(), 70u);
  EXPECT_EQ(*lit.begin(), Point(100, 50));
  EXPECT_EQ(*lit.rbegin(), Point(109, 56));

  struct Case {
    int32_t x, y, w, h;
    size_t drawn;
  };
  const Case cases[] = {
      {0, 0, 0, 5, 0},
      {0, 0, 5, -1, 0},
      {-1000000, -1000000, 2000000000, 2000000000, size_t{ScreenWidth} * ScreenHeight},
      {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0},
      {INT32_MAX, 0, INT32_MAX, 10, 0},
      {1020, 760, 100, 100, 4 * 8},
  };
  for (const Case& c : cases) {
    Cls();
    DrawImageScaled(picture, c.x, c.y, c.w, c.h);
    EXPECT_EQ(LitCount(), c.drawn) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
}

TEST_F(PlatformCanvas, ScaledPictureFiltersLinearlyAndKeepsTransparency) {
  // Black to white across two pixels, stretched to six: a smooth ramp.
  const uint32_t ramp[] = {0xFF000000, 0xFFFFFFFF};
  DrawImageScaled(CreateImage(2, 1, ramp), 0, 0, 6, 1);
  // The outer thirds sample the end pixels themselves.
  EXPECT_EQ(script::Pixel(0, 0), 0u);
  EXPECT_EQ(script::Pixel(1, 0), 0u);
  EXPECT_EQ(script::Pixel(4, 0), White);
  EXPECT_EQ(script::Pixel(5, 0), White);
  for (int32_t x = 2; x < 4; ++x) {
    const uint32_t pixel = script::Pixel(x, 0);
    const uint32_t red = pixel >> 16;
    EXPECT_EQ(pixel, red * 0x010101u) << "stays grey at " << x;
    EXPECT_GT(red, script::Pixel(x - 1, 0) >> 16) << "rises at " << x;
    EXPECT_LT(red, 0xFFu) << "rises at " << x;
  }

  // At its own size a scaled picture is the picture.
  const uint32_t mixed[] = {0xFF112233, 0x00000000, 0xFF445566, 0x80778899};
  const int32_t picture = CreateImage(2, 2, mixed);
  DrawImageAt(picture, 10, 10);
  DrawImageScaled(picture, 20, 10, 2, 2);
  for (int32_t y = 10; y < 12; ++y) {
    for (int32_t x = 10; x < 12; ++x) EXPECT_EQ(script::Pixel(x + 10, y), script::Pixel(x, y));
  }
  EXPECT_EQ(script::Pixel(21, 10), 0u);

  // Half transparent, stretched: the transparent half stays undrawn and the
  // drawn half keeps its colour (no black fringe from the empty neighbours).
  const uint32_t half[] = {0xFFFF8000, 0x00000000};
  Cls();
  DrawImageScaled(CreateImage(2, 1, half), 0, 100, 40, 4);
  EXPECT_EQ(script::Pixel(0, 100), 0xFF8000u);
  EXPECT_EQ(script::Pixel(15, 102), 0xFF8000u);
  EXPECT_EQ(script::Pixel(39, 103), 0u);
  int32_t drawn = 0;
  for (int32_t x = 0; x < 40; ++x) drawn += script::Pixel(x, 101) != 0;
  EXPECT_EQ(drawn, 20);
}

// Reference: every step of the whole line, nearest row rounded half up,
// kept where it falls on the frame.
std::set<Point> ReferenceLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  std::set<Point> points;
  const int64_t dx = x2 - x1;
  const int64_t dy = y2 - y1;
  const int64_t steps = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
  for (int64_t k = 0; k <= steps; ++k) {
    auto along = [&](int64_t start, int64_t delta) {
      if (steps == 0) return start;
      const int64_t twice = 2 * k * (delta < 0 ? -delta : delta) + steps;
      const int64_t offset = twice / (2 * steps);
      return start + (delta < 0 ? -offset : offset);
    };
    const int64_t x = along(x1, dx);
    const int64_t y = along(y1, dy);
    if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight) {
      points.insert({static_cast<int32_t>(x), static_cast<int32_t>(y)});
    }
  }
  return points;
}

TEST_F(PlatformCanvas, LinesIncludeBothEndPoints) {
  struct Case {
    int32_t x1, y1, x2, y2;
    std::set<Point> pixels;
  };
  const Case cases[] = {
      {10, 10, 13, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
      {5, 8, 5, 5, {{5, 5}, {5, 6}, {5, 7}, {5, 8}}},
      {3, 3, 0, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {7, 7, 7, 7, {{7, 7}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {-1, -1, -1, -1, {}},
      {1023, 767, 1024, 768, {{1023, 767}}},
  };
  for (const Case& c : cases) {
    Cls();
    DrawLineSegment(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(LitPixels(), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST_F(PlatformCanvas, ClippedLinesKeepTheWholeLinesPixels) {
  const int32_t lines[][4] = {
      {-50, -20, 1100, 800},  {1200, -300, -150, 900}, {-3000, 400, 4000, 380}, {512, -2000, 500, 3000},
      {2000, 2000, -10, -10}, {-100, 700, 1100, 790},  {300, 900, 310, -900},   {-7, 5, 1030, 6},
  };
  for (const auto& line : lines) {
    Cls();
    DrawLineSegment(line[0], line[1], line[2], line[3]);
    EXPECT_EQ(LitPixels(), ReferenceLine(line[0], line[1], line[2], line[3]))
        << line[0] << "," << line[1] << " to " << line[2] << "," << line[3];
  }
}

TEST_F(PlatformCanvas, LinesFromTheEndsOfTheNumberRangeAreSafe) {
  DrawLineSegment(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  std::set<Point> diagonal;
  for (int32_t i = 0; i < ScreenHeight; ++i) diagonal.insert({i, i});
  EXPECT_EQ(LitPixels(), diagonal);

  Cls();
  DrawLineSegment(INT32_MAX, 5, INT32_MIN, 5);
  EXPECT_EQ(LitCount(), size_t{ScreenWidth});

  // These pass beside the frame: nothing is drawn, and the sanitizer build
  // checks that nothing overflowed on the way.
  Cls();
  DrawLineSegment(INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN);
  DrawLineSegment(INT32_MIN, 0, INT32_MIN, INT32_MAX);
  DrawLineSegment(-5, INT32_MIN, 2000000000, 767);
  EXPECT_EQ(LitCount(), 0u);
}

TEST_F(PlatformCanvas, TextUsesTheEightBySixteenFont) {
  // The letter H of the built-in font.
  const char* const letterH[16] = {
      "........", "........", ".#....#.", ".#....#.", ".#....#.", ".#....#.", ".######.", ".#....#.",
      ".#....#.", ".#....#.", ".#....#.", ".#....#.", "........", "........", "........", "........",
  };
  std::set<Point> expected;
  for (int32_t row = 0; row < 16; ++row) {
    for (int32_t column = 0; column < 8; ++column) {
      if (letterH[row][column] == '#') {
        // Three H's: one at the start, one after a control character and
        // one after a character above 127, each 8 pixels on.
        expected.insert({200 + column, 40 + row});
        expected.insert({216 + column, 40 + row});
        expected.insert({232 + column, 40 + row});
      }
    }
  }
  DrawString(std::string("H\x01H\xffH ") + '\x7f', 200, 40);
  EXPECT_EQ(LitPixels(), expected);
  EXPECT_EQ(script::Pixel(201, 42), White);

  // Only the set pixels are drawn: the hole of the H keeps what was below.
  Cls();
  DrawImageAt(Solid(8, 16, 0xFF0000FF), 200, 40);
  DrawString("H", 200, 40);
  EXPECT_EQ(script::Pixel(203, 44), 0x0000FFu);
  EXPECT_EQ(script::Pixel(201, 44), White);
}

// Letters that no mirror, flip, one-pixel move, neighbouring code or other
// case leaves unchanged: each of those draws at least one of them otherwise.
TEST_F(PlatformCanvas, TextDrawsEachLetterAsTheFontShapesIt) {
  const std::string letters = "P7g/rJ";
  // clang-format off
  const char* const shapes[16] = {
  //  P       7       g       /       r       J
    "................................................",
    "................................................",
    ".#####...######..............#..............###.",
    ".#....#.......#..............#...............#..",
    ".#....#.......#.............#................#..",
    ".#....#......#....#####.....#....#.####......#..",
    ".#....#......#...#....#....#.....##..........#..",
    ".#####......#....#....#....#.....#...........#..",
    ".#..........#....#....#...#......#...........#..",
    ".#.........#.....#....#...#......#.......#...#..",
    ".#.........#.....#....#..#.......#.......#...#..",
    ".#.........#......#####..#.......#........###...",
    "......................#.........................",
    "......................#.........................",
    "..................####..........................",
    "................................................",
  };
  // clang-format on
  // Inside the frame at odd places, and cut by each edge: a letter drawn
  // whole and one drawn in part take different paths.
  const Point places[] = {{413, 229}, {101, 38}, {-3, 300}, {1019, 500}, {600, -5}, {77, 757}};
  for (size_t letter = 0; letter < letters.size(); ++letter) {
    for (const auto& [x, y] : places) {
      std::set<Point> expected;
      for (int32_t row = 0; row < 16; ++row) {
        for (int32_t column = 0; column < 8; ++column) {
          const Point pixel{x + column, y + row};
          const bool onFrame = pixel.first >= 0 && pixel.first < ScreenWidth && pixel.second >= 0 &&
                               pixel.second < ScreenHeight;
          if (shapes[row][letter * 8 + column] == '#' && onFrame) expected.insert(pixel);
        }
      }
      Cls();
      DrawString(letters.substr(letter, 1), x, y);
      EXPECT_EQ(LitPixels(), expected) << "'" << letters[letter] << "' at " << x << "," << y;
    }
  }
}

TEST_F(PlatformCanvas, TextClipsAtTheEdges) {
  struct Case {
    int32_t x, y;
    size_t drawn;  // pixels of "HH" left on the frame
  };
  const Case cases[] = {
      // An H has 24 pixels: two columns of 10 and a bar of 4 between them.
      {100, 100, 48},    {-8, 100, 24},       {-10, 100, 14},    {1016, 100, 24}, {1018, 100, 14},
      {100, -4, 48 - 8}, {100, 760, 48 - 16}, {100, 768, 0},     {100, -16, 0},   {INT32_MIN, 0, 0},
      {INT32_MAX, 0, 0}, {0, INT32_MAX, 0},   {0, INT32_MIN, 0},
  };
  for (const Case& c : cases) {
    Cls();
    DrawString("HH", c.x, c.y);
    EXPECT_EQ(LitCount(), c.drawn) << c.x << "," << c.y;
  }
  Cls();
  DrawString(std::string(300, 'H'), -1000, 0);
  EXPECT_EQ(LitCount(), size_t{ScreenWidth / 8 * 24});
}

}  // namespace
