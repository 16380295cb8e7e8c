// The fly-combat pictures: rocket, star sprites, enemy craft, the swords
// mark, the laser flash and the hit veil.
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

// One special weapon in its rack, nose to the right.
Canvas Rocket() {
  Canvas cv(64, 16, true);
  auto body = [](float, float y) {
    float v = (y - 4.5f) / 7.0f;
    float k = 1.0f - std::abs(v - 0.3f) * 1.3f;
    return Rgb(205, 210, 222) * (0.35f + 0.75f * Clamp01(k));
  };
  // Fins behind the body.
  FillPoly(cv, {{5, 1}, {12, 1}, {19, 5.5f}, {9, 5.5f}}, Rgb(170, 40, 36));
  FillPoly(cv, {{5, 15}, {12, 15}, {19, 10.5f}, {9, 10.5f}}, Rgb(120, 28, 26));
  FillRoundRect(cv, 6, 4.5f, 52, 11.5f, 2.0f, body);
  // Nose cone.
  FillPoly(cv, {{51, 4.5f}, {56, 5.2f}, {63.5f, 8}, {56, 10.8f}, {51, 11.5f}}, [](float, float y) {
    float k = 1.0f - std::abs((y - 6.5f) / 5.0f);
    return Rgb(230, 60, 45) * (0.45f + 0.7f * Clamp01(k));
  });
  // Hazard band and a seam.
  for (int x = 40; x <= 44; ++x) {
    for (int y = 5; y <= 11; ++y)
      cv.Blend(x, y, ((x + y) % 3 == 0) ? Rgb(30, 30, 30) : Rgb(250, 200, 40), 1.0f);
  }
  Line(cv, 24, 5, 24, 11, 0.8f, Rgb(90, 95, 110));
  // Nozzle.
  FillRect(cv, 2, 6, 6, 10, Rgb(60, 62, 70));
  FillRect(cv, 1, 7, 2, 9, Rgb(255, 150, 60));
  return cv;
}

namespace {

Canvas StarSprite(int size, Col col, bool spikes, float glowPower) {
  Canvas cv(size, size, true);
  // Halo pixels too faint to see on black space would only square the star
  // off where it overlaps its neighbours.
  cv.glowFloor = 10.0f / 255.0f;
  float c = size * 0.5f;
  Glow(cv, c, c, c + 0.2f, col, glowPower);
  if (spikes) Spikes(cv, c, c, c + 0.3f, 0.0f, 2, Mix(col, Rgb(255, 255, 255), 0.5f) * 0.9f);
  cv.Add(static_cast<int>(c), static_cast<int>(c), Rgb(255, 255, 255) * 0.6f);
  return cv;
}

}  // namespace
Canvas Star1() { return StarSprite(3, Rgb(200, 215, 255), false, 2.5f); }
Canvas Star2() { return StarSprite(5, Rgb(255, 240, 190), false, 1.6f); }
Canvas Star3() { return StarSprite(7, Rgb(255, 170, 90), false, 1.8f); }
Canvas Star4() { return StarSprite(9, Rgb(150, 190, 255), true, 2.2f); }
Canvas Star5() { return StarSprite(15, Rgb(255, 110, 90), true, 2.6f); }

namespace {

constexpr Vec3 kLightUL = {-0.55f, -0.65f, 0.52f};

}  // namespace

