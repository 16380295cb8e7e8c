#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/turn/turn.h"
#include "support/game_fixture.h"

namespace {

using script::DrawCall;

class SectorChartTest : public GameTest {
 protected:
  // Every play-area cell carries its sector number, as generation gives it.
  void NumberThePlayArea() {
    for (int32_t x = PlayAreaMinX; x <= PlayAreaMaxX; ++x) {
      for (int32_t y = PlayAreaMinY; y <= PlayAreaMaxY; ++y) {
        SectorGrid[x][y][SectorNumber] = (x - 25) + (y - 25) * 100;
      }
    }
  }

  void DrawChart() {
    const size_t before = script::DrawCalls().size();
    DrawSectorChart();
    calls_.assign(script::DrawCalls().begin() + before, script::DrawCalls().end());
    texts_.clear();
    lines_.clear();
    for (const DrawCall& call : calls_) {
      if (call.kind == DrawCall::Text) texts_.push_back(call);
      if (call.kind == DrawCall::Line) lines_.push_back(call);
    }
  }

  bool DrewText(const std::string& text, int32_t x, int32_t y) const {
    for (const DrawCall& call : texts_) {
      if (call.text == text && call.x == x && call.y == y) return true;
    }
    return false;
  }

  // The texts written in the box at column c, row r.
  std::vector<std::string> BoxTexts(int32_t c, int32_t r) const {
    std::vector<std::string> found;
    for (const DrawCall& call : texts_) {
      if (call.x >= 270 + 45 * c && call.x < 295 + 45 * c && call.y > 10 + 45 * r && call.y < 45 + 45 * r) {
        found.push_back(call.text);
      }
    }
    return found;
  }

  std::vector<DrawCall> calls_;  // of the last chart drawn
  std::vector<DrawCall> texts_;
  std::vector<DrawCall> lines_;
};

TEST_F(SectorChartTest, NewGameShowsTheNineByNineSectorsAroundTheShip) {
  NumberThePlayArea();
  DrawChart();
  EXPECT_EQ(texts_.size(), 81u);
  EXPECT_TRUE(DrewText("1", 270, 11));
  EXPECT_TRUE(DrewText("9", 630, 11));
  EXPECT_TRUE(DrewText("801", 270, 371));
  EXPECT_TRUE(DrewText("809", 630, 371));
  EXPECT_TRUE(DrewText("405", 450, 191));
  // The texts come after every line, row by row.
  size_t firstText = 0;
  while (firstText < calls_.size() && calls_[firstText].kind != DrawCall::Text) ++firstText;
  EXPECT_EQ(firstText, lines_.size());
  EXPECT_EQ(calls_.size(), lines_.size() + texts_.size());
  EXPECT_EQ(texts_[0].text, "1");
  EXPECT_EQ(texts_[1].text, "2");
  EXPECT_EQ(texts_[9].text, "101");
}

// Every segment, in drawing order: the lattice as the chart's layout gives it
// box by box (horizontal lines column by column, then vertical ones), the
// player's box framed twice, then the message panel.
TEST_F(SectorChartTest, LatticeFrameAndPanelAreTheSameWhateverTheGridHolds) {
  using Segment = std::vector<int32_t>;
  std::vector<Segment> expected;
  for (int32_t c = 0; c <= 8; ++c) {
    for (int32_t r = 0; r <= 8; ++r) {
      expected.push_back({270 + 45 * c, 10 + 45 * r, 295 + 45 * c, 10 + 45 * r});
      expected.push_back({270 + 45 * c, 45 + 45 * r, 295 + 45 * c, 45 + 45 * r});
      if (c < 8) expected.push_back({295 + 45 * c, 28 + 45 * r, 314 + 45 * c, 28 + 45 * r});
    }
  }
  for (int32_t c = 0; c <= 8; ++c) {
    for (int32_t r = 0; r <= 8; ++r) {
      expected.push_back({270 + 45 * c, 10 + 45 * r, 270 + 45 * c, 45 + 45 * r});
      expected.push_back({295 + 45 * c, 10 + 45 * r, 295 + 45 * c, 45 + 45 * r});
      if (r < 8) expected.push_back({284 + 45 * c, 45 + 45 * r, 284 + 45 * c, 54 + 45 * r});
    }
  }
  const Segment tail[] = {
      {448, 188, 477, 188}, {448, 227, 477, 227}, {448, 188, 448, 227}, {477, 188, 477, 227},
      {446, 186, 479, 186}, {446, 229, 479, 229}, {446, 186, 446, 229}, {479, 186, 479, 229},
      {270, 420, 656, 420}, {270, 550, 656, 550}, {270, 420, 270, 570}, {656, 420, 656, 570},
      {270, 440, 656, 440}, {270, 570, 656, 570},
  };
  expected.insert(expected.end(), std::begin(tail), std::end(tail));
  ASSERT_EQ(expected.size(), 482u);

  NumberThePlayArea();
  for (int32_t positionY : {0, 5}) {
    PositionY = positionY;
    Here()[BaseKind] = Planet;
    DrawChart();
    ASSERT_EQ(lines_.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ((Segment{lines_[i].x, lines_[i].y, lines_[i].x2, lines_[i].y2}), expected[i]) << "line " << i;
    }
  }
}

// Boxes whose cell lies outside the play area, or past the grid's last row,
// are empty. The rows past the grid are never read: cells that a careless
// address for y 37 or 38 would land on carry marks that must not show.
TEST_F(SectorChartTest, EdgesOfThePlayAreaShowEmptyBoxes) {
  NumberThePlayArea();
  for (int32_t x = 21; x <= 130; ++x) {
    for (int32_t y : {0, 1}) {
      SectorGrid[x][y][SectorNumber] = 77;
      SectorGrid[x][y][BaseKind] = SpaceStation;
      SectorGrid[x][y][Mapped] = 1;
      SectorGrid[x][y][HyperjumpLink] = 66;
    }
  }
  struct Case {
    int32_t positionX, positionY;
    int32_t firstCol, lastCol, firstRow, lastRow;  // the boxes that show a play-area cell
    size_t numbers;
    const char* centre;  // "" when the player's box shows no number
  };
  const Case kCases[] = {
      {0, 0, 0, 8, 0, 8, 81, "405"},
      {-5, 0, 4, 8, 0, 8, 44, "400"},  // column 4 is x 25, whose top cell is sector 0
      {95, 0, 0, 4, 0, 8, 45, "500"},
      {0, -4, 0, 8, 4, 8, 45, "5"},
      {0, 4, 0, 8, 0, 5, 54, "805"},  // rows 6..8 are y 35, 36 and 37
      {0, 5, 0, 8, 0, 4, 45, "905"},  // rows 5..8 are y 35 to 38
      {-5, -4, 4, 8, 4, 8, 24, ""},   // the player sits on sector 0
      {95, 5, 0, 4, 0, 4, 24, ""},    // and here on sector 1000
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "position " << c.positionX << "," << c.positionY);
    PositionX = c.positionX;
    PositionY = c.positionY;
    DrawChart();
    EXPECT_EQ(texts_.size(), c.numbers);
    for (int32_t col = 0; col < 9; ++col) {
      for (int32_t row = 0; row < 9; ++row) {
        const bool inside = col >= c.firstCol && col <= c.lastCol && row >= c.firstRow && row <= c.lastRow;
        if (!inside) {
          EXPECT_TRUE(BoxTexts(col, row).empty()) << "box " << col << "," << row;
        }
      }
    }
    if (*c.centre == '\0') {
      EXPECT_TRUE(BoxTexts(4, 4).empty());
    } else {
      EXPECT_EQ(BoxTexts(4, 4), std::vector<std::string>{c.centre});
    }
    for (const DrawCall& call : texts_) {
      EXPECT_NE(call.text, "77");
      EXPECT_NE(call.text, "*");
      EXPECT_NE(call.text, "66");
    }
  }
}

