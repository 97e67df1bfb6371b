#pragma once
namespace tl {
class ComponentRegistry;
/// Registers the drawing components with their scene fields (sprites, the camera, the canvas).
void RegisterRenderComponents(ComponentRegistry& registry);
}  // namespace tl