// A flying saucer: a wide metal disc with a green dome and rim lights.
Canvas Alien1() {
  Canvas cv(50, 30, true);
  Vec3 light = Norm(kLightUL);
  // Underside glow.
  FillEllipse(cv, 25, 20.5f, 13, 4, 0, Rgb(60, 200, 120));
  // Disc.
  FillEllipse(cv, 25, 17, 24, 7.5f, 0, [&](float x, float y) {
    Vec3 n = Norm({(x - 25) / 24.0f, (y - 17) / 7.5f * 0.6f, 0.6f});
    Col base = Mix(Rgb(150, 140, 170), Rgb(90, 80, 110), Clamp01((y - 12) / 10));
    return Lit(base, n, light, 0.35f, 0.5f, 20);
  });
  // Rim band.
  FillEllipse(cv, 25, 17.5f, 23, 2.2f, 0, Rgb(60, 55, 80));
  for (int i = 0; i < 7; ++i) {
    float x = 7.0f + i * 6.0f;
    Col col = (i % 2) ? Rgb(255, 220, 80) : Rgb(120, 255, 160);
    FillCircle(cv, x, 17.5f, 1.1f, col);
    Glow(cv, x, 17.5f, 2.6f, col * 0.4f);
  }
  // Dome.
  FillEllipse(cv, 25, 11, 10, 8, 0, [&](float x, float y) {
    if (y > 12.5f) return Rgb(40, 120, 80);
    Vec3 n;
    SphereNormal(x, y, 25, 11, 10, n);
    return Lit(Rgb(60, 200, 120), n, light, 0.3f, 0.9f, 30);
  });
  Line(cv, 17, 12.8f, 33, 12.8f, 1.2f, Rgb(70, 70, 95));
  return cv;
}

// A pirate raider seen head-on: a red cockpit pod between down-swept wings.
Canvas Alien2() {
  Canvas cv(50, 30, true);
  auto hull = [](Col base) { return [base](float, float y) { return base * (1.1f - 0.5f * (y / 30.0f)); }; };
  FillPoly(cv, {{25, 10}, {2, 24}, {1, 28}, {7, 27}, {25, 17}}, hull(Rgb(170, 40, 45)));
  FillPoly(cv, {{25, 10}, {48, 24}, {49, 28}, {43, 27}, {25, 17}}, hull(Rgb(150, 32, 38)));
  // Wing guns.
  FillRect(cv, 0, 20, 2, 29, Rgb(70, 70, 78));
  FillRect(cv, 47, 20, 49, 29, Rgb(70, 70, 78));
  Glow(cv, 1.5f, 29, 3, Rgb(255, 90, 40) * 0.9f);
  Glow(cv, 48.5f, 29, 3, Rgb(255, 90, 40) * 0.9f);
  // Upper fins.
  FillPoly(cv, {{20, 12}, {12, 1}, {16, 1}, {24, 10}}, Rgb(110, 26, 30));
  FillPoly(cv, {{30, 12}, {38, 1}, {34, 1}, {26, 10}}, Rgb(95, 22, 26));
  // Pod.
  Vec3 light = Norm(kLightUL);
  FillCircle(cv, 25, 15, 8, [&](float x, float y) {
    Vec3 n;
    SphereNormal(x, y, 25, 15, 8, n);
    return Lit(Rgb(200, 50, 50), n, light, 0.3f, 0.6f, 20);
  });
  // Canopy slit and engine eye.
  FillEllipse(cv, 25, 13, 5, 2, 0, Rgb(255, 200, 90));
  Glow(cv, 25, 13, 6, Rgb(255, 140, 40) * 0.5f);
  FillCircle(cv, 25, 19, 1.6f, Rgb(40, 10, 10));
  return cv;
}

// A bat-wing hunter: wide bronze wings with a single glowing eye.
Canvas Alien3() {
  Canvas cv(50, 30, true);
  std::vector<Pt> wing = {{25, 6},  {36, 9},  {49, 4},  {46, 14}, {49, 22}, {40, 19}, {35, 26}, {29, 20},
                          {25, 27}, {21, 20}, {15, 26}, {10, 19}, {1, 22},  {4, 14},  {1, 4},   {14, 9}};
  FillPoly(cv, wing, [](float x, float y) {
    float ridge = 1.0f - std::abs(y - 12.0f) / 14.0f;
    float edge = std::abs(x - 25) / 25.0f;
    return Mix(Rgb(230, 140, 50), Rgb(120, 60, 25), edge) * (0.5f + 0.6f * ridge);
  });
  // Wing ribs.
  for (int s : {-1, 1}) {
    Line(cv, 25, 13, 25 + s * 23.0f, 5, 0.9f, Rgb(90, 45, 20));
    Line(cv, 25, 13, 25 + s * 21.0f, 20, 0.9f, Rgb(90, 45, 20));
    Line(cv, 25, 13, 25 + s * 10.0f, 24, 0.9f, Rgb(90, 45, 20));
  }
  // Body and eye.
  FillEllipse(cv, 25, 14, 6, 8, 0,
              [](float, float y) { return Rgb(160, 90, 40) * (1.1f - (y - 6) / 20.0f); });
  FillCircle(cv, 25, 13, 3.4f, Rgb(255, 235, 120));
  FillCircle(cv, 25, 13, 1.6f, Rgb(255, 255, 230));
  Glow(cv, 25, 13, 8, Rgb(255, 160, 40) * 0.6f);
  return cv;
}

