/*
 * Signed distances drive the shapes: EllipseDist, SegDist and PolyDist measure to an outline
 * (PolyDist is negative inside), and EdgeCov turns that into anti-aliased coverage. The Col
 * overloads wrap a colour with Flat and call the fill-function versions. Inset and Raised build
 * bevelled boxes from one-pixel FillRect strips. Glow and Spikes add light rather than blend it.
 */
#include "artgen/shapes.h"

#include <array>

namespace art {

// A one-pixel ramp: d = -0.5 gives full coverage, 0 gives half, and 0.5 or more gives none.
float EdgeCov(float d) { return Clamp01(0.5f - d); }

void FillCircle(Canvas& cv, float cx, float cy, float r, Col col) { FillCircle(cv, cx, cy, r, Flat(col)); }

float EllipseDist(float x, float y, float cx, float cy, float rx, float ry, float rot) {
  float cs = std::cos(rot);
  float sn = std::sin(rot);
  float dx = x - cx;
  float dy = y - cy;
  float u = dx * cs + dy * sn;
  float v = -dx * sn + dy * cs;
  float k = std::hypot(u / rx, v / ry);
  // The scaled radius times the smaller semi-axis is exact for circles but shrinks along the long
  // axis. With rx 48 and ry 20, a point 10 pixels past the long axis's end gives (58/48 - 1) * 20,
  // about 4.2.
  return (k - 1.0f) * std::min(rx, ry);
}

void FillEllipse(Canvas& cv, float cx, float cy, float rx, float ry, float rot, Col col) {
  FillEllipse(cv, cx, cy, rx, ry, rot, Flat(col));
}

float SegDist(float x, float y, Pt a, Pt b) {
  float vx = b.x - a.x;
  float vy = b.y - a.y;
  float wx = x - a.x;
  float wy = y - a.y;
  float len2 = vx * vx + vy * vy;
  // The projection is clamped to the segment, and a zero-length segment measures to a.
  float t = len2 > 0 ? Clamp01((wx * vx + wy * vy) / len2) : 0.0f;
  return std::hypot(wx - vx * t, wy - vy * t);
}

void Line(Canvas& cv, float x0, float y0, float x1, float y1, float width, Col col) {
  Line(cv, x0, y0, x1, y1, width, Flat(col));
}

bool InsidePoly(const std::vector<Pt>& p, float x, float y) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    // Even-odd crossing test. The first test ensures the edge's two y values differ, so the
    // division never has a zero denominator. An empty list counts as outside.
    if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) {
      in = !in;
    }
  }
  return in;
}

float PolyDist(const std::vector<Pt>& p, float x, float y) {
  float d = 1e9f;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) d = std::min(d, SegDist(x, y, p[j], p[i]));
  return InsidePoly(p, x, y) ? -d : d;
}

void FillPoly(Canvas& cv, const std::vector<Pt>& p, Col col) { FillPoly(cv, p, Flat(col)); }

void FillRect(Canvas& cv, int x0, int y0, int x1, int y1, Col col) {
  FillRect(cv, x0, y0, x1, y1, Flat(col));
}

void FillRoundRect(Canvas& cv, float x0, float y0, float x1, float y1, float rad, Col col) {
  FillRoundRect(cv, x0, y0, x1, y1, rad, Flat(col));
}

// Sunken look: dark top and left edges, light bottom and right, with the face one pixel in.
void Inset(Canvas& cv, int x0, int y0, int x1, int y1, Col face) {
  FillRect(cv, x0, y0, x1, y1, Rgb(10, 12, 17));
  FillRect(cv, x0, y0, x1, y0, Rgb(6, 7, 10));
  FillRect(cv, x0, y0, x0, y1, Rgb(6, 7, 10));
  FillRect(cv, x0 + 1, y1, x1, y1, Rgb(70, 80, 98));
  FillRect(cv, x1, y0 + 1, x1, y1, Rgb(70, 80, 98));
  FillRect(cv, x0 + 1, y0 + 1, x1 - 1, y1 - 1, face);
}

void Raised(Canvas& cv, int x0, int y0, int x1, int y1, Col face) {
  FillRect(cv, x0, y0, x1, y1, face);
  FillRect(cv, x0, y0, x1, y0, face * 1.6f);
  FillRect(cv, x0, y0, x0, y1, face * 1.4f);
  FillRect(cv, x0, y1, x1, y1, face * 0.5f);
  FillRect(cv, x1, y0, x1, y1, face * 0.55f);
}

void Glow(Canvas& cv, float cx, float cy, float radius, Col col, float power) {
  int x0 = static_cast<int>(std::floor(cx - radius));
  int y0 = static_cast<int>(std::floor(cy - radius));
  int x1 = static_cast<int>(std::ceil(cx + radius));
  int y1 = static_cast<int>(std::ceil(cy + radius));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
      if (d >= 1.0f) continue;
      float k = std::pow(1.0f - d, power);
      cv.Add(x, y, col * k);
    }
  }
}

void Spikes(Canvas& cv, float cx, float cy, float len, float rot, int count, Col col) {
  int n = static_cast<int>(std::ceil(len)) + 1;
  std::array<float, 8> sn{};
  std::array<float, 8> cs{};
  // At most 8 spikes fit the tables. Angles spread over pi only, because each line through the
  // centre gives two arms, so count 2 draws a four-armed cross.
  count = std::min(count, 8);
  for (int i = 0; i < count; ++i) {
    float ang = rot + kPi * static_cast<float>(i) / static_cast<float>(count);
    sn[static_cast<size_t>(i)] = std::sin(ang);
    cs[static_cast<size_t>(i)] = std::cos(ang);
  }
  for (int y = static_cast<int>(cy) - n; y <= static_cast<int>(cy) + n; ++y) {
    for (int x = static_cast<int>(cx) - n; x <= static_cast<int>(cx) + n; ++x) {
      float dx = x + 0.5f - cx;
      float dy = y + 0.5f - cy;
      float r = std::hypot(dx, dy);
      if (r >= len) continue;
      float best = 0;
      for (int i = 0; i < count; ++i) {
        float across = std::abs(-dx * sn[static_cast<size_t>(i)] + dy * cs[static_cast<size_t>(i)]);
        // Brightness falls to zero 0.9 pixels from the nearest spike line.
        best = std::max(best, Clamp01(1.0f - across / 0.9f));
      }
      float k = best * std::pow(1.0f - r / len, 1.6f);
      if (k > 0) cv.Add(x, y, col * k);
    }
  }
}

}  // namespace art
