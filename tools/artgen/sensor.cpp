// The video sensor scenes (128 x 128, solid), the wreck and the
// special-weapon blast that lie over them.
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

constexpr int kSensor = 128;

}  // namespace

Canvas OuterSpace() {
  // A solid canvas: nothing here may turn transparent, unlike Wreck and SmartWeapon, which pass
  // true.
  Canvas cv(kSensor, kSensor, false);
  SpaceBackdrop(cv, 31, 170, Rgb(70, 40, 120));
  // Teal wisps over the violet haze.
  for (int y = 0; y < kSensor; ++y) {
    for (int x = 0; x < kSensor; ++x) {
      // Smooth maps this 22-pixel-scale noise to k, and the k > 0 test skips pixels where it gives
      // nothing, so the teal lies in patches.
      float n = Fbm(x / 22.0f + 7, y / 22.0f, 57, 5);
      float k = Smooth(0.55f, 0.8f, n) * 0.35f;
      if (k > 0) cv.Add(x, y, Rgb(40, 140, 150) * k);
    }
  }
  // A small spiral galaxy.
  Pt g = {88, 42};
  for (int y = -18; y <= 18; ++y) {
    for (int x = -26; x <= 26; ++x) {
      // u and v rotate the offset by about 27 degrees. The 2.2 stretch on v then squashes the disc
      // into a tilted ellipse before the r > 26 cut.
      float u = (x * 0.9f + y * 0.45f);
      float v = (-x * 0.45f + y * 0.9f) * 2.2f;
      float r = std::hypot(u, v);
      if (r > 26) continue;
      float ang = std::atan2(v, u);
      // Two arms: the cosine of twice the angle peaks twice per turn, and subtracting r * 0.32
      // winds the peaks further round as r grows.
      float arm = 0.5f + 0.5f * std::cos(2 * ang - r * 0.32f);
      // Brightness falls from core to rim. At r = 13, (1 - 0.5)^1.5 is about 0.35, which is then
      // scaled by 0.3 between the arms and by up to 1 on them.
      float k = std::pow(1.0f - r / 26, 1.5f) * (0.3f + 0.7f * arm);
      cv.Add(static_cast<int>(g.x) + x, static_cast<int>(g.y) + y, Rgb(200, 190, 255) * (0.5f * k));
    }
  }
  Glow(cv, g.x, g.y, 6, Rgb(255, 240, 210), 2.0f);
  // A few bright stars.
  for (Pt s : {Pt{22, 30}, Pt{40, 96}, Pt{104, 104}}) {
    Glow(cv, s.x, s.y, 6, Rgb(220, 230, 255), 2.5f);
    Spikes(cv, s.x, s.y, 11, 0.0f, 2, Rgb(200, 220, 255) * 0.8f);
  }
  return cv;
}

