#pragma once
// RigidBody: a Box2D body for its object (no gravity). Velocity and position
// are read and written through it; an impulse changes the velocity at once,
// so a check in the same frame already sees the new speed.
#include "engine/component.h"
#include "engine/math.h"

namespace tl {

class RigidBody : public Component {
 public:
  enum class BodyType { Dynamic, Kinematic, Static };

  BodyType bodyType = BodyType::Dynamic;
  float mass = 1;              ///< kilograms (the collider's density is set to give this mass)
  float linearDrag = 0;        ///< Box2D linear damping, per second
  bool freezeRotation = false;
  bool bullet = false;         ///< continuous collision against solid bodies
  bool canSleep = true;        ///< off for the ball: a sleeping body in a sensor gets no exit

  /// World units per second.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 v);
  float Speed() const { return Velocity().Length(); }
  /// Adds `impulse` / mass to the velocity at once (newton-seconds).
  void AddImpulse(Vec2 impulse);
  /// Moves the body (and its object) to `p` at once.
  void SetPosition(Vec2 p);
  /// Degrees per second.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // Kept by the physics world; valid while the body exists.
  void* body = nullptr;  ///< b2Body*
  Vec2 pendingVelocity;  ///< the velocity while no body exists yet
  float pendingAngular = 0;
};

}  // namespace tl
