/*
 * Converts points between screen pixels and world units by way of canvas units, relative to the
 * camera object's position, and finds the scene's main camera.
 */
#include "engine/render/camera.h"

#include "engine/core/engine.h"

namespace tl {

Vec2 Camera::ScreenToWorld(const Screen& screen, Vec2 pixels) const {
  Vec2 canvas = screen.ScreenToCanvas(pixels);
  Vec3 eye = Object().WorldPosition();
  return {eye.x + canvas.x * WorldPerCanvas(), eye.y + canvas.y * WorldPerCanvas()};
}

Vec2 Camera::WorldToScreen(const Screen& screen, Vec2 world) const {
  Vec3 eye = Object().WorldPosition();
  // WorldPerCanvas is the divisor, so orthographicSize must not be zero here.
  Vec2 canvas{(world.x - eye.x) / WorldPerCanvas(), (world.y - eye.y) / WorldPerCanvas()};
  return screen.CanvasToScreen(canvas);
}

Camera* Camera::Main(Engine& engine) {
  for (auto& o : engine.Objects())
    if (!o->MarkedForRemoval() && o->ActiveInHierarchy())
      if (auto* c = o->Get<Camera>()) return c;
  return nullptr;
}

}  // namespace tl
