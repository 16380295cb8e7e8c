// The sector chart: nine by nine boxes around the ship, the player's box in
// the middle, with the frame of the message panel under it. It only reads the
// live grid and the position, and draws.
#include <cstddef>
#include <string>

#include "game/state/game_state.h"
#include "game/turn/turn.h"
#include "platform/platform.h"

namespace {

constexpr int32_t ChartBoxes = 9;
constexpr int32_t ChartLeft = 270;
constexpr int32_t ChartTop = 10;
constexpr int32_t BoxPitch = 45;  // boxes repeat every 45 pixels both ways
constexpr int32_t BoxWidth = 25;
constexpr int32_t BoxHeight = 35;
constexpr int32_t LinkAcross = 19;  // ends a pixel short of the next box
constexpr int32_t LinkAcrossY = 18;
constexpr int32_t LinkDown = 9;
constexpr int32_t LinkDownX = 14;

// The window starts four columns left of and four rows above the player's
// cell, which sits in the middle box.
constexpr int32_t WindowOffsetX = PlayerOffsetX - ChartBoxes / 2;
constexpr int32_t WindowOffsetY = PlayerOffsetY - ChartBoxes / 2;

struct Segment {
  int32_t x1, y1, x2, y2;
};

// The player's box (column 4, row 4) framed twice, each frame top, bottom,
// left, right.
constexpr Segment kPlayerFrame[] = {
    {448, 188, 477, 188}, {448, 227, 477, 227}, {448, 188, 448, 227}, {477, 188, 477, 227},
    {446, 186, 479, 186}, {446, 229, 479, 229}, {446, 186, 446, 229}, {479, 186, 479, 229},
};

// The message panel: its box, cut into the bands of the two message lines
// and of the combat prompts.
constexpr Segment kMessagePanel[] = {
    {270, 420, 656, 420}, {270, 550, 656, 550}, {270, 420, 270, 570},
    {656, 420, 656, 570}, {270, 440, 656, 440}, {270, 570, 656, 570},
};

// Placing of the three texts of a box, from its top-left corner.
constexpr int32_t NumberDX = 0;
constexpr int32_t NumberDY = 1;
constexpr int32_t BaseMarkDX = 2;
constexpr int32_t LinkDX = 10;
constexpr int32_t LowerTextDY = 21;

// Numbers of more than three digits do not fit in a box.
constexpr int32_t LargestShownNumber = 999;

template <size_t N>
void DrawLines(const Segment (&segments)[N]) {
  for (const Segment& s : segments) DrawLineSegment(s.x1, s.y1, s.x2, s.y2);
}

void DrawLattice() {
  for (int32_t c = 0; c < ChartBoxes; ++c) {
    for (int32_t r = 0; r < ChartBoxes; ++r) {
      const int32_t left = ChartLeft + BoxPitch * c;
      const int32_t top = ChartTop + BoxPitch * r;
      DrawLineSegment(left, top, left + BoxWidth, top);
      DrawLineSegment(left, top + BoxHeight, left + BoxWidth, top + BoxHeight);
      if (c < ChartBoxes - 1) {
        DrawLineSegment(left + BoxWidth, top + LinkAcrossY, left + BoxWidth + LinkAcross, top + LinkAcrossY);
      }
    }
  }
  for (int32_t c = 0; c < ChartBoxes; ++c) {
    for (int32_t r = 0; r < ChartBoxes; ++r) {
      const int32_t left = ChartLeft + BoxPitch * c;
      const int32_t top = ChartTop + BoxPitch * r;
      DrawLineSegment(left, top, left, top + BoxHeight);
      DrawLineSegment(left + BoxWidth, top, left + BoxWidth, top + BoxHeight);
      if (r < ChartBoxes - 1) {
        DrawLineSegment(left + LinkDownX, top + BoxHeight, left + LinkDownX, top + BoxHeight + LinkDown);
      }
    }
  }
}

void DrawBoxTexts(const int32_t* cell, int32_t left, int32_t top) {
  static const std::string kBaseMark = "*";
  const int32_t number = cell[SectorNumber];
  if (number > 0 && number <= LargestShownNumber) {
    DrawString(IntToString(number), left + NumberDX, top + NumberDY);
  }
  const int32_t kind = cell[BaseKind];
  // Moon bases are secret: the chart gives them no mark.
  if (kind > OuterSpace && kind < MoonBase) DrawString(kBaseMark, left + BaseMarkDX, top + LowerTextDY);
  const int32_t link = cell[HyperjumpLink];
  if (cell[Mapped] > 0 && link > 0 && link <= LargestShownNumber) {
    DrawString(IntToString(link), left + LinkDX, top + LowerTextDY);
  }
}

void DrawCellTexts() {
  for (int32_t r = 0; r < ChartBoxes; ++r) {
    // Near the bottom edge of the play area the window reaches past the
    // grid's last row; those boxes stay empty and nothing there is read.
    const int32_t y = PositionY + WindowOffsetY + r;
    if (y < 0 || y >= GridY) continue;
    for (int32_t c = 0; c < ChartBoxes; ++c) {
      const int32_t x = PositionX + WindowOffsetX + c;
      if (x < 0 || x >= GridX) continue;
      DrawBoxTexts(SectorGrid[x][y], ChartLeft + BoxPitch * c, ChartTop + BoxPitch * r);
    }
  }
}

}  // namespace

void DrawSectorChart() {
  DrawLattice();
  DrawLines(kPlayerFrame);
  DrawLines(kMessagePanel);
  DrawCellTexts();
}
