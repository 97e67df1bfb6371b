/*
 * Replaces the renderer's sprite once, at creation, so a later change of the setting leaves
 * existing objects as they are.
 */
#include "match/safe_sprite.h"

#include "career/settings_keys.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"

namespace tl {

void SafeSprite::OnCreate() {
  if (GetEngine().settings.Get(settings_keys::kSafeColours) != 1 || !safe) return;
  if (auto* renderer = Object().Get<SpriteRenderer>()) renderer->sprite = safe;
}

}  // namespace tl
