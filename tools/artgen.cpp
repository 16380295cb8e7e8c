// artgen: draws every picture of Star Pardon and writes them as PNG files
// into <build-folder>/gameart/ and <build-folder>/QuennoxArt/, where the
// game looks for them beside the program.
//
// Everything here is drawn from code: a float canvas with coverage, a few
// anti-aliased shapes (circles, ellipses, polygons, thick lines), additive
// glows, value noise with fixed seeds and a tiny 5 x 7 label font. The output
// is the same, byte for byte, on every run.
//
// The game's picture rule: pixels of exactly (0,0,0) are transparent, so a
// picture keeps pure black only where whatever lies below must show through
// and lifts every other dark pixel to at least (1,1,1).

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;

// ---- Colour ------------------------------------------------------------------

// Plain floats with no initialisers, so a canvas of them is zeroed in bulk.
struct Col {
  float r, g, b;
};

constexpr Col Rgb(int r, int g, int b) { return Col{r / 255.0f, g / 255.0f, b / 255.0f}; }
Col operator+(Col a, Col b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Col operator*(Col a, float k) { return {a.r * k, a.g * k, a.b * k}; }
Col Mix(Col a, Col b, float t) { return a * (1.0f - t) + b * t; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Smooth(float e0, float e1, float v) {
  float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

// ---- Canvas ------------------------------------------------------------------

// Colour is kept composited over black (premultiplied); `a` is coverage. A
// keyed picture turns low coverage into the transparent pure black.
struct Canvas {
  int w = 0;
  int h = 0;
  bool keyed = true;
  // Light fainter than this stays see-through in a keyed picture. Pictures
  // that lie over black space keep even faint halos; overlays that lie over
  // other pictures keep only the bright core, or the halo would show as a
  // dark smudge.
  float glowFloor = 1.5f / 255.0f;
  std::vector<Col> c;
  std::vector<float> a;
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;

  Canvas(int width, int height, bool isKeyed)
      : w(width), h(height), keyed(isKeyed), c(width * height), a(width * height) {
    NoClip();
  }

  void Clip(int x0, int y0, int x1, int y1) {
    clipX0 = std::max(0, x0);
    clipY0 = std::max(0, y0);
    clipX1 = std::min(w - 1, x1);
    clipY1 = std::min(h - 1, y1);
  }
  void NoClip() { Clip(0, 0, w - 1, h - 1); }

  bool Inside(int x, int y) const { return x >= clipX0 && y >= clipY0 && x <= clipX1 && y <= clipY1; }

  // Written out by hand: this runs for every pixel of every shape, also in
  // unoptimised builds, where small helpers are not inlined.
  void Blend(int x, int y, Col col, float cov) {
    if (x < clipX0 || y < clipY0 || x > clipX1 || y > clipY1 || cov <= 0.0f) return;
    if (cov > 1.0f) cov = 1.0f;
    size_t i = static_cast<size_t>(y) * w + x;
    float keep = 1.0f - cov;
    Col* p = c.data() + i;
    p->r = p->r * keep + col.r * cov;
    p->g = p->g * keep + col.g * cov;
    p->b = p->b * keep + col.b * cov;
    float* q = a.data() + i;
    *q = *q * keep + cov;
  }

  // Light: adds to what is there and makes the pixel solid wherever it shows.
  void Add(int x, int y, Col col) {
    if (!Inside(x, y)) return;
    size_t i = static_cast<size_t>(y) * w + x;
    c[i] = c[i] + col;
    float m = std::max({c[i].r, c[i].g, c[i].b});
    if (m >= glowFloor) a[i] = 1.0f;
  }
};

// ---- Deterministic chance ----------------------------------------------------

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

float Hash2(int x, int y, uint32_t seed) {
  uint32_t hx = static_cast<uint32_t>(x) * 0x9E3779B1U;
  uint32_t hy = static_cast<uint32_t>(y) * 0x85EBCA77U;
  return static_cast<float>(Hash(hx ^ Hash(hy ^ seed)) & 0xFFFFFFU) / 16777215.0f;
}

float ValueNoise(float x, float y, uint32_t seed) {
  float fx = std::floor(x);
  float fy = std::floor(y);
  int ix = static_cast<int>(fx);
  int iy = static_cast<int>(fy);
  float tx = x - fx;
  float ty = y - fy;
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  float v00 = Hash2(ix, iy, seed);
  float v10 = Hash2(ix + 1, iy, seed);
  float v01 = Hash2(ix, iy + 1, seed);
  float v11 = Hash2(ix + 1, iy + 1, seed);
  return (v00 * (1 - tx) + v10 * tx) * (1 - ty) + (v01 * (1 - tx) + v11 * tx) * ty;
}

float Fbm(float x, float y, uint32_t seed, int octaves) {
  float sum = 0;
  float amp = 0.5f;
  float norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * ValueNoise(x, y, seed + static_cast<uint32_t>(o) * 101U);
    norm += amp;
    x *= 2.03f;
    y *= 2.03f;
    amp *= 0.5f;
  }
  return sum / norm;
}

// A small generator for scattering things; every picture seeds its own.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed ? seed : 1) {}
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s & 0xFFFFFFU) / 16777216.0f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// 8 x 8 ordered dither, for screen-door see-through in pictures that have no
// alpha to blend with.
constexpr std::array<int, 64> kBayer = {0,  32, 8,  40, 2,  34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26,
                                        12, 44, 4,  36, 14, 46, 6,  38, 60, 28, 52, 20, 62, 30, 54, 22,
                                        3,  35, 11, 43, 1,  33, 9,  41, 51, 19, 59, 27, 49, 17, 57, 25,
                                        15, 47, 7,  39, 13, 45, 5,  37, 63, 31, 55, 23, 61, 29, 53, 21};
float BayerAt(int x, int y) { return (kBayer[static_cast<size_t>((y & 7) * 8 + (x & 7))] + 0.5f) / 64.0f; }

// ---- Shapes ------------------------------------------------------------------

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

auto Flat(Col col) {
  return [col](float, float) { return col; };
}

float EdgeCov(float d) { return Clamp01(0.5f - d); }

template <class Shade>
void FillCircle(Canvas& cv, float cx, float cy, float r, Shade shade) {
  Paint(
      cv, cx - r, cy - r, cx + r, cy + r,
      [=](float x, float y) { return EdgeCov(std::hypot(x - cx, y - cy) - r); }, shade);
}
void FillCircle(Canvas& cv, float cx, float cy, float r, Col col) { FillCircle(cv, cx, cy, r, Flat(col)); }

float EllipseDist(float x, float y, float cx, float cy, float rx, float ry, float rot) {
  float cs = std::cos(rot);
  float sn = std::sin(rot);
  float dx = x - cx;
  float dy = y - cy;
  float u = dx * cs + dy * sn;
  float v = -dx * sn + dy * cs;
  float k = std::hypot(u / rx, v / ry);
  return (k - 1.0f) * std::min(rx, ry);
}

template <class Shade>
void FillEllipse(Canvas& cv, float cx, float cy, float rx, float ry, float rot, Shade shade) {
  float m = std::max(rx, ry);
  Paint(
      cv, cx - m, cy - m, cx + m, cy + m,
      [=](float x, float y) { return EdgeCov(EllipseDist(x, y, cx, cy, rx, ry, rot)); }, shade);
}
void FillEllipse(Canvas& cv, float cx, float cy, float rx, float ry, float rot, Col col) {
  FillEllipse(cv, cx, cy, rx, ry, rot, Flat(col));
}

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

float SegDist(float x, float y, Pt a, Pt b) {
  float vx = b.x - a.x;
  float vy = b.y - a.y;
  float wx = x - a.x;
  float wy = y - a.y;
  float len2 = vx * vx + vy * vy;
  float t = len2 > 0 ? Clamp01((wx * vx + wy * vy) / len2) : 0.0f;
  return std::hypot(wx - vx * t, wy - vy * t);
}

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
void Line(Canvas& cv, float x0, float y0, float x1, float y1, float width, Col col) {
  Line(cv, x0, y0, x1, y1, width, Flat(col));
}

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

bool InsidePoly(const std::vector<Pt>& p, float x, float y) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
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
void FillPoly(Canvas& cv, const std::vector<Pt>& p, Col col) { FillPoly(cv, p, Flat(col)); }

// Pixel-exact rectangle (integer edges), for panels and frames.
template <class Shade>
void FillRect(Canvas& cv, int x0, int y0, int x1, int y1, Shade shade) {
  for (int y = std::max(cv.clipY0, y0); y <= std::min(cv.clipY1, y1); ++y) {
    for (int x = std::max(cv.clipX0, x0); x <= std::min(cv.clipX1, x1); ++x) {
      cv.Blend(x, y, shade(x + 0.5f, y + 0.5f), 1.0f);
    }
  }
}
void FillRect(Canvas& cv, int x0, int y0, int x1, int y1, Col col) {
  FillRect(cv, x0, y0, x1, y1, Flat(col));
}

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
void FillRoundRect(Canvas& cv, float x0, float y0, float x1, float y1, float rad, Col col) {
  FillRoundRect(cv, x0, y0, x1, y1, rad, Flat(col));
}

// A recessed screen: dark face, shadow on the upper-left lip, light on the
// lower-right lip, as if set into the console.
void Inset(Canvas& cv, int x0, int y0, int x1, int y1, Col face) {
  FillRect(cv, x0, y0, x1, y1, Rgb(10, 12, 17));
  FillRect(cv, x0, y0, x1, y0, Rgb(6, 7, 10));
  FillRect(cv, x0, y0, x0, y1, Rgb(6, 7, 10));
  FillRect(cv, x0 + 1, y1, x1, y1, Rgb(70, 80, 98));
  FillRect(cv, x1, y0 + 1, x1, y1, Rgb(70, 80, 98));
  FillRect(cv, x0 + 1, y0 + 1, x1 - 1, y1 - 1, face);
}

// A raised plate: light on the upper-left lip, shadow on the lower-right lip.
void Raised(Canvas& cv, int x0, int y0, int x1, int y1, Col face) {
  FillRect(cv, x0, y0, x1, y1, face);
  FillRect(cv, x0, y0, x1, y0, face * 1.6f);
  FillRect(cv, x0, y0, x0, y1, face * 1.4f);
  FillRect(cv, x0, y1, x1, y1, face * 0.5f);
  FillRect(cv, x1, y0, x1, y1, face * 0.55f);
}

// Soft light around a point: brightest in the middle, gone at `radius`.
void Glow(Canvas& cv, float cx, float cy, float radius, Col col, float power = 2.0f) {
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

// Thin rays of light crossing at a point (star spikes, flares).
void Spikes(Canvas& cv, float cx, float cy, float len, float rot, int count, Col col) {
  int n = static_cast<int>(std::ceil(len)) + 1;
  std::array<float, 8> sn{};
  std::array<float, 8> cs{};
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
        best = std::max(best, Clamp01(1.0f - across / 0.9f));
      }
      float k = best * std::pow(1.0f - r / len, 1.6f);
      if (k > 0) cv.Add(x, y, col * k);
    }
  }
}