// A terran world with clouds, a thin ring and its atmosphere aglow.
Canvas Planet() {
  Canvas cv(kSensor, kSensor, false);
  SpaceBackdrop(cv, 41, 120, Rgb(30, 40, 90));
  Pt c = {62, 66};
  float r = 40;
  float tilt = -0.38f;
  Vec3 light = Norm({-0.7f, -0.45f, 0.55f});
  // Colour of a ring pixel. The point is rotated into the ring's frame and v is divided by the
  // 0.24 flattening, so rr is a true radius in planet radii.
  auto ring = [&](float x, float y) {
    float cs = std::cos(tilt);
    float sn = std::sin(tilt);
    float u = (x - c.x) * cs + (y - c.y) * sn;
    float v = (-(x - c.x) * sn + (y - c.y) * cs) / 0.24f;
    float rr = std::hypot(u, v) / r;
    float band = 0.65f + 0.35f * std::sin(rr * 22.0f) * std::sin(rr * 9.0f + 1.0f);
    if (rr > 1.62f && rr < 1.68f) band *= 0.35f;  // a gap between the bands
    Col col = Mix(Rgb(225, 205, 165), Rgb(150, 120, 95), Clamp01((rr - 1.35f) / 0.6f)) * band;
    return col;
  };
  // The -1 pass comes before the globe is filled, so the globe covers that half.
  FillRing(cv, c.x, c.y, r * 1.62f, r * 1.62f * 0.24f, tilt, r * 0.38f, -1, ring);
  // Atmosphere halo.
  for (int y = 0; y < kSensor; ++y) {
    for (int x = 0; x < kSensor; ++x) {
      float d = std::hypot(x + 0.5f - c.x, y + 0.5f - c.y);
      if (d < r || d > r + 7) continue;
      // side is 0.5 plus half the projection of the offset, in planet radii, on the light. It
      // reaches about 0.92 on the lit rim and 0.08 on the far rim, since the light's xy part has
      // length about 0.83.
      float side = Clamp01(0.5f - ((x - c.x) * light.x + (y - c.y) * light.y) / (-r) * 0.5f);
      float k = std::pow(1.0f - (d - r) / 7.0f, 2.0f) * (0.25f + 0.75f * side);
      cv.Add(x, y, Rgb(90, 160, 255) * (0.8f * k));
    }
  }
  FillCircle(cv, c.x, c.y, r, [&](float x, float y) {
    Vec3 n;
    SphereNormal(x, y, c.x, c.y, r, n);
    // Surface coordinates that follow the curve of the globe.
    float sx = n.x / (0.6f + 0.4f * n.z) * 2.2f + 5;
    float sy = n.y / (0.6f + 0.4f * n.z) * 2.2f + 3;
    float land = Fbm(sx, sy, 9, 5);
    Col col;
    // Below 0.5 is sea, deep to shallow; 0.5 to 0.54 is a sandy shore; above that is land, green
    // to brown by 0.74.
    if (land < 0.5f) {
      col = Mix(Rgb(10, 40, 110), Rgb(30, 90, 170), land / 0.5f);
    } else if (land < 0.54f) {
      col = Rgb(200, 190, 130);
    } else {
      col = Mix(Rgb(50, 130, 50), Rgb(120, 100, 60), Clamp01((land - 0.54f) / 0.2f));
    }
    if (std::abs(n.y) > 0.86f) col = Rgb(235, 240, 250);
    float cloud = Smooth(0.52f, 0.72f, Fbm(sx * 1.3f + 11, sy * 2.6f, 21, 5));
    col = Mix(col, Rgb(245, 248, 255), cloud * 0.85f);
    float d = Dot(n, light);
    float lit = Smooth(-0.15f, 0.35f, d);
    // The night side keeps 6% of its colour, so it stays visible against space.
    Col out = col * (0.06f + 0.94f * lit);
    // Sun glint on the seas.
    Vec3 h = Norm({light.x, light.y, light.z + 1});
    // A tight highlight, strong only on open sea with little cloud over it.
    float glint = std::pow(std::max(0.0f, Dot(n, h)), 40.0f) * (land < 0.5f && cloud < 0.3f ? 0.7f : 0.1f);
    // Rim light of the atmosphere.
    float rim = std::pow(1.0f - n.z, 3.0f) * lit;
    return out + Col{glint, glint, glint} + Rgb(90, 160, 255) * (rim * 0.7f);
  });
  // The near half of the ring passes in front of the globe.
  FillRing(cv, c.x, c.y, r * 1.62f, r * 1.62f * 0.24f, tilt, r * 0.38f, 1, ring);
  return cv;
}

