/*
 * Steers a grabbed body by setting its velocity each frame until release, using the camera found
 * at scene start to place the pointer in the world.
 */
#include "engine/physics/pointer_drag.h"

#include "engine/core/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"

namespace tl {

void PointerDrag::OnSceneStart() {
  if (Camera* c = Camera::Main(GetEngine())) camera_ = c->Object().RefTo(c);
}

void PointerDrag::OnFrame() {
  Engine& engine = GetEngine();
  const Pointer& p = engine.input.GamePointer();
  Camera* cam = camera_.Get();
  auto* body = Object().Get<RigidBody>();
  if (!cam || !body) return;
  Vec2 at = cam->ScreenToWorld(engine.screen, p.position);
  Vec2 here = Object().WorldPosition().xy();
  if (p.pressed && (at - here).Length() <= grabRadius) dragging_ = true;
  if (!dragging_) return;
  if (!p.held) {
    dragging_ = false;  // released: the body keeps its velocity
    return;
  }
  Vec2 v = (at - here) * follow;
  // With the default settings, a gap of 2 units asks for 24 and is cut to 10, direction kept.
  if (v.Length() > maxSpeed) v = v.Normalized() * maxSpeed;
  body->SetVelocity(v);
}

}  // namespace tl
