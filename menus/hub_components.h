#pragma once
namespace tl {
class ComponentRegistry;
/// Registers the hub's scripts (panels, season end, season history) with their scene fields.
void RegisterHubComponents(ComponentRegistry& registry);
}  // namespace tl