// A grey moon close up with the secret base on its rim.
Canvas MoonBase() {
  Canvas cv(kSensor, kSensor, false);
  SpaceBackdrop(cv, 53, 110, Rgb(30, 30, 60));
  // A blue crescent of the world it circles.
  Pt w = {100, 26};
  FillCircle(cv, w.x, w.y, 18, [&](float x, float y) {
    Vec3 n;
    SphereNormal(x, y, w.x, w.y, 18, n);
    float lit = Smooth(0.0f, 0.5f, Dot(n, Norm({0.9f, -0.2f, 0.1f})));
    return Mix(Rgb(4, 6, 14), Rgb(80, 150, 240), lit);
  });
  // The centre sits below the picture, so with r 118 only the moon's top arc shows, reaching up to
  // row 60.
  Pt c = {58, 178};
  float r = 118;
  Vec3 light = Norm({0.55f, -0.75f, 0.4f});
  FillCircle(cv, c.x, c.y, r, [&](float x, float y) {
    Vec3 n;
    SphereNormal(x, y, c.x, c.y, r, n);
    float base = 0.55f + 0.35f * Fbm(x / 14.0f, y / 10.0f, 61, 5);
    // Craters, flattened by the view: inside the bowl the wall facing the
    // sun is lit and the other one in shadow; a bright lip on the far rim.
    float crater = 0;
    // The generator is rebuilt for each pixel so every pixel tests the same 26 craters. A
    // generator shared across pixels would place them anew each time.
    Rng rng(91);
    for (int i = 0; i < 26; ++i) {
      float cx = rng.Range(0, 128);
      float cy = rng.Range(66, 128);
      // Craters higher up are smaller: the factor is about 0.52 at cy 66 and 1.21 at cy 128.
      // Halving the height in dy makes each crater twice as wide as tall.
      float cr = rng.Range(3.0f, 10.0f) * (0.45f + (cy - 60) / 90.0f);
      float dx = (x - cx) / cr;
      float dy = (y - cy) / (cr * 0.5f);
      float d = std::hypot(dx, dy);
      if (d < 1.0f) {
        // facing is the offset's projection on the sun's screen direction (0.55, -0.75). It is
        // negated inside the bowl so the wall that faces the sun lights up, and -0.12 darkens the
        // floor.
        float facing = -(dx * 0.55f - dy * 0.75f);
        crater += -0.12f + 0.35f * facing * d;
      } else if (d < 1.3f) {
        float facing = dx * 0.55f - dy * 0.75f;
        crater += 0.12f * facing * (1.3f - d) / 0.3f;
      }
    }
    float k = std::clamp(base + crater, 0.1f, 1.2f);
    Col col = Rgb(180, 178, 172) * k;
    return Lit(col, n, light, 0.25f, 0.05f, 8);
  });
  // The base: domes, a tower with a beacon and lit pads.
  auto dome = [&](float cx, float cy, float rr) {
    // The lambda copies cx, cy and rr, so each dome keeps its own values. The half below cy is
    // flat dark; the top is lit with the moon's light.
    FillEllipse(cv, cx, cy, rr, rr * 0.8f, 0, [=](float x, float y) {
      if (y > cy) return Rgb(60, 60, 70);
      Vec3 n;
      SphereNormal(x, y, cx, cy, rr, n);
      return Lit(Rgb(140, 170, 200), n, Norm({0.55f, -0.75f, 0.4f}), 0.3f, 0.8f, 20);
    });
    // A strip along the dome's foot, then three window lights at -rr/2, 0 and +rr/2, each one
    // pixel wide and two rows tall.
    FillRect(cv, static_cast<int>(cx - rr), static_cast<int>(cy), static_cast<int>(cx + rr),
             static_cast<int>(cy) + 2, Rgb(70, 72, 82));
    for (int i = -1; i <= 1; ++i) {
      FillRect(cv, static_cast<int>(cx + i * rr * 0.5f), static_cast<int>(cy - 2),
               static_cast<int>(cx + i * rr * 0.5f), static_cast<int>(cy - 1), Rgb(255, 220, 120));
    }
  };
  float ground = 64;
  // Tower.
  FillRect(cv, 74, 38, 76, static_cast<int>(ground), Rgb(120, 124, 135));
  Line(cv, 70, 44, 80, 44, 1.0f, Rgb(120, 124, 135));
  Line(cv, 75, 38, 75, 32, 0.8f, Rgb(160, 160, 170));
  FillCircle(cv, 75, 32, 1.4f, Rgb(255, 60, 40));
  Glow(cv, 75, 32, 7, Rgb(255, 60, 40) * 0.7f);
  // Tube linking the domes.
  FillRect(cv, 40, static_cast<int>(ground) - 3, 96, static_cast<int>(ground) - 1, Rgb(110, 112, 122));
  dome(44, ground, 11);
  dome(66, ground + 2, 7);
  dome(92, ground + 1, 9);
  // Landing pad lights.
  for (int i = 0; i < 5; ++i) {
    float x = 18.0f + i * 5.0f;
    FillCircle(cv, x, ground + 8, 0.9f, Rgb(120, 255, 160));
    Glow(cv, x, ground + 8, 3.5f, Rgb(120, 255, 160) * 0.5f);
  }
  return cv;
}

