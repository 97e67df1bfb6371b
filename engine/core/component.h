#pragma once
// Component: the base of every script and engine element on a scene object.
//
// The lifecycle, documented once here (screen scripts list only what they override):
//   OnCreate()      when the object is created (scene load or CreateFromTemplate) if it is
//                   active in the hierarchy; for an inactive object, the first time it shows.
//   OnEnable()      right after OnCreate, and on every later activation.
//   OnDisable()     on every deactivation; removing an active object runs OnDisable, then
//                   OnDestroy.
//   OnSceneStart()  once, before the component's first OnFrame: for a scene's objects before
//                   any of them runs a frame; for an object shown later, before its first
//                   frame after being shown.
//   OnFrame()       every frame while the object is active and the component enabled.
//   OnSensorEnter/OnSensorExit(Collider&)  a body enters or leaves a sensor (both objects told,
//                   the moving body's object first), after the fixed physics step.
//   OnContact(Contact&)  two solid colliders begin to touch; both objects are told.
//   OnPause(bool), OnQuit()  app lifecycle: minimised/restored; quitting (SIGTERM, the window
//                   closed or gone, its display lost, --frames reached), heard once.
//   OnDestroy()     when the object is removed (at the end of the frame it was marked in).
// Physics callbacks run after the step, never inside Box2D's own callbacks, so they
// may create, move or remove objects freely.
#include <functional>
#include <string>

#include "engine/core/ref.h"

namespace tl {

class Engine;
class GameObject;
class Collider;
struct Contact;

class Component {
 public:
  Component() = default;
  /// Copies made from a template start a fresh lifecycle.
  Component(const Component& other) : enabled(other.enabled) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnSceneStart() {}
  virtual void OnFrame() {}
  virtual void OnSensorEnter(Collider&) {}
  virtual void OnSensorExit(Collider&) {}
  virtual void OnContact(Contact&) {}
  virtual void OnPause(bool) {}
  virtual void OnQuit() {}
  virtual void OnDestroy() {}

  /// The object this component sits on.
  GameObject& Object() const { return *object_; }
  /// The engine context (scenes, clock, settings, random, log …).
  Engine& GetEngine() const;
  /// The class name this component was registered under (its "type" in scene files).
  const std::string& TypeName() const;

  /// Runs `step` once, in the first later frame whose game time is at least now + `seconds`.
  /// Stops (never runs) when this object is hidden or removed first; started while it is
  /// hidden or removed, it never runs.
  void StartSequence(double seconds, std::function<void()> step);

  /// A handle to this component that reads empty once its object is gone.
  template <class Self>
  Ref<Self> RefTo(Self* self) const;

  /// While false, OnFrame is skipped.
  bool enabled = true;

 private:
  friend class GameObject;
  friend class Engine;
  friend class ComponentRegistry;
  friend class PhysicsWorld;
  friend class SceneLoader;
  friend GameObject* CloneTree(Engine&, const GameObject&, GameObject*);
  GameObject* object_ = nullptr;
  const std::string* typeName_ = nullptr;
  bool created_ = false;     // OnCreate has run
  bool isEnabled_ = false;   // OnEnable ran last (not OnDisable)
  bool started_ = false;     // OnSceneStart has run
  bool startQueued_ = false;
};

}  // namespace tl
