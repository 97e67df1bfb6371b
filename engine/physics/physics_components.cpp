/*
 * Makes the physics components known to the registry, so that scene text can create them and fill
 * their fields by name. The enum readers turn words into values; they are specialisations and so
 * must stand before the Field calls that may instantiate them. The check functions judge a
 * component as a whole and hand back a message and the field at fault, which a failed scene load
 * then reports.
 */
#include "engine/physics/physics_components.h"

#include <cstdio>

#include "engine/core/component_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/pointer_drag.h"
#include "engine/physics/rigid_body.h"

namespace tl {

template <>
struct FieldReader<RigidBody::BodyType> {
  static void Read(const nlohmann::json& j, LoadContext&, RigidBody::BodyType& out) {
    using B = RigidBody::BodyType;
    EnumFieldReader<B>::Read(
        j, {{"dynamic", B::Dynamic}, {"kinematic", B::Kinematic}, {"static", B::Static}}, out);
  }
};

template <>
struct FieldReader<Collider::Shape> {
  static void Read(const nlohmann::json& j, LoadContext&, Collider::Shape& out) {
    using S = Collider::Shape;
    EnumFieldReader<S>::Read(
        j, {{"circle", S::Circle}, {"box", S::Box}, {"edgeChain", S::EdgeChain}}, out);
  }
};

namespace {

// Prints up to six significant digits without trailing zeros, so a radius of -0.2f reads "-0.2" in
// a message and not its longer float value.
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}

// A collider's shape must have an extent: Box2D cannot build an empty or inside-out one.
std::string CheckCollider(const Collider& c, std::string& field) {
  // Only the fields the chosen shape uses are checked. `field` is set ahead of each test, so it
  // already names the culprit when a message is returned.
  switch (c.shape) {
    case Collider::Shape::Circle:
      field = "radius";
      // Written as "not above" so that NaN, which fails every comparison, is rejected as well.
      if (!(c.radius > 0)) return "the radius must be above 0 (got " + Number(c.radius) + ")";
      break;
    case Collider::Shape::Box:
      field = "size";
      if (!(c.size.x > 0) || !(c.size.y > 0))
        return "the width and height must be above 0 (got " + Number(c.size.x) + ", " +
               Number(c.size.y) + ")";
      break;
    case Collider::Shape::EdgeChain: {
      field = "points";
      // Two points make one segment; a closed chain needs three, or it would run back over itself.
      size_t least = c.loop ? 3 : 2;
      if (c.points.size() < least)
        return std::string(c.loop ? "a closed" : "an") + " edge chain needs at least " +
               std::to_string(least) + " points (got " + std::to_string(c.points.size()) + ")";
      break;
    }
  }
  // These apply to every shape, and zero is allowed for both.
  field = "friction";
  if (!(c.friction >= 0)) return "must not be negative";
  field = "restitution";
  if (!(c.restitution >= 0)) return "must not be negative";
  return {};
}

std::string CheckRigidBody(const RigidBody& b, std::string& field) {
  field = "mass";
  // Zero is refused too: an impulse changes the velocity by impulse / mass.
  if (!(b.mass > 0)) return "the mass must be above 0 (got " + Number(b.mass) + ")";
  field = "linearDrag";
  if (!(b.linearDrag >= 0)) return "must not be negative (got " + Number(b.linearDrag) + ")";
  return {};
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& r) {
  r.Register<RigidBody>("RigidBody")
      .Field("mass", &RigidBody::mass)
      .Field("linearDrag", &RigidBody::linearDrag)
      .Field("freezeRotation", &RigidBody::freezeRotation)
      .Field("bullet", &RigidBody::bullet)
      .Field("canSleep", &RigidBody::canSleep)
      .Field("bodyType", &RigidBody::bodyType)
      .Check(CheckRigidBody);
  r.Register<Collider>("Collider")
      .Field("shape", &Collider::shape)
      .Field("radius", &Collider::radius)
      .Field("size", &Collider::size)
      .Field("points", &Collider::points)
      .Field("loop", &Collider::loop)
      .Field("offset", &Collider::offset)
      .Field("isSensor", &Collider::isSensor)
      .Field("friction", &Collider::friction)
      .Field("restitution", &Collider::restitution)
      .Check(CheckCollider);
  r.Register<PointerDrag>("PointerDrag")
      .Field("grabRadius", &PointerDrag::grabRadius)
      .Field("follow", &PointerDrag::follow)
      .Field("maxSpeed", &PointerDrag::maxSpeed);
}

}  // namespace tl
