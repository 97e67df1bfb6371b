#pragma once
// Image: a UI rectangle (the object's size) drawn as a rounded box in a
// colour, optionally with an outline, or as a sprite.
#include "engine/component.h"
#include "engine/math.h"

namespace tl {

struct Sprite;

class Image : public Component {
 public:
  Color color = colors::kWhite;
  const Sprite* sprite = nullptr;  ///< drawn in the rectangle instead of the box when set
  float cornerRadius = 0;          ///< canvas units
  float outlineWidth = 0;          ///< canvas units; 0 = none
  Color outlineColor = colors::kWhite;
};

}  // namespace tl
