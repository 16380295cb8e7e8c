// A float canvas that keeps colour and coverage, and the colour type it holds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace art {

constexpr float kPi = 3.14159265358979f;

// Plain floats with no initialisers, so a canvas of them is zeroed in bulk.
struct Col {
  float r, g, b;
};

constexpr Col Rgb(int r, int g, int b) { return Col{r / 255.0f, g / 255.0f, b / 255.0f}; }
inline Col operator+(Col a, Col b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Col operator*(Col a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Col Mix(Col a, Col b, float t) { return a * (1.0f - t) + b * t; }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Smooth(float e0, float e1, float v) {
  float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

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

}  // namespace art
