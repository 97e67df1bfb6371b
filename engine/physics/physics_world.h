#pragma once
// The 2D physics world of the loaded scene (Box2D, no gravity).
namespace tl {

class Engine;
class GameObject;

class PhysicsWorld {
 public:
  /// Advances one fixed step of `seconds` and delivers sensor and contact notifications.
  void Step(Engine& engine, float seconds);
  /// Drops every body (scene load).
  void Reset();
  /// The object was shown or hidden: its bodies follow.
  void ActivationChanged(GameObject& object, bool active);
  /// The object is being freed.
  void Forget(GameObject& object);
};

}  // namespace tl
