// The cockpit over the fly-combat view and the weapon panel beside the
// level bars.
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

// The fading wedge of a radar sweep inside a scope of `half` pixels around
// `c`: `lead` turns the wedge, `arc` is its width in radians.
void RadarSweep(Canvas& cv, Pt c, int half, float lead, float arc, float strength) {
  for (int y = -half; y <= half; ++y) {
    for (int x = -half; x <= half; ++x) {
      float r = std::hypot(x + 0.5f, y + 0.5f);
      if (r > half - 1) continue;
      float ang = std::atan2(y + 0.5f, x + 0.5f);
      float rel = std::fmod(ang + lead + 4 * kPi, 2 * kPi);
      if (rel < arc)
        cv.Add(static_cast<int>(c.x) + x, static_cast<int>(c.y) + y,
               kGreenGlow * (strength * (1.0f - rel / arc)));
    }
  }
}

float CanopyTop(float x) { return 34.0f + 0.00013f * (x - 512) * (x - 512); }
float DashTop(float x) { return 578.0f - 0.00022f * (x - 512) * (x - 512); }

}  // namespace

Canvas Cockpit() {
  Canvas cv(1024, 768, true);
  auto metal = [](float x, float y) {
    float n = 0.8f * ValueNoise(x / 90.0f, y / 30.0f, 11) +
              0.2f * Hash2(static_cast<int>(x), static_cast<int>(y), 12);
    float v = y / 768.0f;
    return Mix(Rgb(46, 52, 68), Rgb(24, 27, 37), v) * (0.85f + 0.3f * n);
  };
  // The frame: everything outside the canopy window. Column by column, as
  // the window's top and bottom edges depend on x alone.
  for (int x = 0; x < cv.w; ++x) {
    float fx = x + 0.5f;
    float top = CanopyTop(fx);
    float bottom = DashTop(fx);
    float side = std::min(fx - 14.0f, 1010.0f - fx);
    bool wholeColumn = side < 0.5f;
    int upper = wholeColumn ? cv.h : static_cast<int>(top) + 2;
    for (int y = 0; y < cv.h; ++y) {
      if (y == upper) y = std::max(y, static_cast<int>(bottom) - 2);
      float fy = y + 0.5f;
      float d = std::min({fy - top, bottom - fy, side});  // distance into the window
      float cov = EdgeCov(d);
      if (cov > 0) cv.Blend(x, y, metal(fx, fy), cov);
    }
  }
  // Canopy struts.
  for (int s : {-1, 1}) {
    Pt a = {512 + s * 230.0f, CanopyTop(512 + s * 230.0f) - 4};
    Pt b = {512 + s * 350.0f, DashTop(512 + s * 350.0f) + 4};
    TaperLine(cv, a, b, 12, 22, [](float x, float y) {
      return Mix(Rgb(58, 64, 82), Rgb(30, 34, 46), y / 600.0f) * (0.9f + 0.2f * ValueNoise(x / 8, y / 8, 3));
    });
    Line(cv, a.x - s * 3.0f, a.y, b.x - s * 6.0f, b.y, 1.2f, Rgb(96, 106, 130));
  }
  // Bright lips along the window edge.
  for (int x = 0; x < cv.w; ++x) {
    float fx = x + 0.5f;
    if (fx < 14 || fx > 1010) continue;
    cv.Blend(x, static_cast<int>(CanopyTop(fx)) - 1, Rgb(100, 112, 140), 0.8f);
    cv.Blend(x, static_cast<int>(DashTop(fx)), Rgb(120, 132, 160), 0.9f);
    cv.Blend(x, static_cast<int>(DashTop(fx)) + 1, Rgb(70, 80, 100), 0.9f);
  }
  Line(cv, 14, CanopyTop(14), 14, DashTop(14), 1.2f, Rgb(90, 100, 125));
  Line(cv, 1010, CanopyTop(1010), 1010, DashTop(1010), 1.2f, Rgb(90, 100, 125));
  // Rivets along the top rim.
  for (int i = 0; i < 24; ++i) {
    float x = 30.0f + i * 40.6f;
    FillCircle(cv, x, CanopyTop(x) - 12, 1.6f, Rgb(90, 100, 120));
  }
  // Readout screens where the game writes the weapon and defence names and
  // the help lines: dark glass so white text reads.
  Inset(cv, 4, 594, 250, 646, Rgb(6, 16, 16));
  Inset(cv, 22, 664, 966, 752, Rgb(7, 9, 14));
  // Instruments on the dashboard between the readouts.
  Pt scope = {512, 622};
  FillCircle(cv, scope.x, scope.y, 38, Rgb(70, 78, 96));
  FillCircle(cv, scope.x, scope.y, 35, [scope](float x, float y) {
    float d = std::hypot(x - scope.x, y - scope.y) / 35.0f;
    return Mix(Rgb(6, 40, 24), Rgb(3, 14, 9), d);
  });
  for (float r : {12.0f, 24.0f}) FillRing(cv, scope.x, scope.y, r, r, 0, 0.8f, 0, Flat(Rgb(30, 120, 70)));
  Line(cv, scope.x - 34, scope.y, scope.x + 34, scope.y, 0.8f, Rgb(30, 120, 70));
  Line(cv, scope.x, scope.y - 34, scope.x, scope.y + 34, 0.8f, Rgb(30, 120, 70));
  // Sweep.
  RadarSweep(cv, scope, 35, 2.2f, 1.2f, 0.35f);
  for (Pt b : {Pt{-14, -18}, Pt{18, 6}, Pt{-6, 20}}) {
    FillCircle(cv, scope.x + b.x, scope.y + b.y, 1.8f, Rgb(255, 80, 60));
    Glow(cv, scope.x + b.x, scope.y + b.y, 5, Rgb(255, 80, 60) * 0.5f);
  }
  // Two dials.
  for (float cx : {400.0f, 624.0f}) {
    FillCircle(cv, cx, 622, 24, Rgb(66, 74, 92));
    FillCircle(cv, cx, 622, 21, Rgb(12, 14, 20));
    for (int i = 0; i <= 8; ++i) {
      float ang = kPi * (0.8f + 1.4f * i / 8.0f);
      Line(cv, cx + 15 * std::cos(ang), 622 + 15 * std::sin(ang), cx + 19 * std::cos(ang),
           622 + 19 * std::sin(ang), 1.0f, i > 6 ? Rgb(255, 70, 50) : Rgb(200, 210, 230));
    }
    float needle = cx < 512 ? kPi * 1.35f : kPi * 1.75f;
    Line(cv, cx, 622, cx + 16 * std::cos(needle), 622 + 16 * std::sin(needle), 1.4f, kAmber);
    FillCircle(cv, cx, 622, 2.5f, Rgb(150, 150, 160));
    Glow(cv, cx, 622, 22, kAmber * 0.12f);
  }
  // Indicator lamps.
  constexpr std::array<Col, 4> lamps = {Rgb(80, 255, 120), Rgb(255, 190, 60), Rgb(80, 200, 255),
                                        Rgb(255, 70, 50)};
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; i < 8; ++i) {
      float x = 700.0f + i * 30.0f;
      float y = 606.0f + row * 18.0f;
      Col col = lamps[static_cast<size_t>((i + row * 3) % 4)];
      bool on = Hash2(i, row, 5) > 0.35f;
      FillRoundRect(cv, x - 8, y - 4, x + 8, y + 4, 2, on ? col * 0.9f : col * 0.22f);
      if (on) Glow(cv, x, y, 14, col * 0.25f);
    }
  }
  // Bar graph readouts left of the first dial.
  for (int i = 0; i < 8; ++i) {
    float h = 8.0f + 30.0f * Hash2(i, 9, 3);
    float x = 276.0f + i * 11.0f;
    FillRect(
        cv, static_cast<int>(x), static_cast<int>(644 - h), static_cast<int>(x) + 7, 644,
        [](float, float y) { return Mix(Rgb(80, 255, 150), Rgb(255, 200, 60), Clamp01((644 - y) / 40.0f)); });
  }
  FillRect(cv, 270, 647, 362, 648, Rgb(60, 70, 90));
  // The gunsight marks where a craft's middle must lie for the laser to hit
  // it: the laser tests only a craft's top-left corner, so each zone is the
  // aim box of its range moved by half the size the craft is drawn at there.
  // Green corner brackets for a near craft (50 x 30), amber ticks on the edges
  // for one at middle range (35 x 20). The marks are the zones' outermost
  // pixels, one pixel wide and never antialiased, so what the player lines up
  // with is exactly the edge.
  struct Zone {
    int x0, y0, x1, y1;
  };
  constexpr Zone nearZone = {481 + 50 / 2, 179 + 30 / 2, 524 + 50 / 2, 219 + 30 / 2};
  constexpr Zone middleZone = {486 + 35 / 2, 183 + 20 / 2, 514 + 35 / 2, 209 + 20 / 2};
  constexpr int arm = 6;  // pixels of a bracket beyond its corner
  Col nearSight = kGreenGlow;
  for (int x : {nearZone.x0, nearZone.x1}) {
    int inward = x == nearZone.x0 ? 1 : -1;
    for (int y : {nearZone.y0, nearZone.y1}) {
      FillRect(cv, std::min(x, x + inward * arm), y, std::max(x, x + inward * arm), y, nearSight);
      int down = y == nearZone.y0 ? 1 : -1;
      FillRect(cv, x, std::min(y, y + down * arm), x, std::max(y, y + down * arm), nearSight);
    }
  }
  // Ticks in the middle of each edge, clear of the brackets' arms.
  constexpr int tick = 3;  // pixels each side of an edge's middle
  Col middleSight = kAmber;
  int midX = (middleZone.x0 + middleZone.x1) / 2;
  int midY = (middleZone.y0 + middleZone.y1) / 2;
  for (int y : {middleZone.y0, middleZone.y1}) FillRect(cv, midX - tick, y, midX + tick, y, middleSight);
  for (int x : {middleZone.x0, middleZone.x1}) FillRect(cv, x, midY - tick, x, midY + tick, middleSight);
  return cv;
}

