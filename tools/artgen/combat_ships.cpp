// The step-combat screens' pictures: the shot dots and the ships.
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

// 5 x 5 glowing dot: a white-hot centre in the shooter's colour. Its left and
// right columns are dim, so the trail a shot leaves stays a soft streak.
Canvas Dot(Col col) {
  Canvas cv(5, 5, true);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      float d = std::hypot(x - 2.0f, y - 2.0f);
      if (d > 2.3f) continue;
      float k = 1.0f - d / 2.6f;
      Col c = Mix(col * 0.55f, col, Smooth(0.0f, 0.6f, k));
      if (d < 0.5f)
        c = Mix(col, Rgb(255, 255, 255), 0.75f);
      else if (d < 1.2f)
        c = Mix(col, Rgb(255, 255, 255), 0.3f);
      cv.Blend(x, y, c, 1.0f);
    }
  }
  return cv;
}

}  // namespace
Canvas RedDot() { return Dot(Rgb(255, 60, 40)); }
Canvas GreenDot() { return Dot(Rgb(60, 255, 90)); }
Canvas BlueDot() { return Dot(Rgb(70, 140, 255)); }
Canvas YellowDot() { return Dot(Rgb(255, 220, 40)); }

namespace {

// Mirrors x in a picture `w` wide, for craft facing left.
std::vector<Pt> Flip(std::vector<Pt> p, float w) {
  for (Pt& q : p) q.x = w - q.x;
  return p;
}

// A hull plate seen from the side: brightest a little above its middle,
// where the light from above catches the curve.
void Hull(Canvas& cv, const std::vector<Pt>& p, float top, float bottom, Col hi, Col lo) {
  FillPoly(cv, p, [=](float, float y) {
    float v = Clamp01((y - top) / (bottom - top));
    float k = 1.0f - std::abs(v - 0.3f) * 1.2f;
    return Mix(lo, hi, Clamp01(0.25f + k));
  });
}

}  // namespace

// The player's ship: a long gold trader-fighter, nose to the right. Its
// first columns stay empty for the "You" label written beside it; the nose
// is where the player's shots leave from.
Canvas You() {
  Canvas cv(56, 24, true);
  // Far wing behind the hull.
  FillPoly(cv, {{24, 11}, {34, 11}, {28, 3}, {23, 3}}, Rgb(150, 110, 40));
  Glow(cv, 8.5f, 12, 5, Rgb(120, 180, 255) * 0.9f);
  // Hull.
  std::vector<Pt> hull = {{10, 8},  {18, 6.5f},  {33, 6},     {43, 7},     {50, 9.5f}, {55.5f, 12},
                          {50, 14}, {43, 16.5f}, {32, 17.5f}, {18, 17.5f}, {10, 16}};
  Hull(cv, hull, 6, 18, Rgb(255, 226, 120), Rgb(140, 92, 26));
  // Red stripe and panel seams.
  Line(cv, 15, 13.2f, 47, 13.2f, 1.3f, Rgb(180, 40, 30));
  Line(cv, 26, 6.8f, 26, 17, 0.6f, Rgb(150, 105, 40));
  Line(cv, 37, 6.5f, 37, 17, 0.6f, Rgb(150, 105, 40));
  // Canopy.
  FillEllipse(cv, 44, 9.2f, 5.5f, 2.3f, -0.08f, [](float x, float y) {
    float k = Clamp01((y - 7) / 4);
    return Mix(Rgb(200, 250, 255), Rgb(30, 110, 150), k) * (x > 45 ? 1.0f : 0.9f);
  });
  // Near wing.
  FillPoly(cv, {{21, 15}, {36, 15}, {28, 23}, {19, 23}},
           [](float, float y) { return Mix(Rgb(235, 190, 80), Rgb(150, 100, 30), Clamp01((y - 15) / 8)); });
  Line(cv, 22, 20, 30, 20, 0.7f, Rgb(180, 40, 30));
  // Engine.
  FillRect(cv, 7, 9, 10, 15, Rgb(70, 70, 80));
  FillRect(cv, 7, 10, 8, 14, Rgb(190, 230, 255));
  FillCircle(cv, 27, 22.5f, 0.9f, Rgb(80, 255, 120));
  return cv;
}

// Police cutter: white and blue with a light bar, nose to the right.
Canvas Police() {
  Canvas cv(28, 22, true);
  FillPoly(cv, {{3, 8}, {9, 8}, {5, 1.5f}, {2, 1.5f}}, Rgb(40, 70, 160));
  std::vector<Pt> hull = {{1.5f, 8}, {8, 6}, {19, 6}, {27.5f, 11}, {19, 16}, {8, 16}, {1.5f, 14}};
  Hull(cv, hull, 6, 16, Rgb(235, 242, 255), Rgb(60, 90, 170));
  Line(cv, 3, 12.5f, 24, 12.5f, 1.6f, Rgb(30, 80, 220));
  FillEllipse(cv, 19.5f, 9, 3.2f, 1.6f, 0, Rgb(120, 220, 255));
  // Light bar.
  FillRect(cv, 10, 4, 12, 5, Rgb(255, 50, 40));
  FillRect(cv, 13, 4, 15, 5, Rgb(60, 120, 255));
  Glow(cv, 11, 4.5f, 4, Rgb(255, 50, 40) * 0.6f);
  Glow(cv, 14, 4.5f, 4, Rgb(60, 120, 255) * 0.6f);
  FillPoly(cv, {{5, 15}, {12, 15}, {6.5f, 20.5f}, {3.5f, 20.5f}}, Rgb(50, 80, 170));
  FillRect(cv, 0, 9, 1, 13, Rgb(160, 200, 255));
  return cv;
}

