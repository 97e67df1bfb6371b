#pragma once
namespace tl {
class ComponentRegistry;
/// Registers the physics components with their scene fields and checks (bodies, colliders,
/// the pointer drag).
void RegisterPhysicsComponents(ComponentRegistry& registry);
}  // namespace tl
