#pragma once
// Transform: position (world units, or canvas units under a canvas), rotation
// (degrees about z) and scale, all local to the parent. UI elements also carry
// a size: the width and height of their rectangle in canvas units.
#include "engine/base/math.h"

namespace tl {

struct Transform {
  Vec3 position;         ///< local position
  float rotation = 0;    ///< degrees about z, local
  Vec3 scale{1, 1, 1};   ///< local scale
  Vec2 size;             ///< UI rectangle (canvas units); zero for world objects
};

}  // namespace tl