// ---- The label font (5 x 7, capitals, digits and a few signs) ------------------

struct Glyph {
  char ch;
  std::array<uint8_t, 7> rows;
};

constexpr std::array<Glyph, 41> kFont = {{
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},
    {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},       {'.', {0, 0, 0, 0, 0, 12, 12}},
    {':', {0, 12, 12, 0, 12, 12, 0}},    {'/', {1, 1, 2, 4, 8, 16, 16}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},
}};

const Glyph* FindGlyph(char ch) {
  for (const Glyph& g : kFont) {
    if (g.ch == ch) return &g;
  }
  return nullptr;
}

constexpr int TextWidth(std::string_view text) { return static_cast<int>(text.size()) * 6 - 1; }

// Labels in the tiny font, with a one-pixel shadow so they sit on any panel.
void Text(Canvas& cv, int x, int y, std::string_view text, Col col, bool shadow = true) {
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph* g = FindGlyph(text[i]);
    if (g == nullptr) continue;
    int gx = x + static_cast<int>(i) * 6;
    for (int row = 0; row < 7; ++row) {
      for (int bit = 0; bit < 5; ++bit) {
        if ((g->rows[static_cast<size_t>(row)] >> (4 - bit)) & 1) {
          if (shadow) cv.Blend(gx + bit + 1, y + row + 1, Rgb(2, 2, 4), 0.8f);
          cv.Blend(gx + bit, y + row, col, 1.0f);
        }
      }
    }
  }
}

