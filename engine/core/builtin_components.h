#pragma once
namespace tl {
class ComponentRegistry;
/// Registers the engine's own component types (labels, images, sprites, camera …).
void RegisterEngineComponents(ComponentRegistry& registry);
}  // namespace tl
