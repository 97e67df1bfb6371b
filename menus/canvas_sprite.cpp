#include "menus/canvas_sprite.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace tl {

void CanvasSprite::Copy() {
  const SpriteRenderer* renderer = Object().Get<SpriteRenderer>();
  Image* image = Object().Get<Image>();
  if (!renderer || !image) return;
  image->sprite = renderer->sprite;
  image->color = renderer->color;
  // Without a picture the image draws nothing (not an empty box).
  image->enabled = renderer->sprite != nullptr;
}

}  // namespace tl