// ---- Shading helpers -----------------------------------------------------------

struct Vec3 {
  float x, y, z;
};
Vec3 Norm(Vec3 v) {
  float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / l, v.y / l, v.z / l};
}
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The normal of a sphere at a pixel, or false off the disc.
bool SphereNormal(float x, float y, float cx, float cy, float r, Vec3& n) {
  float nx = (x - cx) / r;
  float ny = (y - cy) / r;
  float q = nx * nx + ny * ny;
  if (q > 1.0f) {
    nx /= std::sqrt(q);
    ny /= std::sqrt(q);
    q = 1.0f;
  }
  n = {nx, ny, std::sqrt(std::max(0.0f, 1.0f - q))};
  return true;
}

// Diffuse plus a specular highlight, light given as a direction toward it.
Col Lit(Col base, Vec3 n, Vec3 light, float ambient, float specular, float shininess) {
  float d = std::max(0.0f, Dot(n, light));
  Vec3 h = Norm({light.x, light.y, light.z + 1.0f});
  float s = std::pow(std::max(0.0f, Dot(n, h)), shininess) * specular;
  return base * (ambient + (1.0f - ambient) * d) + Col{s, s, s};
}

// Deep space behind the sensor pictures: near-black blue with a faint haze
// and scattered stars (never pure black: these pictures are solid).
void SpaceBackdrop(Canvas& cv, uint32_t seed, int stars, Col haze) {
  for (int y = 0; y < cv.h; ++y) {
    for (int x = 0; x < cv.w; ++x) {
      float n = Fbm(x / 40.0f, y / 40.0f, seed, 4);
      float k = Smooth(0.45f, 0.85f, n);
      Col col = Rgb(3, 4, 10) + haze * (k * 0.55f);
      cv.Blend(x, y, col, 1.0f);
    }
  }
  Rng rng(seed * 7919U + 17U);
  for (int i = 0; i < stars; ++i) {
    float x = rng.Range(0, static_cast<float>(cv.w));
    float y = rng.Range(0, static_cast<float>(cv.h));
    float b = rng.Next();
    float tint = rng.Next();
    Col col = tint < 0.3f ? Rgb(180, 200, 255) : (tint < 0.6f ? Rgb(255, 240, 210) : Rgb(255, 255, 255));
    if (b > 0.93f) {
      Glow(cv, x, y, 3.5f, col * 0.9f, 2.5f);
      Spikes(cv, x, y, 5.0f, 0.0f, 2, col * 0.5f);
    } else {
      cv.Add(static_cast<int>(x), static_cast<int>(y), col * (0.15f + 0.6f * b * b));
    }
  }
}

// ---- Writing -------------------------------------------------------------------

