/*
 * Compares and converts sRGB colours after undoing their gamma in Linear. ToLab feeds both the
 * difference and the lightness, while the deficiency simulation and the contrast ratio work on the
 * linear channels directly.
 */
#include "art/colour_difference.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tl {
namespace {

struct Lab {
  float l, a, b;
};

// Clamps first, so a channel outside 0 to 1 counts as the nearest end. An encoded 0.5 becomes
// about 0.214.
float Linear(float c) {
  c = std::clamp(c, 0.f, 1.f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LabF(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.f / 116.f; }

// Dividing x and z by the white point brings white to about 1 on the three axes, so greys land
// with a and b near 0.
Lab ToLab(Color c) {
  float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  float fx = LabF(x), fy = LabF(y), fz = LabF(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

}  // namespace

float ColourDifference(Color a, Color b) {
  Lab p = ToLab(a), q = ToLab(b);
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

float Lightness(Color c) { return ToLab(c).l; }

Color AsSeenWith(Color c, Deficiency d) {
  // clang-format off
  static constexpr float kProtan[9] = { 0.152286f, 1.052583f, -0.204868f,
                                        0.114503f, 0.786281f,  0.099216f,
                                       -0.003882f, -0.048116f, 1.051998f};
  static constexpr float kDeutan[9] = { 0.367322f, 0.860646f, -0.227968f,
                                        0.280085f, 0.672501f,  0.047413f,
                                       -0.011820f, 0.042940f,  0.968881f};
  // clang-format on
  const float* m = d == Deficiency::Protanopia ? kProtan : kDeutan;
  // Each matrix row sums to about 1, so greys pass through almost unchanged.
  const float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  // Negative weights can carry a channel outside 0 to 1, so it is clamped before the gamma is put
  // back.
  auto encode = [](float v) {
    v = std::clamp(v, 0.f, 1.f);
    return v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
  };
  return {encode(m[0] * r + m[1] * g + m[2] * b), encode(m[3] * r + m[4] * g + m[5] * b),
          encode(m[6] * r + m[7] * g + m[8] * b), c.a};
}

float ContrastRatio(Color a, Color b) {
  auto luminance = [](Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
  };
  // Putting the lighter one on top makes the order of the arguments irrelevant. The 0.05 keeps
  // black from dividing by zero: 1.05 / 0.05 = 21.
  float la = luminance(a), lb = luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05f) / (lb + 0.05f);
}

}  // namespace tl