// A hex-panel pod: two dark solar wings with a cyan-windowed ball between.
Canvas Alien4() {
  Canvas cv(50, 30, true);
  auto hex = [](float cx) {
    std::vector<Pt> p;
    for (int i = 0; i < 6; ++i) {
      float ang = kPi / 2 + i * kPi / 3;
      p.push_back({cx + 7.0f * std::cos(ang), 15 + 14.5f * std::sin(ang)});
    }
    return p;
  };
  auto panel = [](float cx) {
    return [cx](float x, float y) {
      float line = (static_cast<int>(std::floor(y)) % 4 == 0) ? 1.6f : 1.0f;
      float k = 1.0f - std::abs(x - cx) / 14.0f;
      return Rgb(40, 70, 120) * (0.7f + 0.4f * k) * line;
    };
  };
  // Struts.
  Line(cv, 8, 15, 42, 15, 3.0f, Rgb(110, 120, 140));
  FillPoly(cv, hex(6.5f), panel(6.5f));
  FillPoly(cv, hex(43.5f), panel(43.5f));
  for (float cx : {6.5f, 43.5f}) {
    auto p = hex(cx);
    for (size_t i = 0; i < p.size(); ++i) {
      const Pt& a = p[i];
      const Pt& b = p[(i + 1) % p.size()];
      Line(cv, a.x, a.y, b.x, b.y, 1.0f, Rgb(140, 170, 220));
    }
  }
  Vec3 light = Norm(kLightUL);
  FillCircle(cv, 25, 15, 9, [&](float x, float y) {
    Vec3 n;
    SphereNormal(x, y, 25, 15, 9, n);
    return Lit(Rgb(150, 160, 180), n, light, 0.3f, 0.7f, 25);
  });
  FillCircle(cv, 25, 15, 5, [](float x, float y) {
    float d = std::hypot(x - 24, y - 14) / 5;
    return Mix(Rgb(170, 255, 255), Rgb(20, 120, 160), d);
  });
  for (int i = 0; i < 8; ++i) {
    float ang = i * kPi / 4;
    Line(cv, 25 + 2.0f * std::cos(ang), 15 + 2.0f * std::sin(ang), 25 + 5.0f * std::cos(ang),
         15 + 5.0f * std::sin(ang), 0.6f, Rgb(20, 60, 80));
  }
  Glow(cv, 25, 15, 7, Rgb(60, 220, 255) * 0.35f);
  return cv;
}

Canvas Swords() {
  Canvas cv(22, 22, true);
  // Red halo so the sign reads on any craft.
  for (int s : {-1, 1}) {
    float x0 = s < 0 ? 3.0f : 19.0f;
    float x1 = s < 0 ? 19.0f : 3.0f;
    Line(cv, x0, 3, x1, 19, 4.2f, Rgb(150, 20, 10));
  }
  for (int s : {-1, 1}) {
    float x0 = s < 0 ? 3.0f : 19.0f;
    float x1 = s < 0 ? 15.0f : 7.0f;
    TaperLine(cv, {x0, 3}, {x1, 15}, 1.0f, 2.4f, Flat(Rgb(235, 240, 250)));
    // Guard and grip.
    float gx = s < 0 ? 15.0f : 7.0f;
    Line(cv, gx - 3, 18, gx + 3, 12, 1.8f, Rgb(255, 190, 50));
    float hx = s < 0 ? 18.5f : 3.5f;
    Line(cv, gx, 15, hx, 18.5f, 2.0f, Rgb(140, 60, 30));
    FillCircle(cv, hx, 18.5f, 1.4f, Rgb(255, 200, 70));
  }
  return cv;
}

