// Sphere shading with a light direction, and the starry backdrop of the
// sensor pictures.
#pragma once

#include <cstdint>

#include "artgen/canvas.h"

namespace art {

struct Vec3 {
  float x, y, z;
};
Vec3 Norm(Vec3 v);
float Dot(Vec3 a, Vec3 b);

// The normal of a sphere at a pixel, or false off the disc.
bool SphereNormal(float x, float y, float cx, float cy, float r, Vec3& n);

// Diffuse plus a specular highlight, light given as a direction toward it.
Col Lit(Col base, Vec3 n, Vec3 light, float ambient, float specular, float shininess);

// Deep space behind the sensor pictures: near-black blue with a faint haze
// and scattered stars (never pure black: these pictures are solid).
void SpaceBackdrop(Canvas& cv, uint32_t seed, int stars, Col haze);

}  // namespace art
