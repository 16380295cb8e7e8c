// Anti-aliased shapes drawn by their distance to the edge, and additive lights.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "artgen/canvas.h"

namespace art {

struct Pt {
  float x, y;
};

// Runs `cov` over every pixel centre of the box and blends `shade` there.
template <class Cov, class Shade>
void Paint(Canvas& cv, float x0, float y0, float x1, float y1, Cov cov, Shade shade) {
  int ix0 = std::max(cv.clipX0, static_cast<int>(std::floor(x0)) - 1);
  int iy0 = std::max(cv.clipY0, static_cast<int>(std::floor(y0)) - 1);
  int ix1 = std::min(cv.clipX1, static_cast<int>(std::ceil(x1)) + 1);
  int iy1 = std::min(cv.clipY1, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = iy0; y <= iy1; ++y) {
    for (int x = ix0; x <= ix1; ++x) {
      float fx = x + 0.5f;
      float fy = y + 0.5f;
      float k = cov(fx, fy);
      if (k > 0.0f) cv.Blend(x, y, shade(fx, fy), k);
    }
  }
}

inline auto Flat(Col col) {
  return [col](float, float) { return col; };
}

float EdgeCov(float d);

template <class Shade>
void FillCircle(Canvas& cv, float cx, float cy, float r, Shade shade) {
  Paint(
      cv, cx - r, cy - r, cx + r, cy + r,
      [=](float x, float y) { return EdgeCov(std::hypot(x - cx, y - cy) - r); }, shade);
}
void FillCircle(Canvas& cv, float cx, float cy, float r, Col col);

float EllipseDist(float x, float y, float cx, float cy, float rx, float ry, float rot);

template <class Shade>
void FillEllipse(Canvas& cv, float cx, float cy, float rx, float ry, float rot, Shade shade) {
  float m = std::max(rx, ry);
  Paint(
      cv, cx - m, cy - m, cx + m, cy + m,
      [=](float x, float y) { return EdgeCov(EllipseDist(x, y, cx, cy, rx, ry, rot)); }, shade);
}
void FillEllipse(Canvas& cv, float cx, float cy, float rx, float ry, float rot, Col col);

// An elliptical band (ring seen at an angle); `front` picks the near half
// (below the centre line), `back` the far half, both for the whole ring.
template <class Shade>
void FillRing(Canvas& cv, float cx, float cy, float rx, float ry, float rot, float width, int half,
              Shade shade) {
  float m = std::max(rx, ry) + width;
  float cs = std::cos(rot);
  float sn = std::sin(rot);
  Paint(
      cv, cx - m, cy - m, cx + m, cy + m,
      [=](float x, float y) {
        float dx = x - cx;
        float dy = y - cy;
        float v = -dx * sn + dy * cs;
        if (half > 0 && v < 0) return 0.0f;
        if (half < 0 && v >= 0) return 0.0f;
        float d = EllipseDist(x, y, cx, cy, rx, ry, rot);
        return EdgeCov(std::abs(d) - width * 0.5f);
      },
      shade);
}

float SegDist(float x, float y, Pt a, Pt b);

// Like Paint, but only over the pixels within `r` of the segment a-b: long
// diagonal strokes would waste most of their bounding box.
template <class Cov, class Shade>
void PaintBand(Canvas& cv, Pt a, Pt b, float r, Cov cov, Shade shade) {
  float dx = b.x - a.x;
  float dy = b.y - a.y;
  float len = std::max(1e-3f, std::hypot(dx, dy));
  bool steep = std::abs(dy) >= std::abs(dx);
  // Along the main axis walk every pixel row (or column); across it, cover
  // the stroke's half-width as seen on that row, plus the round caps.
  float lo = steep ? std::min(a.y, b.y) - r : std::min(a.x, b.x) - r;
  float hi = steep ? std::max(a.y, b.y) + r : std::max(a.x, b.x) + r;
  float span = r * len / std::max(std::abs(steep ? dy : dx), 1e-3f) + 2.0f;
  for (int m = static_cast<int>(std::floor(lo)) - 1; m <= static_cast<int>(std::ceil(hi)) + 1; ++m) {
    float fm = m + 0.5f;
    float t = steep ? (dy != 0 ? (fm - a.y) / dy : 0.0f) : (dx != 0 ? (fm - a.x) / dx : 0.0f);
    t = Clamp01(t);
    float centre = steep ? a.x + dx * t : a.y + dy * t;
    int n0 = static_cast<int>(std::floor(centre - span));
    int n1 = static_cast<int>(std::ceil(centre + span));
    for (int n = n0; n <= n1; ++n) {
      int x = steep ? n : m;
      int y = steep ? m : n;
      if (!cv.Inside(x, y)) continue;
      float k = cov(x + 0.5f, y + 0.5f);
      if (k > 0.0f) cv.Blend(x, y, shade(x + 0.5f, y + 0.5f), k);
    }
  }
}

template <class Shade>
void Line(Canvas& cv, float x0, float y0, float x1, float y1, float width, Shade shade) {
  float r = width * 0.5f;
  Pt a{x0, y0};
  Pt b{x1, y1};
  PaintBand(
      cv, a, b, r, [=](float x, float y) { return EdgeCov(SegDist(x, y, a, b) - r); }, shade);
}
void Line(Canvas& cv, float x0, float y0, float x1, float y1, float width, Col col);

// A line whose width runs from w0 at its start to w1 at its end.
template <class Shade>
void TaperLine(Canvas& cv, Pt a, Pt b, float w0, float w1, Shade shade) {
  float r = std::max(w0, w1) * 0.5f;
  float vx = b.x - a.x;
  float vy = b.y - a.y;
  float len2 = vx * vx + vy * vy;
  PaintBand(
      cv, a, b, r,
      [=](float x, float y) {
        float t = Clamp01(((x - a.x) * vx + (y - a.y) * vy) / len2);
        float d = std::hypot(x - a.x - vx * t, y - a.y - vy * t);
        return EdgeCov(d - (w0 + (w1 - w0) * t) * 0.5f);
      },
      shade);
}

bool InsidePoly(const std::vector<Pt>& p, float x, float y);

float PolyDist(const std::vector<Pt>& p, float x, float y);

template <class Shade>
void FillPoly(Canvas& cv, const std::vector<Pt>& p, Shade shade) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Pt& q : p) {
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  Paint(
      cv, x0, y0, x1, y1, [&p](float x, float y) { return EdgeCov(PolyDist(p, x, y)); }, shade);
}
void FillPoly(Canvas& cv, const std::vector<Pt>& p, Col col);

