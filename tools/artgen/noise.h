// Deterministic chance: hashes, value noise and a small scatter generator,
// all from fixed seeds so every run draws the same pictures.
#pragma once

#include <array>
#include <cstdint>

namespace art {

uint32_t Hash(uint32_t x);

float Hash2(int x, int y, uint32_t seed);

float ValueNoise(float x, float y, uint32_t seed);

float Fbm(float x, float y, uint32_t seed, int octaves);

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

// The 8 x 8 ordered-dither threshold at a pixel, in (0,1): screen-door
// see-through for pictures that have no alpha to blend with.
float BayerAt(int x, int y);

}  // namespace art
