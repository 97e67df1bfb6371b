/*
 * Implements a scene tree node whose world transform, visibility and kept state are worked out on
 * demand by walking up the parent links, so nothing cached can go stale. SetActive and SetParent
 * compare visibility before and after their change and report a difference to the engine, which
 * runs the lifecycle steps. Templates, objects still being built and objects marked for removal
 * report nothing.
 */
#include "engine/core/game_object.h"

#include <cmath>

#include "engine/core/engine.h"

namespace tl {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() {
  // Refs share this record and can outlive the object, so it is how they learn that the object is
  // gone.
  life_->alive = false;
  life_->freed = true;
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

// Only the root's flag counts; one set on a child has no effect while it has a parent.
bool GameObject::Kept() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->kept_;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  // Under an inactive ancestor both readings are false, so flipping the flag announces nothing.
  bool before = ActiveInHierarchy();
  active_ = active;
  bool after = ActiveInHierarchy();
  if (before != after && sceneBuilt_ && !isTemplate_ && !MarkedForRemoval())
    engine_->ActivationChanged(*this, after);
}

Vec3 GameObject::WorldPosition() const {
  if (!parent_) return transform.position;
  Vec3 p = parent_->WorldPosition();
  Vec2 ps = parent_->WorldScale();
  // Scale, then rotate, then offset: with an unrotated parent at x 10 and scale 2, local x 1 gives
  // 12.
  Vec2 local = Rotated({transform.position.x * ps.x, transform.position.y * ps.y},
                      parent_->WorldRotation());
  return {p.x + local.x, p.y + local.y, p.z + transform.position.z};
}

void GameObject::SetWorldPosition(Vec3 p) {
  if (!parent_) {
    transform.position = p;
    return;
  }
  Vec3 pp = parent_->WorldPosition();
  Vec2 ps = parent_->WorldScale();
  // Undoes WorldPosition's steps in reverse, so world x 12 gives (12 - 10) / 2 = 1. An axis with
  // zero scale can't be inverted and gets 0.
  Vec2 d = Rotated({p.x - pp.x, p.y - pp.y}, -parent_->WorldRotation());
  transform.position = {ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0, p.z - pp.z};
}

float GameObject::WorldRotation() const {
  return parent_ ? parent_->WorldRotation() + transform.rotation : transform.rotation;
}

Vec2 GameObject::WorldScale() const {
  Vec2 s{transform.scale.x, transform.scale.y};
  if (!parent_) return s;
  Vec2 p = parent_->WorldScale();
  return {s.x * p.x, s.y * p.y};
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_ || parent == this) return;
  // Must be read before relinking, while the old parent still defines it.
  Vec3 world = WorldPosition();
  bool before = ActiveInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPosition) SetWorldPosition(world);
  // Under an object marked for removal it goes with it: never found, never run again.
  if (parent_ && parent_->MarkedForRemoval() && !MarkedForRemoval() && !isTemplate_)
    engine_->Destroy(this);
  bool after = ActiveInHierarchy();
  if (before != after && sceneBuilt_ && !isTemplate_ && !MarkedForRemoval())
    engine_->ActivationChanged(*this, after);
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (auto* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

Component* GameObject::GetByType(std::string_view typeName) const {
  for (auto& c : components_)
    if (c->typeName_ && *c->typeName_ == typeName) return c.get();
  return nullptr;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component,
                                    const std::string* typeName) {
  component->object_ = this;
  component->typeName_ = typeName;
  components_.push_back(std::move(component));
  // Refers to the component itself, not the vector slot, so it stays valid if OnCreate adds more
  // components and the vector reallocates.
  Component& c = *components_.back();
  if (sceneBuilt_ && !isTemplate_ && !MarkedForRemoval() && ActiveInHierarchy()) {
    // Joining a live object: its lifecycle starts now.
    c.created_ = true;
    c.OnCreate();
    c.isEnabled_ = true;
    c.OnEnable();
    engine_->QueueStartOf(c);
  }
  return c;
}

}  // namespace tl
