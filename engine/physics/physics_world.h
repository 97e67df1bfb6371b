#pragma once
// physics: the 2D physics world of the loaded scene — one Box2D world per
// scene, no gravity, stepped at a fixed 0.02 s of game time (none while the
// time scale is 0).
//
// Bodies follow their objects: an active object with a RigidBody gets a body,
// a Collider becomes a fixture of the body on its object or a parent, or of a
// static body of its own object when there is none. Scripts move objects and
// bodies alike: moved objects are pushed to their bodies before each step and
// bodies are written back to their objects after it.
//
// Notifications: Box2D's callbacks only record what happened; after the step
// returns, sensor entries and exits and solid contacts are told to the objects
// that carry the two colliders, in the order Box2D reported them, the moving
// body's object first. Because nothing runs inside Box2D's callbacks, a
// notification may move, show, hide, create or remove objects freely.
// Hiding an object disables its bodies and tells no exit; showing it again
// where it overlaps a sensor tells an entry after the next step.
#include <cstddef>
#include <memory>

namespace tl {

class Engine;
class GameObject;
class Component;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Advances one fixed step of `seconds` and then delivers its sensor and contact notifications.
  /// Not allowed from inside a notification.
  void Step(Engine& engine, float seconds);
  /// Drops every body and starts an empty world (scene load); kept objects get theirs back
  /// through ActivationChanged.
  void Reset();
  /// The object was shown or hidden: its bodies and fixtures follow. Idempotent.
  void ActivationChanged(GameObject& object, bool active);
  /// The object is being freed: its bodies and fixtures go, telling no exit.
  void Forget(GameObject& object);
  /// Bodies in the world, enabled or not (tests and benchmarks).
  size_t BodyCount() const;
  /// True while the component's lifecycle has it enabled (notifications go only to these).
  static bool IsLive(const Component& component);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace tl
