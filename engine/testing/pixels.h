#pragma once
// Reading pixels back from a drawn surface, for tests that check what the
// screen shows.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace tl::testing {

struct Rgb8 {
  int r, g, b;
};

/// The colour at pixel (x, y) of an ARGB8888 surface.
inline Rgb8 PixelAt(SDL_Surface* s, int x, int y) {
  auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
  uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
}

/// True when every channel differs by at most `tolerance`.
inline bool Near(Rgb8 a, Rgb8 b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

/// The night-navy background of every screen.
inline constexpr Rgb8 kNavy{12, 22, 40};

/// Pixels in [x0, x1) × [y0, y1) that differ from `background`.
inline int InkIn(SDL_Surface* s, int x0, int y0, int x1, int y1, Rgb8 background = kNavy) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x)
      if (!Near(PixelAt(s, x, y), background, 2)) ++n;
  return n;
}

}  // namespace tl::testing