// Pixel-exact rectangle (integer edges), for panels and frames.
template <class Shade>
void FillRect(Canvas& cv, int x0, int y0, int x1, int y1, Shade shade) {
  for (int y = std::max(cv.clipY0, y0); y <= std::min(cv.clipY1, y1); ++y) {
    for (int x = std::max(cv.clipX0, x0); x <= std::min(cv.clipX1, x1); ++x) {
      cv.Blend(x, y, shade(x + 0.5f, y + 0.5f), 1.0f);
    }
  }
}
void FillRect(Canvas& cv, int x0, int y0, int x1, int y1, Col col);

// Rounded rectangle with soft edges.
template <class Shade>
void FillRoundRect(Canvas& cv, float x0, float y0, float x1, float y1, float rad, Shade shade) {
  float cx = (x0 + x1) * 0.5f;
  float cy = (y0 + y1) * 0.5f;
  float hx = (x1 - x0) * 0.5f - rad;
  float hy = (y1 - y0) * 0.5f - rad;
  Paint(
      cv, x0, y0, x1, y1,
      [=](float x, float y) {
        float qx = std::abs(x - cx) - hx;
        float qy = std::abs(y - cy) - hy;
        float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - rad;
        return EdgeCov(d);
      },
      shade);
}
void FillRoundRect(Canvas& cv, float x0, float y0, float x1, float y1, float rad, Col col);

// A recessed screen: dark face, shadow on the upper-left lip, light on the
// lower-right lip, as if set into the console.
void Inset(Canvas& cv, int x0, int y0, int x1, int y1, Col face);

// A raised plate: light on the upper-left lip, shadow on the lower-right lip.
void Raised(Canvas& cv, int x0, int y0, int x1, int y1, Col face);

// Soft light around a point: brightest in the middle, gone at `radius`.
void Glow(Canvas& cv, float cx, float cy, float radius, Col col, float power = 2.0f);

// Thin rays of light crossing at a point (star spikes, flares).
void Spikes(Canvas& cv, float cx, float cy, float len, float rot, int count, Col col);

}  // namespace art
