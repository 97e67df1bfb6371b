#include "engine/physics/rigid_body.h"

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"

namespace tl {
namespace {
b2Body* B(void* body) { return static_cast<b2Body*>(body); }
}  // namespace

// Before its body exists (the object has not been shown yet) the component keeps
// the velocity itself; the body starts with it.
Vec2 RigidBody::Velocity() const {
  if (!body) return pendingVelocity;
  b2Vec2 v = B(body)->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody::SetVelocity(Vec2 v) {
  if (!body) {
    pendingVelocity = v;
    return;
  }
  B(body)->SetLinearVelocity({v.x, v.y});
  if (v.x != 0 || v.y != 0) B(body)->SetAwake(true);
}

void RigidBody::AddImpulse(Vec2 impulse) {
  if (!body) {
    pendingVelocity += impulse / (mass > 0 ? mass : 1.f);
    return;
  }
  // Box2D adds impulse × inverse mass to the velocity now, not at the next step.
  B(body)->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void RigidBody::SetPosition(Vec2 p) {
  Vec3 w = Object().WorldPosition();
  Object().SetWorldPosition({p.x, p.y, w.z});
  if (body) {
    B(body)->SetTransform({p.x, p.y}, B(body)->GetAngle());
    B(body)->SetAwake(true);
  }
}

float RigidBody::AngularVelocity() const {
  return body ? Degrees(B(body)->GetAngularVelocity()) : pendingAngular;
}

void RigidBody::SetAngularVelocity(float d) {
  if (!body) {
    pendingAngular = d;
    return;
  }
  B(body)->SetAngularVelocity(Radians(d));
}

void RigidBody::OnEnable() { GetEngine().physics.ActivationChanged(Object(), true); }

RigidBody* Collider::AttachedBody() const {
  for (GameObject* o = &Object(); o; o = o->Parent())
    if (auto* b = o->Get<RigidBody>()) return b;
  return nullptr;
}

void Collider::OnEnable() { GetEngine().physics.ActivationChanged(Object(), true); }

}  // namespace tl