namespace {

// A lumpy asteroid with a mining colony: domes, a derrick, lights, and
// smaller rocks tumbling round it.
void Rock(Canvas& cv, float cx, float cy, float r, uint32_t seed, Vec3 light, Col tint) {
  // The box reaches 1.35 r, past the widest lump at 1.22 r, so no edge is cut off.
  float m = r * 1.35f;
  Paint(
      cv, cx - m, cy - m, cx + m, cy + m,
      [=](float x, float y) {
        float ang = std::atan2(y - cy, x - cx);
        // Sampling noise on a circle of radius 1.5 makes the wobble wrap round smoothly; it ranges
        // from 0.78 to 1.22 of r.
        float wob =
            1.0f + 0.22f * (Fbm(std::cos(ang) * 1.5f + 3, std::sin(ang) * 1.5f + 3, seed, 3) - 0.5f) * 2.0f;
        return EdgeCov(std::hypot(x - cx, y - cy) - r * wob);
      },
      [=](float x, float y) {
        Vec3 n;
        // The 1.1 r radius flattens the curve a little, and lumps beyond it get a limb normal from
        // SphereNormal's clamp.
        SphereNormal(x, y, cx, cy, r * 1.1f, n);
        float bump = Fbm(x / 5.0f, y / 5.0f, seed + 5, 4);
        // Finite differences of the noise, 0.3 apart, tilt the normal so the surface looks bumpy;
        // the factor 2.5 sets the strength.
        float bx = Fbm(x / 5.0f + 0.3f, y / 5.0f, seed + 5, 4) - bump;
        float by = Fbm(x / 5.0f, y / 5.0f + 0.3f, seed + 5, 4) - bump;
        n = Norm({n.x - bx * 2.5f, n.y - by * 2.5f, n.z});
        Col col = tint * (0.7f + 0.45f * bump);
        return Lit(col, n, light, 0.12f, 0.05f, 6);
      });
}

}  // namespace

Canvas AsteroidColony() {
  Canvas cv(kSensor, kSensor, false);
  SpaceBackdrop(cv, 67, 120, Rgb(60, 40, 30));
  Vec3 light = Norm({-0.6f, -0.55f, 0.58f});
  Rock(cv, 110, 22, 7, 3, light, Rgb(140, 120, 100));
  Rock(cv, 18, 104, 6, 4, light, Rgb(130, 115, 100));
  Rock(cv, 104, 108, 4, 5, light, Rgb(140, 120, 100));
  Rock(cv, 62, 70, 42, 7, light, Rgb(150, 128, 104));
  // Derrick with a beacon.
  Line(cv, 56, 32, 50, 12, 1.2f, Rgb(170, 170, 180));
  Line(cv, 62, 31, 50, 12, 1.2f, Rgb(170, 170, 180));
  // Three braces between the legs at 5-pixel steps. Their ends follow the legs' slopes, about 1.5
  // and 3.2 pixels of x per step.
  for (int i = 1; i < 4; ++i)
    Line(cv, 56 - i * 1.6f, 32 - i * 5.0f, 62 - i * 3.2f, 31 - i * 5.0f, 0.7f, Rgb(140, 140, 150));
  FillCircle(cv, 50, 12, 1.4f, Rgb(255, 70, 50));
  Glow(cv, 50, 12, 7, Rgb(255, 70, 50) * 0.6f);
  // Domes with lit windows.
  for (Pt d : {Pt{42, 50}, Pt{74, 44}, Pt{86, 70}}) {
    FillCircle(cv, d.x, d.y, 6, [&](float x, float y) {
      Vec3 n;
      SphereNormal(x, y, d.x, d.y, 6, n);
      return Lit(Rgb(150, 190, 210), n, light, 0.3f, 0.9f, 25);
    });
    FillRect(cv, static_cast<int>(d.x) - 3, static_cast<int>(d.y) + 1, static_cast<int>(d.x) + 3,
             static_cast<int>(d.y) + 1, Rgb(255, 210, 110));
    Glow(cv, d.x, d.y + 2, 9, Rgb(255, 190, 90) * 0.35f);
  }
  // Conveyor tubes between them.
  Line(cv, 47, 49, 69, 45, 1.6f, Rgb(120, 120, 130));
  Line(cv, 78, 48, 84, 64, 1.6f, Rgb(120, 120, 130));
  // Landing lights around a pad.
  for (int i = 0; i < 8; ++i) {
    // Eight lights, one every 45 degrees on a 9 by 4 ellipse; odd ones are yellow and even ones
    // green.
    float ang = i * kPi / 4;
    Pt p = {58 + 9 * std::cos(ang), 84 + 4 * std::sin(ang)};
    FillCircle(cv, p.x, p.y, 0.8f, i % 2 ? Rgb(255, 220, 90) : Rgb(90, 255, 140));
    Glow(cv, p.x, p.y, 3, Rgb(255, 220, 120) * 0.5f);
  }
  return cv;
}

