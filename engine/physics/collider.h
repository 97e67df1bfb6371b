#pragma once
// Collider: a circle, box or edge chain on its object, solid or a sensor.
// Sensor entries and exits and solid contacts are told to the objects that
// carry the colliders after each fixed physics step. Sizes, radii and chain
// points are scaled by the object's world scale.
#include <vector>

#include "engine/core/component.h"
#include "engine/base/math.h"

namespace tl {

class RigidBody;

class Collider : public Component {
 public:
  enum class Shape { Circle, Box, EdgeChain };

  Collider() = default;
  /// A copy (from a template) gets fixtures of its own when it shows.
  Collider(const Collider& o)
      : Component(o), shape(o.shape), radius(o.radius), size(o.size), points(o.points),
        loop(o.loop), offset(o.offset), isSensor(o.isSensor), friction(o.friction),
        restitution(o.restitution) {}

  Shape shape = Shape::Box;
  float radius = 0.5f;        ///< world units (circle)
  Vec2 size{1, 1};            ///< world units (box, full width and height)
  std::vector<Vec2> points;   ///< world units, local to the object (edge chain, at least 2)
  bool loop = false;          ///< edge chain closes on itself (at least 3 points)
  Vec2 offset;                ///< local centre
  bool isSensor = false;
  float friction = 0.2f;
  float restitution = 0.4f;   ///< bounciness 0–1

  /// The body this collider belongs to (on the object or a parent), or null.
  RigidBody* AttachedBody() const;

  void OnEnable() override;
  bool InPhysicsWorld() const override { return true; }

  void* fixture = nullptr;  ///< the first b2Fixture* (an edge chain has one per segment), kept by the physics world
};

/// Two solid colliders began to touch.
struct Contact {
  Collider* self = nullptr;   ///< the collider on the object being told
  Collider* other = nullptr;  ///< the one it touched
  Vec2 point;                 ///< world units
  Vec2 normal;                ///< from self towards other
  float relativeSpeed = 0;    ///< world units per second along the normal
};

}  // namespace tl