namespace {

constexpr int kPanelW = 210;
constexpr int kPanelH = 650;
constexpr int kRackTop = 227;  // where the first rocket lies: the game draws them 20 apart

}  // namespace

Canvas WeaponPanel() {
  Canvas cv(kPanelW, kPanelH, false);
  Raised(cv, 0, 0, kPanelW - 1, kPanelH - 1, Mix(kSteel, kSteelLo, 0.3f));
  FillRect(cv, 3, 3, kPanelW - 4, kPanelH - 4, [](float x, float y) {
    float n = 0.8f * ValueNoise(x / 70.0f, y / 12.0f, 23) +
              0.2f * Hash2(static_cast<int>(x), static_cast<int>(y), 24);
    return Mix(kSteel, kSteelLo, y / kPanelH) * (0.9f + 0.2f * n);
  });
  Text(cv, 8, 8, "SPECIAL WEAPONS", kAmber);
  FillRect(cv, 8, 17, 202, 17, kAmber * 0.5f);
  // Target scope.
  Pt sc = {105, 100};
  FillCircle(cv, sc.x, sc.y, 76, kSteelHi);
  FillCircle(cv, sc.x, sc.y, 73, Rgb(14, 16, 22));
  for (int i = 0; i < 36; ++i) {
    float ang = i * kPi / 18;
    float r0 = (i % 3 == 0) ? 66.0f : 69.0f;
    Line(cv, sc.x + r0 * std::cos(ang), sc.y + r0 * std::sin(ang), sc.x + 72 * std::cos(ang),
         sc.y + 72 * std::sin(ang), 1.0f, kTealDim);
  }
  FillCircle(cv, sc.x, sc.y, 64, [sc](float x, float y) {
    float d = std::hypot(x - sc.x, y - sc.y) / 64.0f;
    return Mix(Rgb(6, 44, 30), Rgb(2, 14, 10), d);
  });
  for (float r : {16.0f, 32.0f, 48.0f}) FillRing(cv, sc.x, sc.y, r, r, 0, 0.8f, 0, Flat(Rgb(30, 110, 70)));
  Line(cv, sc.x - 63, sc.y, sc.x + 63, sc.y, 0.8f, Rgb(30, 110, 70));
  Line(cv, sc.x, sc.y - 63, sc.x, sc.y + 63, 0.8f, Rgb(30, 110, 70));
  RadarSweep(cv, sc, 64, 1.0f, 1.4f, 0.4f);
  Line(cv, sc.x, sc.y, sc.x + 63 * std::cos(-1.0f), sc.y + 63 * std::sin(-1.0f), 1.2f, kGreenGlow);
  for (Pt b : {Pt{30, -22}, Pt{-26, 30}, Pt{10, 44}, Pt{-40, -12}}) {
    Col col = b.x > 0 ? Rgb(255, 80, 60) : Rgb(255, 210, 80);
    FillCircle(cv, sc.x + b.x, sc.y + b.y, 2.2f, col);
    Glow(cv, sc.x + b.x, sc.y + b.y, 7, col * 0.5f);
  }
  // Status lamps.
  constexpr std::array<std::string_view, 3> names = {"ARM", "LOCK", "FIRE"};
  constexpr std::array<Col, 3> lampCol = {Rgb(80, 255, 120), Rgb(255, 190, 60), Rgb(255, 70, 50)};
  for (size_t i = 0; i < 3; ++i) {
    float x = 36.0f + i * 68.0f;
    FillRoundRect(cv, x - 14, 184, x + 14, 194, 3, lampCol[i] * 0.85f);
    Glow(cv, x, 189, 20, lampCol[i] * 0.25f);
    Text(cv, static_cast<int>(x) - TextWidth(names[i]) / 2, 198, names[i], Rgb(200, 205, 215));
  }
  Text(cv, 8, 212, "ORDNANCE RACK", kAmber);
  FillRect(cv, 8, 221, 202, 221, kAmber * 0.5f);
  // Rack: 21 cradles where the game lays one rocket each.
  for (int i = 0; i < 21; ++i) {
    int y = kRackTop + 20 * i;
    Inset(cv, 0, y - 1, 68, y + 16, Rgb(8, 10, 15));
    FillRect(cv, 2, y + 7, 66, y + 8, Rgb(20, 24, 32));
    char label[3] = {static_cast<char>('0' + (i + 1) / 10), static_cast<char>('0' + (i + 1) % 10), 0};
    Text(cv, 74, y + 4, label, kTealDim);
    FillCircle(cv, 93, y + 7.5f, 2.2f, Rgb(40, 120, 80));
  }
  // Feed conduits down the right.
  for (int p = 0; p < 3; ++p) {
    float x = 120.0f + p * 26.0f;
    FillRect(cv, static_cast<int>(x) - 6, kRackTop - 2, static_cast<int>(x) + 6, kPanelH - 30,
             [x](float px, float) {
               float u = (px - x) / 6.0f;
               return Rgb(110, 118, 136) * (0.35f + 0.75f * Clamp01(1.0f - std::abs(u + 0.3f)));
             });
    for (int i = 0; i < 21; ++i) {
      int y = kRackTop + 20 * i + 6;
      FillRect(cv, static_cast<int>(x) - 7, y, static_cast<int>(x) + 7, y + 2, Rgb(50, 56, 70));
    }
  }
  // Glowing feed line between the conduits.
  for (int y = kRackTop; y < kPanelH - 30; ++y) {
    float k = 0.5f + 0.5f * std::sin(y * 0.25f);
    cv.Add(198, y, kTeal * (0.25f + 0.4f * k));
    cv.Add(199, y, kTeal * (0.15f + 0.2f * k));
  }
  Text(cv, 112, kPanelH - 22, "FEED", kTealDim);
  return cv;
}

}  // namespace art