// A wheel station: a lit torus on four spokes round a hub, with solar wings.
Canvas Station() {
  Canvas cv(kSensor, kSensor, false);
  SpaceBackdrop(cv, 79, 120, Rgb(20, 50, 80));
  // A planet's limb down in the corner.
  FillCircle(cv, 10, 150, 60, [](float x, float y) {
    Vec3 n;
    SphereNormal(x, y, 10, 150, 60, n);
    float lit = Smooth(0.0f, 0.6f, Dot(n, Norm({0.5f, -0.8f, 0.3f})));
    float band = 0.5f + 0.5f * std::sin(y * 0.4f + Fbm(x / 10, y / 10, 3, 3) * 4);
    return Mix(Rgb(3, 5, 12), Mix(Rgb(180, 110, 60), Rgb(230, 180, 120), band), lit);
  });
  Pt c = {66, 62};
  float rx = 48;
  float ry = 20;
  float rot = -0.22f;
  Vec3 light = Norm({-0.5f, -0.7f, 0.5f});
  auto torus = [&](float x, float y) {
    // EllipseDist approximates the distance from the ring's centre line. across runs from 1 at 4
    // pixels inside to 0 at 4 outside, spanning the 8-pixel band.
    float d = EllipseDist(x, y, c.x, c.y, rx, ry, rot);
    float across = Clamp01(0.5f - d / 8.0f);
    // k peaks at across 0.35 and falls by 1.4 per unit: across 0 gives 0.51, and across 1 gives
    // 0.09.
    float k = 1.0f - std::abs(across - 0.35f) * 1.4f;
    float v = -(x - c.x) * std::sin(rot) + (y - c.y) * std::cos(rot);
    float sun = v < 0 ? 0.95f : 0.75f;
    return Rgb(170, 178, 195) * (0.25f + 0.85f * Clamp01(k)) * sun;
  };
  auto windows = [&](int half) {
    for (int i = 0; i < 36; ++i) {
      float t = i * 2 * kPi / 36;
      float u = std::cos(t) * rx;
      float v = std::sin(t) * ry;
      // Keeps only the windows on the requested half: v above 0 for half 1, and the rest for half
      // -1.
      if ((half > 0) != (v > 0)) continue;
      float x = c.x + u * std::cos(rot) - v * std::sin(rot);
      float y = c.y + u * std::sin(rot) + v * std::cos(rot);
      cv.Blend(static_cast<int>(x), static_cast<int>(y), (i % 3) ? Rgb(255, 220, 140) : Rgb(140, 220, 255),
               1.0f);
    }
  };
  // The far ring half and its windows come first. The spindle, wings, spokes and hub then cover
  // them, and the near half is drawn last.
  FillRing(cv, c.x, c.y, rx, ry, rot, 8, -1, torus);
  windows(-1);
  // Spindle with solar wings.
  Line(cv, c.x + 3, c.y - 44, c.x - 3, c.y + 44, 3, Rgb(150, 155, 170));
  for (int s : {-1, 1}) {
    float cy = c.y + s * 36.0f;
    // Follows the spindle's lean of 6 pixels over 88, so 36 pixels below centre the wings sit
    // about 2.4 pixels left.
    float cx = c.x - s * 2.4f;
    FillPoly(cv, {{cx - 22, cy - 5}, {cx - 4, cy - 5}, {cx - 4, cy + 5}, {cx - 22, cy + 5}},
             [](float x, float y) {
               bool grid = (static_cast<int>(x) % 4 == 0) || (static_cast<int>(y) % 3 == 0);
               return grid ? Rgb(30, 40, 70) : Rgb(50, 80, 160);
             });
    FillPoly(cv, {{cx + 4, cy - 5}, {cx + 22, cy - 5}, {cx + 22, cy + 5}, {cx + 4, cy + 5}},
             [](float x, float y) {
               bool grid = (static_cast<int>(x) % 4 == 0) || (static_cast<int>(y) % 3 == 0);
               return grid ? Rgb(30, 40, 70) : Rgb(60, 95, 180);
             });
  }
  // Spokes.
  for (int i = 0; i < 4; ++i) {
    // Spokes at 45, 135, 225 and 315 degrees of the ellipse's angle, ending on the ring's centre
    // line.
    float t = kPi / 4 + i * kPi / 2;
    float u = std::cos(t) * rx;
    float v = std::sin(t) * ry;
    float x = c.x + u * std::cos(rot) - v * std::sin(rot);
    float y = c.y + u * std::sin(rot) + v * std::cos(rot);
    Line(cv, c.x, c.y, x, y, 2.0f, Rgb(130, 135, 150));
  }
  // Hub.
  FillCircle(cv, c.x, c.y, 10, [&](float x, float y) {
    Vec3 n;
    SphereNormal(x, y, c.x, c.y, 10, n);
    return Lit(Rgb(190, 195, 210), n, light, 0.2f, 0.8f, 25);
  });
  FillEllipse(cv, c.x, c.y + 1, 10, 2, rot, Rgb(60, 65, 80));
  FillCircle(cv, c.x - 3, c.y + 1, 1, Rgb(140, 230, 255));
  FillCircle(cv, c.x + 2, c.y + 1.5f, 1, Rgb(255, 220, 140));
  FillRing(cv, c.x, c.y, rx, ry, rot, 8, 1, torus);
  windows(1);
  // Docking lights at the spindle's ends.
  Glow(cv, c.x + 3, c.y - 45, 6, Rgb(255, 70, 50) * 0.9f);
  Glow(cv, c.x - 3, c.y + 45, 6, Rgb(80, 255, 120) * 0.9f);
  return cv;
}