TEST_F(SectorChartTest, WhatEachBoxWrites) {
  struct Case {
    const char* name;
    int32_t number, baseKind, mapped, link;
    std::vector<std::string> texts;  // of the player's box, in drawing order
  };
  const Case kCases[] = {
      {"a numbered sector", 406, OuterSpace, 0, 0, {"406"}},
      {"the highest number shown", 999, OuterSpace, 0, 0, {"999"}},
      {"sector 1000 is hidden", 1000, OuterSpace, 0, 0, {}},
      {"a negative number is hidden", -3, OuterSpace, 0, 0, {}},
      {"space station", 406, SpaceStation, 0, 0, {"406", "*"}},
      {"planet", 406, Planet, 0, 0, {"406", "*"}},
      {"asteroid colony", 406, AsteroidColony, 0, 0, {"406", "*"}},
      {"a secret moon base has no mark", 406, MoonBase, 0, 0, {"406"}},
      {"docked with a spacecraft has no mark", 406, DockedSpacecraft, 0, 0, {"406"}},
      {"a charted link", 406, Planet, 1, 17, {"406", "*", "17"}},
      {"any charted value above 0", 406, OuterSpace, 2, 999, {"406", "999"}},
      {"an uncharted link", 406, OuterSpace, 0, 17, {"406"}},
      {"a charted cell without a link", 406, OuterSpace, 1, 0, {"406"}},
      {"a link too large to show", 406, OuterSpace, 1, 1000, {"406"}},
      {"extreme values show nothing", INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    int32_t* cell = SectorGrid[30][29];
    cell[SectorNumber] = c.number;
    cell[BaseKind] = c.baseKind;
    cell[Mapped] = c.mapped;
    cell[HyperjumpLink] = c.link;
    DrawChart();
    EXPECT_EQ(BoxTexts(4, 4), c.texts);
    for (const DrawCall& call : texts_) {
      if (call.text == "*") {
        EXPECT_EQ((std::vector<int32_t>{call.x, call.y}), (std::vector<int32_t>{452, 211}));
      }
      if (call.text == std::to_string(c.link)) {
        EXPECT_EQ((std::vector<int32_t>{call.x, call.y}), (std::vector<int32_t>{460, 211}));
      }
    }
  }
}

TEST_F(SectorChartTest, ChangesNoState) {
  NumberThePlayArea();
  PositionX = 95;
  PositionY = 5;
  PlayerX = 1;
  PlayerY = 2;
  ShownSectorNumber = 3;
  script::HitKey(KeyRight);
  DrawChart();
  EXPECT_EQ(PlayerX, 1);
  EXPECT_EQ(PlayerY, 2);
  EXPECT_EQ(ShownSectorNumber, 3);
  EXPECT_EQ(TakeKeyHits(KeyRight), 1);
  EXPECT_TRUE(script::RandomLog().empty());
}

}  // namespace