Canvas Laser() {
  Canvas cv(1024, 768, true);
  // The guns sit in the canopy's top frame, so the beams come down onto the
  // target from above and leave its hull and shield figures below readable.
  for (int s : {-1, 1}) {
    Pt gun = {512 + s * 380.0f, 30};
    TaperLine(cv, gun, kAim, 15, 3, [](float, float) { return Rgb(200, 40, 20); });
    TaperLine(cv, gun, kAim, 9, 2, [](float, float) { return Rgb(255, 140, 40); });
    TaperLine(cv, gun, kAim, 4, 1.2f, [](float, float) { return Rgb(255, 250, 210); });
  }
  // A small flare where the beams meet: the target must stay in view.
  Glow(cv, kAim.x, kAim.y, 14, Rgb(255, 170, 60), 2.2f);
  Spikes(cv, kAim.x, kAim.y, 24, 0.3f, 3, Rgb(255, 230, 170));
  FillCircle(cv, kAim.x, kAim.y, 2.5f, Rgb(255, 255, 240));
  return cv;
}

Canvas Hit() {
  Canvas cv(1024, 768, true);
  // A red veil by screen door, heavier toward the frame.
  for (int y = 0; y < cv.h; ++y) {
    for (int x = 0; x < cv.w; ++x) {
      float dx = (x - 512.0f) / 512.0f;
      float dy = (y - 330.0f) / 420.0f;
      float r = std::sqrt(dx * dx + dy * dy);
      float density = 0.06f + 0.55f * Smooth(0.35f, 1.25f, r);
      if (BayerAt(x, y) < density) {
        float n = ValueNoise(x / 60.0f, y / 60.0f, 77);
        cv.Blend(x, y, Mix(Rgb(170, 20, 10), Rgb(255, 90, 30), n), 1.0f);
      }
    }
  }
  // The canopy glass cracks from the point of impact: straight runs with a
  // kink or two, side branches, and a ring of short cracks round the star.
  Rng rng(4242);
  Pt impact = {640, 240};
  Col crack = Rgb(225, 240, 255);
  for (int i = 0; i < 11; ++i) {
    float ang = i * 2 * kPi / 11 + rng.Range(-0.2f, 0.2f);
    Pt p = impact;
    float len = rng.Range(90, 230);
    int segs = 3 + static_cast<int>(rng.Next() * 3);
    for (int seg = 0; seg < segs; ++seg) {
      float step = len / segs;
      ang += rng.Range(-0.3f, 0.3f);
      Pt q = {p.x + std::cos(ang) * step, p.y + std::sin(ang) * step};
      Line(cv, p.x, p.y, q.x, q.y, 1.6f * (1.0f - seg / (segs + 1.0f)) + 0.6f, crack);
      if (rng.Next() < 0.5f) {
        float b = ang + (rng.Next() < 0.5f ? -0.7f : 0.7f);
        float bl = step * rng.Range(0.3f, 0.7f);
        Line(cv, q.x, q.y, q.x + std::cos(b) * bl, q.y + std::sin(b) * bl, 0.8f, crack * 0.85f);
      }
      p = q;
    }
  }
  for (int i = 0; i < 14; ++i) {
    float a0 = i * 2 * kPi / 14;
    float a1 = a0 + 2 * kPi / 14;
    float r0 = rng.Range(28, 40);
    float r1 = rng.Range(28, 40);
    Line(cv, impact.x + std::cos(a0) * r0, impact.y + std::sin(a0) * r0, impact.x + std::cos(a1) * r1,
         impact.y + std::sin(a1) * r1, 0.9f, crack * 0.8f);
  }
  Glow(cv, impact.x, impact.y, 60, Rgb(255, 150, 80), 2.0f);
  Spikes(cv, impact.x, impact.y, 50, 0.2f, 4, Rgb(255, 230, 200));
  FillCircle(cv, impact.x, impact.y, 6, Rgb(255, 255, 240));
  return cv;
}

}  // namespace art