namespace {

// A freighter with cargo pods; `facing` -1 turns it to the left.
Canvas Freighter(int w, Col hi, Col lo, bool armed, int facing) {
  Canvas cv(w, 22, true);
  float W = static_cast<float>(w);
  auto fx = [&](float x) { return facing > 0 ? x : W - x; };
  // Cargo pods on top.
  for (int i = 0; i < 3; ++i) {
    float x0 = fx(3.0f + i * 5.5f);
    float x1 = fx(7.5f + i * 5.5f);
    FillRoundRect(cv, std::min(x0, x1), 3, std::max(x0, x1), 7, 1, (i % 2) ? Rgb(150, 150, 160) : lo);
  }
  std::vector<Pt> body = {{1.5f, 7}, {W - 7, 7}, {W - 1.5f, 10}, {W - 1.5f, 14}, {W - 7, 17}, {1.5f, 17}};
  if (facing < 0) body = Flip(body, W);
  Hull(cv, body, 7, 17, hi, lo);
  Line(cv, fx(3), 13, fx(W - 8), 13, 0.7f, lo * 0.6f);
  FillEllipse(cv, fx(W - 5), 10.5f, 2.4f, 1.5f, 0, Rgb(180, 240, 255));
  // Engine block and glow at the stern.
  FillRect(cv, static_cast<int>(std::min(fx(0), fx(2))), 9, static_cast<int>(std::max(fx(0), fx(2))), 15,
           Rgb(70, 72, 80));
  Glow(cv, fx(0.5f), 12, 4, Mix(hi, Rgb(255, 255, 255), 0.5f) * 0.8f);
  // Landing struts / keel.
  Line(cv, fx(6), 17, fx(4), 20, 1.0f, lo * 0.8f);
  Line(cv, fx(W - 10), 17, fx(W - 8), 20, 1.0f, lo * 0.8f);
  if (armed) {
    Line(cv, fx(W - 9), 15.5f, fx(W + 0.5f), 15.5f, 1.4f, Rgb(80, 80, 90));
    FillCircle(cv, fx(W - 0.5f), 15.5f, 1.0f, Rgb(255, 80, 40));
  }
  return cv;
}

}  // namespace
Canvas FriendlyNeutral() { return Freighter(28, Rgb(150, 235, 150), Rgb(40, 120, 60), false, 1); }
Canvas HostileNeutral() { return Freighter(24, Rgb(255, 190, 100), Rgb(170, 80, 20), true, -1); }

namespace {

// Pirate raider: jagged red hull with spikes. `facing` -1 turns it left.
Canvas Raider(int w, int h, int facing) {
  Canvas cv(w, h, true);
  float W = static_cast<float>(w);
  float H = static_cast<float>(h);
  auto P = [&](float x, float y) { return Pt{facing > 0 ? x * W : W - x * W, y * H}; };
  auto poly = [&](std::initializer_list<std::array<float, 2>> pts) {
    std::vector<Pt> p;
    for (const auto& q : pts) p.push_back(P(q[0], q[1]));
    return p;
  };
  // Spiked wings.
  FillPoly(cv, poly({{0.20f, 0.40f}, {0.55f, 0.36f}, {0.12f, 0.02f}}), Rgb(110, 20, 24));
  FillPoly(cv, poly({{0.22f, 0.60f}, {0.58f, 0.62f}, {0.10f, 0.98f}}), Rgb(140, 26, 30));
  // Engine glow at the stern.
  Glow(cv, P(0.03f, 0.5f).x, P(0.03f, 0.5f).y, H * 0.35f, Rgb(255, 120, 40));
  // Hull with a saw-toothed jaw at the nose.
  auto hull = poly({{0.04f, 0.34f},
                    {0.40f, 0.26f},
                    {0.78f, 0.34f},
                    {1.00f, 0.48f},
                    {0.90f, 0.52f},
                    {0.96f, 0.58f},
                    {0.84f, 0.60f},
                    {0.88f, 0.68f},
                    {0.40f, 0.74f},
                    {0.04f, 0.66f}});
  Hull(cv, hull, 0.26f * H, 0.74f * H, Rgb(235, 80, 70), Rgb(90, 14, 18));
  // Black stripes and a cockpit slit.
  Line(cv, P(0.30f, 0.30f).x, P(0.30f, 0.30f).y, P(0.26f, 0.70f).x, P(0.26f, 0.70f).y, 1.2f, Rgb(25, 10, 12));
  Line(cv, P(0.44f, 0.28f).x, P(0.44f, 0.28f).y, P(0.40f, 0.72f).x, P(0.40f, 0.72f).y, 1.2f, Rgb(25, 10, 12));
  FillEllipse(cv, P(0.72f, 0.42f).x, P(0.72f, 0.42f).y, W * 0.09f, H * 0.06f, 0, Rgb(255, 220, 80));
  Glow(cv, P(0.72f, 0.42f).x, P(0.72f, 0.42f).y, W * 0.12f, Rgb(255, 150, 40) * 0.4f);
  return cv;
}

}  // namespace
Canvas AllyPirate() { return Raider(28, 18, 1); }
Canvas EnemyPirate() { return Raider(40, 28, -1); }

}  // namespace art
