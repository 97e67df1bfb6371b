#pragma once
// RigidBody: a Box2D body for its object (no gravity). Velocity and position
// are read and written through it; an impulse changes the velocity at once,
// so a check in the same frame already sees the new speed. Every operation may
// be called from a sensor or contact notification: those run after the step.
#include "engine/core/component.h"
#include "engine/base/math.h"

namespace tl {

class RigidBody : public Component {
 public:
  enum class BodyType { Dynamic, Kinematic, Static };

  RigidBody() = default;
  /// A copy (from a template) gets a body of its own when it shows.
  RigidBody(const RigidBody& o)
      : Component(o), bodyType(o.bodyType), mass(o.mass), linearDrag(o.linearDrag),
        freezeRotation(o.freezeRotation), bullet(o.bullet), canSleep(o.canSleep),
        pendingVelocity(o.Velocity()), pendingAngular(o.AngularVelocity()) {}

  BodyType bodyType = BodyType::Dynamic;
  float mass = 1;              ///< kilograms (spread over the colliders by their areas)
  float linearDrag = 0;        ///< Box2D linear damping, per second
  bool freezeRotation = false;
  bool bullet = false;         ///< continuous collision against solid bodies
  bool canSleep = true;        ///< off for the ball: a sleeping body in a sensor gets no exit

  /// World units per second.
  Vec2 Velocity() const;
  /// Sets the velocity (world units per second) at once.
  void SetVelocity(Vec2 v);
  /// World units per second.
  float Speed() const { return Velocity().Length(); }
  /// Adds `impulse` / mass to the velocity at once (newton-seconds).
  void AddImpulse(Vec2 impulse);
  /// Moves the body and its object to `p` (world units) at once.
  void SetPosition(Vec2 p);
  /// Degrees per second.
  float AngularVelocity() const;
  /// Sets the spin in degrees per second.
  void SetAngularVelocity(float degreesPerSecond);

  void OnEnable() override;
  bool InPhysicsWorld() const override { return true; }

  // Kept by the physics world; valid while the body exists.
  void* body = nullptr;  ///< b2Body*
  Vec2 pendingVelocity;  ///< world units per second while no body exists yet
  float pendingAngular = 0;  ///< degrees per second while no body exists yet
};

}  // namespace tl
