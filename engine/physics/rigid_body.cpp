#include "engine/physics/rigid_body.h"

#include "engine/game_object.h"
#include "engine/physics/collider.h"

namespace tl {

// Without a physics world the body keeps its state in the component; the
// Box2D world takes over these operations when it exists.
Vec2 RigidBody::Velocity() const { return pendingVelocity; }
void RigidBody::SetVelocity(Vec2 v) { pendingVelocity = v; }
void RigidBody::AddImpulse(Vec2 impulse) {
  pendingVelocity += impulse / (mass > 0 ? mass : 1.f);
}
void RigidBody::SetPosition(Vec2 p) {
  Vec3 w = Object().WorldPosition();
  Object().SetWorldPosition({p.x, p.y, w.z});
}
float RigidBody::AngularVelocity() const { return pendingAngular; }
void RigidBody::SetAngularVelocity(float d) { pendingAngular = d; }

RigidBody* Collider::AttachedBody() const {
  for (GameObject* o = &Object(); o; o = o->Parent())
    if (auto* b = o->Get<RigidBody>()) return b;
  return nullptr;
}

}  // namespace tl
