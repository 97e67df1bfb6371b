#pragma once
// GameObject: a named node of the scene tree carrying components. Its
// transform is local to its parent; "active in the hierarchy" means it and
// every ancestor are active.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace tl {

class Engine;

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }

  /// Own active flag.
  bool ActiveSelf() const { return active_; }
  /// Active itself and every ancestor too.
  bool ActiveInHierarchy() const;
  /// Shows or hides the object at once (lifecycle steps run inside the call).
  void SetActive(bool active);
  /// Marked by Destroy (skipped by finding, physics and drawing; freed at the end of the frame).
  bool MarkedForRemoval() const { return !life_->alive; }
  bool IsTemplate() const { return isTemplate_; }
  /// Kept across scene loads (KeepAcrossScenes was called on it or a parent).
  bool Kept() const;

  Transform transform;
  /// World position (z included), through the parents' transforms.
  Vec3 WorldPosition() const;
  /// Sets the local position so that the world position becomes `p`.
  void SetWorldPosition(Vec3 p);
  /// World rotation in degrees.
  float WorldRotation() const;
  /// World scale (x, y).
  Vec2 WorldScale() const;

  GameObject* Parent() const { return parent_; }
  const std::vector<GameObject*>& Children() const { return children_; }
  /// Re-parents; with keepWorldPosition false the local coordinates stay as they are.
  void SetParent(GameObject* parent, bool keepWorldPosition = false);
  /// The first child of that name (active or not), or null.
  GameObject* FindChild(std::string_view name) const;
  /// Visits this object and everything under it, depth first in child order, each object
  /// before its children; where `visit` returns false, that object's children are skipped.
  /// Children that `visit` adds or removes are seen as they are when the walk gets there.
  template <class Visit>
  void VisitTree(Visit&& visit) {
    if (!visit(*this)) return;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->VisitTree(visit);
  }
  template <class Visit>
  void VisitTree(Visit&& visit) const {
    if (!visit(*this)) return;
    for (size_t i = 0; i < children_.size(); ++i) std::as_const(*children_[i]).VisitTree(visit);
  }

  /// The first component of type T, or null.
  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// The component registered under `typeName`, or null.
  Component* GetByType(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  /// Adds a component (its lifecycle starts if the object is active and already created).
  Component& AddComponent(std::unique_ptr<Component> component, const std::string* typeName);

  /// A handle that reads empty once this object is gone.
  Ref<GameObject> AsRef() { return Ref<GameObject>(this, life_); }
  template <class T>
  Ref<T> RefTo(T* component) const {
    return Ref<T>(component, life_);
  }
  const std::shared_ptr<Liveness>& Life() const { return life_; }

  Engine& GetEngine() const { return *engine_; }

 private:
  friend class Engine;
  friend class SceneLoader;
  friend GameObject* CloneTree(Engine&, const GameObject&, GameObject*);
  /// Builders only: the last child of `parent`, no lifecycle (it has none yet).
  void AttachWhileBuilding(GameObject* parent) {
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
  }
  Engine* engine_;
  std::string name_;
  std::string tag_;
  bool active_ = true;
  bool isTemplate_ = false;
  bool kept_ = false;
  bool dropping_ = false;    // being freed
  bool sceneBuilt_ = false;  // lifecycle may run (false while a scene file is still being built)
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<Liveness> life_ = std::make_shared<Liveness>();
};

template <class Self>
Ref<Self> Component::RefTo(Self* self) const {
  return object_->RefTo(self);
}

}  // namespace tl
