/*
 * Ties the type and field names written in scene files to the drawing components and their
 * members; changing a string here breaks scenes that use it. Canvas has no fields to bind.
 */
#include "engine/render/render_components.h"

#include "engine/core/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite_renderer.h"

namespace tl {

void RegisterRenderComponents(ComponentRegistry& r) {
  r.Register<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("order", &SpriteRenderer::order)
      .Field("size", &SpriteRenderer::size);
  r.Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("background", &Camera::background);
  r.Register<Canvas>("Canvas");
}

}  // namespace tl