uint8_t ToByte(float v) {
  if (v <= 0.0f) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

bool WritePng(const std::filesystem::path& path, const Canvas& cv) {
  std::vector<uint8_t> rows(static_cast<size_t>(cv.w) * cv.h * 3);
  for (int y = 0; y < cv.h; ++y) {
    for (int x = 0; x < cv.w; ++x) {
      size_t i = static_cast<size_t>(y) * cv.w + x;
      uint8_t r = ToByte(cv.c[i].r);
      uint8_t g = ToByte(cv.c[i].g);
      uint8_t b = ToByte(cv.c[i].b);
      bool clear = cv.keyed && cv.a[i] < 0.3f;
      if (clear) {
        r = g = b = 0;
      } else if (r == 0 && g == 0 && b == 0) {
        r = g = b = 1;  // dark but solid
      }
      rows[i * 3] = r;
      rows[i * 3 + 1] = g;
      rows[i * 3 + 2] = b;
    }
  }
  FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  // Fast settings: the pictures are written at every build, and the few
  // extra kilobytes of a tighter squeeze buy nothing.
  png_set_compression_level(png, 1);
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(cv.w), static_cast<png_uint_32>(cv.h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < cv.h; ++y) png_write_row(png, &rows[static_cast<size_t>(y) * cv.w * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

// =================================================================================
// The pictures
// =================================================================================

// ---- Palette -------------------------------------------------------------------

constexpr Col kSteelHi = Rgb(74, 84, 104);
constexpr Col kSteel = Rgb(40, 46, 60);
constexpr Col kSteelLo = Rgb(22, 25, 34);
constexpr Col kScreen = Rgb(5, 8, 14);
constexpr Col kTeal = Rgb(70, 220, 200);
constexpr Col kTealDim = Rgb(40, 110, 110);
constexpr Col kAmber = Rgb(255, 176, 60);
constexpr Col kGreenGlow = Rgb(80, 255, 150);

// ---- Shot dots -------------------------------------------------------------------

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
Canvas RedDot() { return Dot(Rgb(255, 60, 40)); }
Canvas GreenDot() { return Dot(Rgb(60, 255, 90)); }
Canvas BlueDot() { return Dot(Rgb(70, 140, 255)); }
Canvas YellowDot() { return Dot(Rgb(255, 220, 40)); }

// ---- Level bars ------------------------------------------------------------------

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
Canvas Level1() { return LevelBar(1); }
Canvas Level2() { return LevelBar(2); }
Canvas Level3() { return LevelBar(3); }
Canvas Level4() { return LevelBar(4); }
Canvas Level5() { return LevelBar(5); }
Canvas Level6() { return LevelBar(6); }

// ---- Rocket --------------------------------------------------------------------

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

// ---- Stars of the arcade field ---------------------------------------------------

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
Canvas Star1() { return StarSprite(3, Rgb(200, 215, 255), false, 2.5f); }
Canvas Star2() { return StarSprite(5, Rgb(255, 240, 190), false, 1.6f); }
Canvas Star3() { return StarSprite(7, Rgb(255, 170, 90), false, 1.8f); }
Canvas Star4() { return StarSprite(9, Rgb(150, 190, 255), true, 2.2f); }
Canvas Star5() { return StarSprite(15, Rgb(255, 110, 90), true, 2.6f); }

// ---- Arcade enemy craft (50 x 30, shown 50x30, 35x20 or 25x15) ------------------------

constexpr Vec3 kLightUL = {-0.55f, -0.65f, 0.52f};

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

// ---- Swords: an enemy opening fire --------------------------------------------------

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

// ---- Laser flash (whole screen, drawn at 0,0 under the cockpit) ------------------------

constexpr Pt kAim = {527, 214};  // where a near craft sits when the laser can hit it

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

// ---- Hit flash (whole screen, drawn at 0,0 over the cockpit) --------------------------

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

// ---- Cockpit (whole screen, drawn at 0,0 over the fight) ------------------------------

float CanopyTop(float x) { return 34.0f + 0.00013f * (x - 512) * (x - 512); }
float DashTop(float x) { return 578.0f - 0.00022f * (x - 512) * (x - 512); }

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
  for (int y = -35; y <= 35; ++y) {
    for (int x = -35; x <= 35; ++x) {
      float r = std::hypot(x + 0.5f, y + 0.5f);
      if (r > 34) continue;
      float ang = std::atan2(y + 0.5f, x + 0.5f);
      float rel = std::fmod(ang + 2.2f + 4 * kPi, 2 * kPi);
      if (rel < 1.2f)
        cv.Add(static_cast<int>(scope.x) + x, static_cast<int>(scope.y) + y,
               kGreenGlow * (0.35f * (1.0f - rel / 1.2f)));
    }
  }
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
  // The gunsight: corner brackets round the place a near craft fills when
  // the laser can hit it, ticks above and to the sides, a dot in the middle.
  // Nothing crosses below the middle, where the craft's hull and shield
  // figures are written.
  constexpr float bx0 = 476, by0 = 174, bx1 = 579, by1 = 254, arm = 14;
  Col sight = kGreenGlow * 0.85f;
  Line(cv, bx0, by0, bx0 + arm, by0, 1.4f, sight);
  Line(cv, bx0, by0, bx0, by0 + arm, 1.4f, sight);
  Line(cv, bx1, by0, bx1 - arm, by0, 1.4f, sight);
  Line(cv, bx1, by0, bx1, by0 + arm, 1.4f, sight);
  Line(cv, bx0, by1, bx0, by1 - arm, 1.4f, sight);
  Line(cv, bx1, by1, bx1, by1 - arm, 1.4f, sight);
  Line(cv, bx1, by1, bx1 - arm, by1, 1.4f, sight);
  Line(cv, kAim.x, by0 - 14, kAim.x, by0 - 4, 1.4f, sight);
  Line(cv, bx0 - 16, kAim.y, bx0 - 5, kAim.y, 1.4f, sight);
  Line(cv, bx1 + 5, kAim.y, bx1 + 16, kAim.y, 1.4f, sight);
  FillCircle(cv, kAim.x, kAim.y, 1.5f, kGreenGlow);
  return cv;
}

// ---- Ships of the step-combat screens ---------------------------------------------------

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
Canvas FriendlyNeutral() { return Freighter(28, Rgb(150, 235, 150), Rgb(40, 120, 60), false, 1); }
Canvas HostileNeutral() { return Freighter(24, Rgb(255, 190, 100), Rgb(170, 80, 20), true, -1); }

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
Canvas AllyPirate() { return Raider(28, 18, 1); }
Canvas EnemyPirate() { return Raider(40, 28, -1); }

// ---- Sensor pictures (128 x 128, solid; the wreck and the blast lie over them) ------------

constexpr int kSensor = 128;

Canvas OuterSpace() {
  Canvas cv(kSensor, kSensor, false);
  SpaceBackdrop(cv, 31, 170, Rgb(70, 40, 120));
  // Teal wisps over the violet haze.
  for (int y = 0; y < kSensor; ++y) {
    for (int x = 0; x < kSensor; ++x) {
      float n = Fbm(x / 22.0f + 7, y / 22.0f, 57, 5);
      float k = Smooth(0.55f, 0.8f, n) * 0.35f;
      if (k > 0) cv.Add(x, y, Rgb(40, 140, 150) * k);
    }
  }
  // A small spiral galaxy.
  Pt g = {88, 42};
  for (int y = -18; y <= 18; ++y) {
    for (int x = -26; x <= 26; ++x) {
      float u = (x * 0.9f + y * 0.45f);
      float v = (-x * 0.45f + y * 0.9f) * 2.2f;
      float r = std::hypot(u, v);
      if (r > 26) continue;
      float ang = std::atan2(v, u);
      float arm = 0.5f + 0.5f * std::cos(2 * ang - r * 0.32f);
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
  FillRing(cv, c.x, c.y, r * 1.62f, r * 1.62f * 0.24f, tilt, r * 0.38f, -1, ring);
  // Atmosphere halo.
  for (int y = 0; y < kSensor; ++y) {
    for (int x = 0; x < kSensor; ++x) {
      float d = std::hypot(x + 0.5f - c.x, y + 0.5f - c.y);
      if (d < r || d > r + 7) continue;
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
    Col out = col * (0.06f + 0.94f * lit);
    // Sun glint on the seas.
    Vec3 h = Norm({light.x, light.y, light.z + 1});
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
    Rng rng(91);
    for (int i = 0; i < 26; ++i) {
      float cx = rng.Range(0, 128);
      float cy = rng.Range(66, 128);
      float cr = rng.Range(3.0f, 10.0f) * (0.45f + (cy - 60) / 90.0f);
      float dx = (x - cx) / cr;
      float dy = (y - cy) / (cr * 0.5f);
      float d = std::hypot(dx, dy);
      if (d < 1.0f) {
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
    FillEllipse(cv, cx, cy, rr, rr * 0.8f, 0, [=](float x, float y) {
      if (y > cy) return Rgb(60, 60, 70);
      Vec3 n;
      SphereNormal(x, y, cx, cy, rr, n);
      return Lit(Rgb(140, 170, 200), n, Norm({0.55f, -0.75f, 0.4f}), 0.3f, 0.8f, 20);
    });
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

// A lumpy asteroid with a mining colony: domes, a derrick, lights, and
// smaller rocks tumbling round it.
void Rock(Canvas& cv, float cx, float cy, float r, uint32_t seed, Vec3 light, Col tint) {
  float m = r * 1.35f;
  Paint(
      cv, cx - m, cy - m, cx + m, cy + m,
      [=](float x, float y) {
        float ang = std::atan2(y - cy, x - cx);
        float wob =
            1.0f + 0.22f * (Fbm(std::cos(ang) * 1.5f + 3, std::sin(ang) * 1.5f + 3, seed, 3) - 0.5f) * 2.0f;
        return EdgeCov(std::hypot(x - cx, y - cy) - r * wob);
      },
      [=](float x, float y) {
        Vec3 n;
        SphereNormal(x, y, cx, cy, r * 1.1f, n);
        float bump = Fbm(x / 5.0f, y / 5.0f, seed + 5, 4);
        float bx = Fbm(x / 5.0f + 0.3f, y / 5.0f, seed + 5, 4) - bump;
        float by = Fbm(x / 5.0f, y / 5.0f + 0.3f, seed + 5, 4) - bump;
        n = Norm({n.x - bx * 2.5f, n.y - by * 2.5f, n.z});
        Col col = tint * (0.7f + 0.45f * bump);
        return Lit(col, n, light, 0.12f, 0.05f, 6);
      });
}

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
    float d = EllipseDist(x, y, c.x, c.y, rx, ry, rot);
    float across = Clamp01(0.5f - d / 8.0f);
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
      if ((half > 0) != (v > 0)) continue;
      float x = c.x + u * std::cos(rot) - v * std::sin(rot);
      float y = c.y + u * std::sin(rot) + v * std::cos(rot);
      cv.Blend(static_cast<int>(x), static_cast<int>(y), (i % 3) ? Rgb(255, 220, 140) : Rgb(140, 220, 255),
               1.0f);
    }
  };
  FillRing(cv, c.x, c.y, rx, ry, rot, 8, -1, torus);
  windows(-1);
  // Spindle with solar wings.
  Line(cv, c.x + 3, c.y - 44, c.x - 3, c.y + 44, 3, Rgb(150, 155, 170));
  for (int s : {-1, 1}) {
    float cy = c.y + s * 36.0f;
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
  Canvas cv(kSensor, kSensor, true);
  cv.glowFloor = 0.3f;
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
        float ang = std::atan2(y - blast.y, x - blast.x);
        float rr = 22 + 8 * Fbm(std::cos(ang) * 2 + 5, std::sin(ang) * 2 + 5, 71, 4);
        return EdgeCov(std::hypot(x - blast.x, y - blast.y) - rr);
      },
      [&](float x, float y) {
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
  for (int i = 0; i < 18; ++i) {
    float ang = rng.Range(0, 2 * kPi);
    float r0 = rng.Range(28, 40);
    float r1 = r0 + rng.Range(5, 14);
    Line(cv, blast.x + std::cos(ang) * r0, blast.y + std::sin(ang) * r0, blast.x + std::cos(ang) * r1,
         blast.y + std::sin(ang) * r1, 1.0f, Rgb(255, 210, 120));
  }
  return cv;
}

// ---- Bounty hunters (384 x 108 in the message panel) ------------------------------------

constexpr int kHuntW = 384;
constexpr int kHuntH = 108;
constexpr int kHuntTop = 20;  // rows above stay clear for the second message line

struct Figure {
  float x;       // centre of the feet
  float feet;    // y of the soles
  float height;  // to the top of the head
  int facing;    // +1 right, -1 left
  Col suit;
  Col trim;
  Col visor;
  Col helmet;
  bool cloak;
};

// A person in a space suit holding a gun level at chest height.
void DrawFigure(Canvas& cv, const Figure& f) {
  float H = f.height;
  float top = f.feet - H;
  float s = static_cast<float>(f.facing);
  float headR = H * 0.1f;
  Pt head = {f.x + s * H * 0.02f, top + headR};
  float shoulder = top + H * 0.24f;
  float hip = top + H * 0.56f;
  float halfW = H * 0.14f;
  auto shade = [&](Col base) {
    return [base, f, halfW, s](float x, float) {
      float u = (x - f.x) / halfW * s;  // toward the front
      return base * (0.75f + 0.3f * Clamp01(0.5f - u * 0.5f));
    };
  };
  // Back leg, back arm.
  Line(cv, f.x - s * H * 0.05f, hip, f.x - s * H * 0.14f, f.feet - 2, H * 0.1f, f.suit * 0.6f);
  FillRoundRect(cv, f.x - s * H * 0.14f - H * 0.07f, f.feet - 3, f.x - s * H * 0.14f + H * 0.07f, f.feet, 1,
                f.trim * 0.5f);
  // Body.
  if (f.cloak) {
    FillPoly(cv,
             {{f.x - halfW, shoulder},
              {f.x + halfW, shoulder},
              {f.x + halfW * 1.5f, f.feet - H * 0.1f},
              {f.x - halfW * 1.5f, f.feet - H * 0.1f}},
             shade(f.suit));
  } else {
    FillRoundRect(cv, f.x - halfW, shoulder, f.x + halfW, hip + H * 0.04f, H * 0.05f, shade(f.suit));
    FillRect(cv, static_cast<int>(f.x - halfW), static_cast<int>(hip - 1), static_cast<int>(f.x + halfW),
             static_cast<int>(hip + 1), f.trim);
  }
  // Front leg.
  Line(cv, f.x + s * H * 0.05f, hip, f.x + s * H * 0.12f, f.feet - 2, H * 0.11f, shade(f.suit));
  FillRoundRect(cv, f.x + s * H * 0.12f - H * 0.07f, f.feet - 3, f.x + s * H * 0.12f + H * 0.09f, f.feet, 1,
                f.trim);
  // Shoulder pad, chest light.
  FillCircle(cv, f.x - s * halfW * 0.2f, shoulder + 1, H * 0.08f, f.trim);
  // Gun arm: held out level, gun pointing the way the figure faces.
  float gunY = shoulder + H * 0.08f;
  Line(cv, f.x, shoulder + 2, f.x + s * H * 0.22f, gunY, H * 0.08f, f.suit * 0.9f);
  float g0 = f.x + s * H * 0.14f;
  float g1 = f.x + s * H * 0.42f;
  FillRect(cv, static_cast<int>(std::min(g0, g1)), static_cast<int>(gunY - H * 0.035f),
           static_cast<int>(std::max(g0, g1)), static_cast<int>(gunY + H * 0.035f), Rgb(60, 62, 70));
  FillRect(cv, static_cast<int>(f.x + s * H * 0.2f) - 1, static_cast<int>(gunY),
           static_cast<int>(f.x + s * H * 0.2f) + 1, static_cast<int>(gunY + H * 0.1f), Rgb(45, 46, 52));
  FillCircle(cv, g1, gunY, 1.0f, f.visor);
  // Head: helmet (or hood) and glowing visor.
  if (f.cloak) {
    FillPoly(cv,
             {{head.x - headR * 1.3f, head.y + headR},
              {head.x, head.y - headR * 1.6f},
              {head.x + headR * 1.3f, head.y + headR}},
             f.suit * 0.8f);
  }
  FillCircle(cv, head.x, head.y, headR, [&](float x, float y) {
    Vec3 n;
    SphereNormal(x, y, head.x, head.y, headR, n);
    return Lit(f.helmet, n, Norm({-0.4f * s, -0.6f, 0.6f}), 0.3f, 0.6f, 20);
  });
  FillRoundRect(cv, head.x + s * headR * 0.1f - headR * 0.7f, head.y - headR * 0.3f,
                head.x + s * headR * 0.1f + headR * 0.7f, head.y + headR * 0.25f, 1, f.visor);
  Glow(cv, head.x + s * headR * 0.5f, head.y, headR * 1.8f, f.visor * 0.35f);
}

// The crew's side of every hunter fight (left), aiming right.
void Crew(Canvas& cv) {
  DrawFigure(cv, {42, 92, 60, 1, Rgb(200, 160, 60), Rgb(240, 210, 120), Rgb(120, 230, 255),
                  Rgb(240, 210, 120), false});
  DrawFigure(cv, {72, 94, 62, 1, Rgb(210, 170, 70), Rgb(245, 215, 130), Rgb(120, 230, 255),
                  Rgb(245, 215, 130), false});
}

// Boarders inside our own ship: they came through a hole burnt in the hull.
Canvas BoardingHunters() {
  Canvas cv(kHuntW, kHuntH, true);
  // The left column stays clear: bounty1 is drawn one pixel up and left of
  // bounty2, over the message panel's frame line.
  cv.Clip(1, kHuntTop, kHuntW - 2, kHuntH - 1);
  // Corridor: wall panels with ribs, floor grating, red alarm light.
  FillRect(cv, 0, kHuntTop, kHuntW - 1, kHuntH - 1, [](float x, float y) {
    float rib = (static_cast<int>(x) % 48 < 3) ? 1.5f : 1.0f;
    float band = (static_cast<int>(y) % 24 < 1) ? 0.7f : 1.0f;
    Col wall = Mix(Rgb(62, 72, 92), Rgb(36, 42, 56), (y - kHuntTop) / 70.0f) * rib * band;
    if (y > 90) {
      bool grate = (static_cast<int>(x) % 6 == 0) || (static_cast<int>(y) % 4 == 0);
      wall = grate ? Rgb(14, 15, 20) : Rgb(30, 32, 40);
    }
    return wall;
  });
  FillRect(cv, 0, kHuntTop, kHuntW - 1, kHuntTop + 1, Rgb(70, 80, 100));
  for (float x : {150.0f, 240.0f}) {
    FillRoundRect(cv, x - 5, kHuntTop + 3, x + 5, kHuntTop + 8, 2, Rgb(255, 60, 40));
    Glow(cv, x, kHuntTop + 6, 30, Rgb(255, 40, 20) * 0.35f);
  }
  // The breach: a ragged hole with glowing edges, stars beyond.
  Pt hole = {334, 56};
  Paint(
      cv, hole.x - 40, kHuntTop + 1, hole.x + 40, 92,
      [&](float x, float y) {
        float ang = std::atan2(y - hole.y, x - hole.x);
        float rr = 26 + 7 * Fbm(std::cos(ang) * 2 + 9, std::sin(ang) * 2, 121, 3);
        float d = std::hypot((x - hole.x) * 0.8f, y - hole.y) - rr;
        return EdgeCov(d);
      },
      [&](float x, float y) {
        float st = Hash2(static_cast<int>(x), static_cast<int>(y), 44);
        return st > 0.985f ? Rgb(230, 230, 255) : Rgb(4, 5, 12);
      });
  FillRing(cv, hole.x, hole.y, 33, 27, 0, 3.0f, 0, [](float x, float y) {
    return Mix(Rgb(255, 90, 20), Rgb(255, 220, 120), Fbm(x / 3, y / 3, 9, 2));
  });
  Glow(cv, hole.x, hole.y, 48, Rgb(255, 110, 30) * 0.3f, 2.5f);
  Crew(cv);
  // Three armoured boarders, red visors, aiming left.
  DrawFigure(cv,
             {332, 89, 56, -1, Rgb(92, 52, 56), Rgb(170, 46, 40), Rgb(255, 60, 40), Rgb(60, 56, 64), false});
  DrawFigure(cv,
             {300, 95, 66, -1, Rgb(105, 58, 62), Rgb(200, 52, 44), Rgb(255, 60, 40), Rgb(70, 64, 74), false});
  DrawFigure(cv,
             {364, 93, 62, -1, Rgb(98, 55, 58), Rgb(185, 48, 42), Rgb(255, 60, 40), Rgb(64, 60, 70), false});
  Text(cv, 150, kHuntTop + 12, "HULL BREACH", Rgb(255, 90, 60));
  return cv;
}

// Hunters who found the crew trading: cloaked gunmen among the cargo crates
// of the trading hall, a window onto the world outside.
Canvas TradeHunters() {
  Canvas cv(kHuntW, kHuntH, true);
  cv.Clip(1, kHuntTop, kHuntW - 2, kHuntH - 1);
  FillRect(cv, 0, kHuntTop, kHuntW - 1, kHuntH - 1, [](float, float y) {
    Col wall = Mix(Rgb(78, 64, 52), Rgb(46, 38, 32), (y - kHuntTop) / 70.0f);
    if (y > 90) wall = Rgb(20, 18, 17);
    return wall;
  });
  // Observation window with the planet below.
  Inset(cv, 120, kHuntTop + 4, 250, 72, Rgb(4, 5, 12));
  cv.Clip(121, kHuntTop + 5, 249, 71);
  FillCircle(cv, 185, 150, 95, [](float x, float y) {
    Vec3 n;
    SphereNormal(x, y, 185, 150, 95, n);
    float land = Fbm(x / 14, y / 8, 5, 4);
    Col col = land < 0.5f ? Rgb(30, 80, 160) : Rgb(70, 130, 70);
    return col * Smooth(-0.1f, 0.6f, Dot(n, Norm({-0.3f, -0.8f, 0.5f})));
  });
  for (int i = 0; i < 18; ++i) {
    int x = 122 + static_cast<int>(Hash2(i, 1, 6) * 126);
    int y = kHuntTop + 6 + static_cast<int>(Hash2(i, 2, 6) * 20);
    cv.Blend(x, y, Rgb(220, 220, 255), 1.0f);
  }
  cv.Clip(1, kHuntTop, kHuntW - 2, kHuntH - 1);
  FillRect(cv, 184, kHuntTop + 4, 186, 72, Rgb(50, 44, 40));
  FillRect(cv, 116, 73, 254, 76, Rgb(60, 52, 46));
  // Cargo crates.
  auto crate = [&](int x0, int y0, int x1, int y1, Col col) {
    Raised(cv, x0, y0, x1, y1, col);
    Line(cv, x0 + 2.0f, y0 + 2.0f, x1 - 2.0f, y1 - 2.0f, 1.0f, col * 0.6f);
    Line(cv, x1 - 2.0f, y0 + 2.0f, x0 + 2.0f, y1 - 2.0f, 1.0f, col * 0.6f);
  };
  crate(96, 70, 118, 92, Rgb(120, 84, 40));
  crate(100, 52, 116, 69, Rgb(104, 72, 36));
  crate(260, 72, 280, 92, Rgb(70, 90, 60));
  Text(cv, 126, 80, "TRADE HALL", Rgb(255, 190, 90));
  Crew(cv);
  // Two cloaked hunters with burning orange eyes.
  DrawFigure(cv,
             {352, 91, 60, -1, Rgb(40, 36, 44), Rgb(90, 80, 96), Rgb(255, 150, 30), Rgb(22, 20, 26), true});
  DrawFigure(cv,
             {312, 94, 66, -1, Rgb(46, 40, 50), Rgb(100, 88, 106), Rgb(255, 150, 30), Rgb(24, 22, 28), true});
  return cv;
}

// ---- The weapon panel (right column, beside the level bars) -------------------------------

constexpr int kPanelW = 210;
constexpr int kPanelH = 650;
constexpr int kRackTop = 227;  // where the first rocket lies: the game draws them 20 apart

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
  for (int y = -64; y <= 64; ++y) {
    for (int x = -64; x <= 64; ++x) {
      float r = std::hypot(x + 0.5f, y + 0.5f);
      if (r > 63) continue;
      float ang = std::atan2(y + 0.5f, x + 0.5f);
      float rel = std::fmod(ang + 1.0f + 4 * kPi, 2 * kPi);
      if (rel < 1.4f)
        cv.Add(static_cast<int>(sc.x) + x, static_cast<int>(sc.y) + y,
               kGreenGlow * (0.4f * (1.0f - rel / 1.4f)));
    }
  }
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

// ---- The bridge (right column backdrop, drawn first every frame) ----------------------------

constexpr int kBridgeX = 665;
constexpr int kBridgeY = 75;
constexpr int kBridgeW = 1024 - kBridgeX;
constexpr int kBridgeH = 768 - kBridgeY;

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

// ---- The table of pictures ------------------------------------------------------------

struct Picture {
  std::string_view folder;
  std::string_view file;
  Canvas (*draw)();
};

constexpr std::array<Picture, 41> kPictures = {{
    {"QuennoxArt", "pit2.png", WeaponPanel},
    {"QuennoxArt", "rocket.png", Rocket},
    {"QuennoxArt", "pit1.png", Cockpit},
    {"QuennoxArt", "star1.png", Star1},
    {"QuennoxArt", "star2.png", Star2},
    {"QuennoxArt", "star3.png", Star3},
    {"QuennoxArt", "star4.png", Star4},
    {"QuennoxArt", "star5.png", Star5},
    {"QuennoxArt", "alien1.png", Alien1},
    {"QuennoxArt", "alien2.png", Alien2},
    {"QuennoxArt", "alien3.png", Alien3},
    {"QuennoxArt", "alien4.png", Alien4},
    {"QuennoxArt", "laser1.png", Laser},
    {"QuennoxArt", "hit.png", Hit},
    {"QuennoxArt", "swords.png", Swords},
    {"gameart", "reddot.png", RedDot},
    {"gameart", "greendot.png", GreenDot},
    {"gameart", "bluedot.png", BlueDot},
    {"gameart", "yellowdot.png", YellowDot},
    {"gameart", "YOU.png", You},
    {"gameart", "N.png", FriendlyNeutral},
    {"gameart", "N2.png", HostileNeutral},
    {"gameart", "X.png", AllyPirate},
    {"gameart", "X2.png", EnemyPirate},
    {"gameart", "P.png", Police},
    {"gameart", "bridge.png", Bridge},
    {"gameart", "1.png", Level1},
    {"gameart", "2.png", Level2},
    {"gameart", "3.png", Level3},
    {"gameart", "4.png", Level4},
    {"gameart", "5.png", Level5},
    {"gameart", "6.png", Level6},
    {"gameart", "smart.png", SmartWeapon},
    {"gameart", "stars.png", OuterSpace},
    {"gameart", "planet.png", Planet},
    {"gameart", "moon.png", MoonBase},
    {"gameart", "ast.png", AsteroidColony},
    {"gameart", "station.png", Station},
    {"gameart", "bounty1.png", BoardingHunters},
    {"gameart", "bounty2.png", TradeHunters},
    {"gameart", "ship.png", Wreck},
}};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: artgen <build-folder>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::error_code ec;
  for (std::string_view folder : {"gameart", "QuennoxArt"}) {
    std::filesystem::create_directories(root / folder, ec);
    if (ec) {
      std::fprintf(stderr, "artgen: cannot create %s: %s\n", (root / folder).string().c_str(),
                   ec.message().c_str());
      return 1;
    }
  }
  for (const Picture& p : kPictures) {
    const std::filesystem::path path = root / p.folder / p.file;
    if (!WritePng(path, p.draw())) {
      std::fprintf(stderr, "artgen: cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  return 0;
}
