// The bridge backdrop of the right column and the level-bar segments that
// stand on its screens.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "artgen/font.h"
#include "artgen/noise.h"
#include "artgen/palette.h"
#include "artgen/pictures.h"
#include "artgen/shading.h"
#include "artgen/shapes.h"

namespace art {

namespace {

constexpr int kBarW = 18;
constexpr int kBarH = 34;
constexpr std::array<Col, 6> kBarColours = {Rgb(225, 50, 40),  Rgb(240, 120, 35), Rgb(245, 195, 45),
                                            Rgb(175, 225, 55), Rgb(70, 215, 85),  Rgb(40, 230, 175)};

int BarHeight(int k) { return 4 + 5 * k; }  // 9, 14, 19, 24, 29, 34

// Segment k of a level bar: each is taller than the one before, standing on
// a common floor, so a full bar reads as a rising staircase.
Canvas LevelBar(int k) {
  Canvas cv(kBarW, kBarH, true);
  Col base = kBarColours[static_cast<size_t>(k - 1)];
  int top = kBarH - BarHeight(k);
  for (int y = top; y < kBarH; ++y) {
    for (int x = 0; x < kBarW; ++x) {
      float u = (x + 0.5f) / kBarW;
      // A rounded tube: bright ridge a little left of the middle.
      float ridge = 1.0f - std::abs(u - 0.38f) * 1.7f;
      Col c = base * (0.45f + 0.65f * ridge);
      float v = static_cast<float>(y - top) / std::max(1, BarHeight(k) - 1);
      c = c * (1.05f - 0.25f * v);
      // Fine horizontal slots, like a lit LED stack.
      if ((y - top) % 4 == 3) c = c * 0.55f;
      if (x == 0 || y == top) c = Mix(c, Rgb(255, 255, 255), 0.35f);
      if (x == kBarW - 1 || y == kBarH - 1) c = c * 0.5f;
      cv.Blend(x, y, c, 1.0f);
    }
  }
  return cv;
}

}  // namespace
Canvas Level1() { return LevelBar(1); }
Canvas Level2() { return LevelBar(2); }
Canvas Level3() { return LevelBar(3); }
Canvas Level4() { return LevelBar(4); }
Canvas Level5() { return LevelBar(5); }
Canvas Level6() { return LevelBar(6); }

namespace {

constexpr int kBridgeX = 665;
constexpr int kBridgeY = 75;
constexpr int kBridgeW = 1024 - kBridgeX;
constexpr int kBridgeH = 768 - kBridgeY;

}  // namespace

Canvas Bridge() {
  Canvas cv(kBridgeW, kBridgeH, false);
  // In local coordinates: screen position minus (665, 75).
  auto L = [](int sx, int sy) { return std::array<int, 2>{sx - kBridgeX, sy - kBridgeY}; };
  FillRect(cv, 0, 0, kBridgeW - 1, kBridgeH - 1, [](float x, float y) {
    float n = 0.8f * ValueNoise(x / 80.0f, y / 10.0f, 29) +
              0.2f * Hash2(static_cast<int>(x), static_cast<int>(y), 30);
    // Fades to near-black low down, where the help lines cross it.
    float dark = Smooth(480.0f, 540.0f, y) * (1.0f - Smooth(640.0f, 660.0f, y));
    Col base = Mix(Rgb(32, 37, 50), Rgb(20, 23, 32), y / kBridgeH) * (0.9f + 0.2f * n);
    return Mix(base, Rgb(9, 10, 15), dark);
  });
  // Viewport across the top with a sliver of a world.
  auto vp0 = L(668, 79);
  auto vp1 = L(1020, 110);
  Inset(cv, vp0[0], vp0[1], vp1[0], vp1[1], Rgb(3, 4, 10));
  for (int i = 0; i < 60; ++i) {
    int x = vp0[0] + 2 + static_cast<int>(Hash2(i, 3, 8) * (vp1[0] - vp0[0] - 4));
    int y = vp0[1] + 2 + static_cast<int>(Hash2(i, 4, 8) * (vp1[1] - vp0[1] - 4));
    cv.Blend(x, y, Rgb(200, 210, 255) * (0.3f + 0.7f * Hash2(i, 5, 8)), 1.0f);
  }
  cv.Clip(vp0[0] + 1, vp0[1] + 1, vp1[0] - 1, vp1[1] - 1);
  FillCircle(cv, 300, 150, 128, [](float x, float y) {
    Vec3 n;
    SphereNormal(x, y, 300, 150, 128, n);
    float lit = Smooth(-0.1f, 0.5f, Dot(n, Norm({-0.6f, -0.7f, 0.3f})));
    float band = Fbm(x / 20.0f, y / 4.0f, 7, 3);
    return Mix(Rgb(3, 4, 10), Mix(Rgb(40, 90, 160), Rgb(120, 170, 220), band), lit);
  });
  Glow(cv, 250, 36, 60, Rgb(60, 120, 200) * 0.25f, 2.0f);
  cv.NoClip();
  // Window struts.
  for (int x : {120, 240}) FillRect(cv, x, vp0[1] + 1, x + 2, vp1[1] - 1, Rgb(46, 52, 66));

  // Vessel readout: the game writes the short ship name at (673,131).
  auto id0 = L(667, 124);
  auto id1 = L(802, 153);
  Inset(cv, id0[0], id0[1], id1[0], id1[1], kScreen);
  Text(cv, id1[0] - TextWidth("HULL") - 3, id0[1] + 3, "HULL", kTealDim, false);

  // Systems display with the four level bars.
  auto sy0 = L(666, 157);
  auto sy1 = L(802, 366);
  Inset(cv, sy0[0], sy0[1], sy1[0], sy1[1], kScreen);
  for (int y = sy0[1] + 2; y < sy1[1]; y += 3) FillRect(cv, sy0[0] + 1, y, sy1[0] - 1, y, Rgb(8, 12, 20));
  struct BarRow {
    int y;
    std::string_view name;
  };
  constexpr std::array<BarRow, 4> rows = {
      {{177, "CREW"}, {226, "DEFENCES"}, {275, "WEAPONS"}, {324, "CARGO"}}};
  for (const BarRow& row : rows) {
    auto p = L(671, row.y - 9);
    Text(cv, p[0], p[1], row.name, kTeal);
    // Ghosts of the six segments, so an empty slot reads as room to grow.
    for (int k = 1; k <= 6; ++k) {
      auto s = L(670 + 20 * (k - 1), row.y);
      int top = s[1] + kBarH - BarHeight(k);
      int bottom = s[1] + kBarH - 1;
      FillRect(cv, s[0], top, s[0] + kBarW - 1, bottom, Rgb(16, 22, 32));
      FillRect(cv, s[0], top, s[0] + kBarW - 1, top, Rgb(40, 52, 70));
      FillRect(cv, s[0], top, s[0], bottom, Rgb(34, 44, 60));
      FillRect(cv, s[0] + kBarW - 1, top, s[0] + kBarW - 1, bottom, Rgb(34, 44, 60));
    }
    // Floor line under the bar.
    auto f = L(668, row.y + kBarH + 1);
    FillRect(cv, f[0], f[1], L(800, 0)[0], f[1], Rgb(40, 70, 80));
  }

  // Status strip between the systems display and the video sensor.
  auto st0 = L(666, 374);
  auto st1 = L(802, 424);
  Inset(cv, st0[0], st0[1], st1[0], st1[1], kScreen);
  Text(cv, st0[0] + 5, st0[1] + 5, "LIFE", kTealDim, false);
  Text(cv, st0[0] + 39, st0[1] + 5, "NAV", kTealDim, false);
  Text(cv, st0[0] + 69, st0[1] + 5, "COMMS", kTealDim, false);
  Text(cv, st0[0] + 108, st0[1] + 5, "JMP", kTealDim, false);
  constexpr std::array<Col, 4> statusCol = {Rgb(80, 255, 120), Rgb(80, 255, 120), Rgb(80, 200, 255),
                                            Rgb(255, 190, 60)};
  for (size_t i = 0; i < 4; ++i) {
    float x = st0[0] + 16.0f + i * 34.0f;
    float y = st0[1] + 24.0f;
    FillRoundRect(cv, x - 10, y - 3, x + 10, y + 3, 2, statusCol[i] * 0.85f);
    Glow(cv, x, y, 14, statusCol[i] * 0.22f);
  }
  for (int i = 0; i < 40; ++i) {
    float h = 2.0f + 9.0f * Hash2(i, 1, 19) * Hash2(i, 2, 19);
    int x = st0[0] + 4 + i * 3 + 1;
    FillRect(cv, x, static_cast<int>(st1[1] - 3 - h), x + 1, st1[1] - 3, kTeal * 0.55f);
  }

  // Divider between the bridge column and the weapon rack.
  auto dv = L(803, 80);
  FillRect(cv, dv[0], dv[1], dv[0] + 5, kBridgeH - 8,
           [](float x, float) { return Rgb(70, 78, 96) * (0.5f + 0.5f * std::sin((x - 138) * 0.9f)); });
  for (int i = 0; i < 9; ++i) {
    float y = 150.0f + i * 52.0f;
    FillCircle(cv, dv[0] + 2.5f, y, 1.6f, i % 3 == 0 ? kAmber : kTeal * 0.8f);
    Glow(cv, dv[0] + 2.5f, y, 6, (i % 3 == 0 ? kAmber : kTeal) * 0.3f);
  }

  // Video sensor bezel: the title at (670,435), the picture at (670,450).
  auto vs0 = L(666, 431);
  auto vs1 = L(802, 583);
  Inset(cv, vs0[0], vs0[1], vs1[0], vs1[1], kScreen);
  auto pic = L(670, 450);
  FillRect(cv, pic[0] - 1, pic[1] - 1, pic[0] + 128, pic[1] + 128, Rgb(40, 70, 80));
  for (int k = 0; k < 4; ++k) {
    int cx = k % 2 ? pic[0] + 129 : pic[0] - 2;
    int cy = k / 2 ? pic[1] + 129 : pic[1] - 2;
    int dx = k % 2 ? -1 : 1;
    int dy = k / 2 ? -1 : 1;
    for (int i = 0; i < 10; ++i) {
      cv.Blend(cx + dx * i, cy, kTeal, 1.0f);
      cv.Blend(cx, cy + dy * i, kTeal, 1.0f);
    }
  }
  Glow(cv, L(790, 440)[0], L(790, 440)[1], 6, Rgb(255, 60, 40) * 0.9f);
  FillCircle(cv, L(790, 440)[0], L(790, 440)[1], 1.6f, Rgb(255, 90, 70));

  // Console foot below the help lines: vents and a row of lamps.
  auto ft = L(665, 712);
  FillRect(cv, 0, ft[1], kBridgeW - 1, ft[1], Rgb(70, 80, 98));
  for (int i = 0; i < 12; ++i) {
    int x = 8 + i * 11;
    FillRect(cv, x, ft[1] + 10, x + 6, ft[1] + 40, Rgb(12, 14, 20));
    FillRect(cv, x, ft[1] + 10, x + 6, ft[1] + 10, Rgb(6, 7, 10));
  }
  for (int i = 0; i < 6; ++i) {
    float x = 8.0f + i * 22.0f;
    Col col = i % 2 ? kTeal : kAmber;
    FillRoundRect(cv, x, ft[1] + 48, x + 14, ft[1] + 53, 2, col * 0.8f);
    Glow(cv, x + 7, ft[1] + 50, 12, col * 0.2f);
  }
  // Left lip of the column.
  FillRect(cv, 0, 0, 1, kBridgeH - 1, Rgb(70, 80, 98));
  return cv;
}

}  // namespace art
