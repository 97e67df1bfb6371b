#pragma once
// The screen and the portrait canvas. The canvas is 1080 × 1920 reference
// units with its origin at the centre and y up; it is scaled to fit the
// window and letterboxed. Screen coordinates are window pixels, origin at the
// top left, y down.
#include <algorithm>

#include "engine/base/math.h"

namespace tl {

struct Screen {
  static constexpr float kCanvasWidth = 1080;
  static constexpr float kCanvasHeight = 1920;

  int width = 540;   ///< window width in pixels
  int height = 960;  ///< window height in pixels
  /// How much larger than the screens give it the UI draws its type (1: as given). A label
  /// grows only as far as its text still fits its rectangle (TextLabel::DrawnFontSize).
  float textScale = 1;

  /// Pixels per canvas unit.
  float Scale() const { return std::min(width / kCanvasWidth, height / kCanvasHeight); }
  /// The letterboxed canvas rectangle in pixels: left, top, width, height.
  float Left() const { return (width - kCanvasWidth * Scale()) * 0.5f; }
  float Top() const { return (height - kCanvasHeight * Scale()) * 0.5f; }

  Vec2 ScreenToCanvas(Vec2 s) const {
    float k = Scale();
    return {(s.x - Left()) / k - kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - (s.y - Top()) / k};
  }
  Vec2 CanvasToScreen(Vec2 c) const {
    float k = Scale();
    return {Left() + (c.x + kCanvasWidth * 0.5f) * k, Top() + (kCanvasHeight * 0.5f - c.y) * k};
  }
};

}  // namespace tl
