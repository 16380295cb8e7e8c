/*
 * Fakes lit spheres on a flat canvas: a disc pixel becomes a sphere normal, which Lit then shades
 * against a light direction. SpaceBackdrop fills a whole canvas with hazy near-black and random
 * stars.
 */
#include "artgen/shading.h"

#include <algorithm>
#include <cmath>

#include "artgen/noise.h"
#include "artgen/shapes.h"

namespace art {

Vec3 Norm(Vec3 v) {
  float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / l, v.y / l, v.z / l};
}

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Returns true in every case. Points past the rim are pulled onto it, giving a normal with z of 0.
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

Col Lit(Col base, Vec3 n, Vec3 light, float ambient, float specular, float shininess) {
  float d = std::max(0.0f, Dot(n, light));
  // The half vector between the light and a viewer looking along +z. The highlight is added as
  // white, whatever the base colour.
  Vec3 h = Norm({light.x, light.y, light.z + 1.0f});
  float s = std::pow(std::max(0.0f, Dot(n, h)), shininess) * specular;
  return base * (ambient + (1.0f - ambient) * d) + Col{s, s, s};
}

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
    // About 7% of stars, those with b above 0.93, get a glow and a cross of spikes; the rest are
    // single added pixels.
    if (b > 0.93f) {
      Glow(cv, x, y, 3.5f, col * 0.9f, 2.5f);
      Spikes(cv, x, y, 5.0f, 0.0f, 2, col * 0.5f);
    } else {
      cv.Add(static_cast<int>(x), static_cast<int>(y), col * (0.15f + 0.6f * b * b));
    }
  }
}

}  // namespace art