// The wreck: a freighter broken in two, edges still glowing, debris about.
// It lies over the base picture, so its background stays transparent.
Canvas Wreck() {
  // A keyed canvas: pixels left with coverage under 0.3 come out as (0,0,0), so what lies below
  // shows through.
  Canvas cv(kSensor, kSensor, true);
  cv.glowFloor = 0.3f;
  // Metal shared by both halves: grain from 0.75 to 1.15, darker from y 70 to 100, and noise
  // patches scorched toward near-black.
  auto plate = [](float x, float y) {
    float n = Fbm(x / 6.0f, y / 6.0f, 13, 3);
    float burn = Smooth(0.55f, 0.75f, Fbm(x / 9.0f + 4, y / 9.0f, 17, 3));
    Col col = Mix(Rgb(150, 150, 160), Rgb(95, 98, 110), Clamp01((y - 70) / 30)) * (0.75f + 0.4f * n);
    return Mix(col, Rgb(30, 26, 24), burn * 0.8f);
  };
  // Stern half, tilted down.
  std::vector<Pt> stern = {{14, 76}, {52, 68}, {56, 74}, {51, 79}, {57, 85}, {52, 92}, {18, 96}, {12, 88}};
  FillPoly(cv, stern, plate);
  FillRect(cv, 8, 79, 13, 92, Rgb(70, 72, 80));
  // Bow half, tilted up and drifting away.
  std::vector<Pt> bow = {{66, 66},  {71, 60}, {100, 52}, {116, 58}, {118, 64},
                         {104, 74}, {72, 82}, {68, 76},  {73, 71}};
  FillPoly(cv, bow, plate);
  FillEllipse(cv, 108, 60, 4, 2, -0.3f, Rgb(30, 50, 60));
  // Panel seams and ribs bared at the break.
  for (float x : {24.0f, 34.0f, 44.0f}) Line(cv, x, 71 + (x - 14) * -0.2f, x + 2, 94, 0.7f, Rgb(60, 62, 70));
  for (float x : {82.0f, 92.0f}) Line(cv, x, 58 + (92 - x) * 0.3f, x - 2, 78, 0.7f, Rgb(60, 62, 70));
  for (int i = 0; i < 4; ++i) Line(cv, 54, 71.0f + i * 5, 60, 70.0f + i * 5, 0.8f, Rgb(110, 100, 90));
  // Glowing torn edges.
  for (Pt p : {Pt{54, 74}, Pt{55, 85}, Pt{69, 73}, Pt{70, 64}}) {
    Glow(cv, p.x, p.y, 9, Rgb(255, 120, 30) * 0.8f, 1.8f);
    FillCircle(cv, p.x, p.y, 1.3f, Rgb(255, 230, 150));
  }
  // Debris.
  Rng rng(303);
  // Fourteen triangles from a fixed seed. Every fourth one (i 0, 4, 8 and 12) is orange.
  for (int i = 0; i < 14; ++i) {
    float x = rng.Range(40, 90);
    float y = rng.Range(50, 110);
    float s = rng.Range(1.0f, 3.2f);
    float a = rng.Range(0, kPi);
    std::vector<Pt> bit = {{x + s * std::cos(a), y + s * std::sin(a)},
                           {x + s * 0.6f * std::cos(a + 2.2f), y + s * 0.6f * std::sin(a + 2.2f)},
                           {x + s * std::cos(a + 3.8f), y + s * std::sin(a + 3.8f)}};
    FillPoly(cv, bit, i % 4 == 0 ? Rgb(255, 150, 60) : Rgb(130, 130, 140));
  }
  Text(cv, 22, 100, "WRECK", Rgb(255, 200, 80));
  return cv;
}

