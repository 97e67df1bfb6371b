#pragma once
// The box an object takes on the canvas (its size at its world position and scale), for
// tests that check what covers what.
#include <cmath>

#include "engine/core/game_object.h"

namespace tl::testing {

struct CanvasBox {
  float left = 0, right = 0, bottom = 0, top = 0;
  /// True when the two share more than a sliver (`slack` canvas units) of area.
  bool Overlaps(const CanvasBox& o, float slack = 0.5f) const {
    return left < o.right - slack && o.left < right - slack && bottom < o.top - slack &&
           o.bottom < top - slack;
  }
};

inline CanvasBox BoxOf(const GameObject& o) {
  const Vec3 c = o.WorldPosition();
  const Vec2 s = o.WorldScale();
  const float hw = 0.5f * std::fabs(o.transform.size.x * s.x);
  const float hh = 0.5f * std::fabs(o.transform.size.y * s.y);
  return {c.x - hw, c.x + hw, c.y - hh, c.y + hh};
}

}  // namespace tl::testing
