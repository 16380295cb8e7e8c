/*
 * Turns lattice points and a seed into repeatable floats in [0,1], blends them into smooth value
 * noise, and sums octaves of that noise into fractal noise. Also looks up an ordered-dither
 * threshold. Every result depends only on the arguments.
 */
#include "artgen/noise.h"

#include <cmath>

namespace art {

namespace {

// 8 x 8 ordered dither, for screen-door see-through in pictures that have no
// alpha to blend with.
constexpr std::array<int, 64> kBayer = {0,  32, 8,  40, 2,  34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26,
                                        12, 44, 4,  36, 14, 46, 6,  38, 60, 28, 52, 20, 62, 30, 54, 22,
                                        3,  35, 11, 43, 1,  33, 9,  41, 51, 19, 59, 27, 49, 17, 57, 25,
                                        15, 47, 7,  39, 13, 45, 5,  37, 63, 31, 55, 23, 61, 29, 53, 21};

}  // namespace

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
  // Only the low 24 bits are kept, which a float holds exactly; dividing by 2^24 - 1 makes both 0
  // and 1 reachable.
  return static_cast<float>(Hash(hx ^ Hash(hy ^ seed)) & 0xFFFFFFU) / 16777215.0f;
}

float ValueNoise(float x, float y, uint32_t seed) {
  float fx = std::floor(x);
  float fy = std::floor(y);
  int ix = static_cast<int>(fx);
  int iy = static_cast<int>(fy);
  float tx = x - fx;
  float ty = y - fy;
  // Smoothstep weights give the blend no crease at lattice lines: t = 0.25 becomes 0.15625.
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
  // Dividing by the summed amplitudes keeps the result in [0,1] for any octave count above zero.
  // Each octave also gets its own seed, 101 apart.
  return sum / norm;
}

float BayerAt(int x, int y) { return (kBayer[static_cast<size_t>((y & 7) * 8 + (x & 7))] + 0.5f) / 64.0f; }

}  // namespace art