// A smart weapon detonating: the missile's trail from the lower left and a
// fireball with its shock ring. Drawn over whatever the sensor shows.
Canvas SmartWeapon() {
  Canvas cv(kSensor, kSensor, true);
  cv.glowFloor = 0.3f;
  Pt blast = {72, 56};
  // Smoke trail.
  for (int i = 0; i < 26; ++i) {
    float t = i / 25.0f;
    float x = 4 + (blast.x - 4) * t;
    float y = 124 - (124 - blast.y) * t - std::sin(t * kPi) * 14;
    float rr = 1.5f + 3.5f * (1.0f - t);
    FillCircle(cv, x, y, rr, Rgb(120, 115, 110) * (0.6f + 0.4f * t));
  }
  // Shock ring.
  FillRing(cv, blast.x, blast.y, 44, 44, 0, 2.0f, 0, Flat(Rgb(140, 230, 255)));
  FillRing(cv, blast.x, blast.y, 40, 40, 0, 1.0f, 0, Flat(Rgb(60, 140, 200)));
  // Fireball with a ragged edge.
  Paint(
      cv, blast.x - 32, blast.y - 32, blast.x + 32, blast.y + 32,
      [&](float x, float y) {
        // The edge radius runs from 22 to 30. Noise sampled on a circle keeps the outline closed,
        // and the 32-pixel box holds it.
        float ang = std::atan2(y - blast.y, x - blast.x);
        float rr = 22 + 8 * Fbm(std::cos(ang) * 2 + 5, std::sin(ang) * 2 + 5, 71, 4);
        return EdgeCov(std::hypot(x - blast.x, y - blast.y) - rr);
      },
      [&](float x, float y) {
        // d is distance over 30: white to yellow by 0.3, yellow to orange by 0.6, orange to dark
        // red by 1.0. At d 0.45 the colour is halfway from yellow to orange.
        float d = std::hypot(x - blast.x, y - blast.y) / 30.0f;
        float n = Fbm(x / 5.0f, y / 5.0f, 73, 3);
        Col c = d < 0.3f   ? Mix(Rgb(255, 255, 240), Rgb(255, 240, 140), d / 0.3f)
                : d < 0.6f ? Mix(Rgb(255, 240, 140), Rgb(255, 150, 40), (d - 0.3f) / 0.3f)
                           : Mix(Rgb(255, 150, 40), Rgb(170, 40, 20), Clamp01((d - 0.6f) / 0.4f));
        return c * (0.8f + 0.35f * n);
      });
  Spikes(cv, blast.x, blast.y, 56, 0.4f, 4, Rgb(255, 240, 200));
  // Sparks.
  Rng rng(808);
  // Eighteen radial streaks, each starting 28 to 40 pixels out and running 5 to 14 pixels long.
  for (int i = 0; i < 18; ++i) {
    float ang = rng.Range(0, 2 * kPi);
    float r0 = rng.Range(28, 40);
    float r1 = r0 + rng.Range(5, 14);
    Line(cv, blast.x + std::cos(ang) * r0, blast.y + std::sin(ang) * r0, blast.x + std::cos(ang) * r1,
         blast.y + std::sin(ang) * r1, 1.0f, Rgb(255, 210, 120));
  }
  return cv;
}

}  // namespace art
