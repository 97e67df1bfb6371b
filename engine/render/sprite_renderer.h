#pragma once
// SpriteRenderer: a sprite drawn at its object's world transform, tinted by
// `color`; `order` sorts renderers drawn at the same depth.
#include "engine/core/component.h"
#include "engine/base/math.h"

namespace tl {

struct Sprite;

class SpriteRenderer : public Component {
 public:
  const Sprite* sprite = nullptr;
  Color color = colors::kWhite;
  int order = 0;
  Vec2 size{1, 1};  ///< world units the sprite's unit square covers
};

}  // namespace tl
