#pragma once
namespace tl {
class ComponentRegistry;
/// Registers the hub's two cup screens (the European cup and the world cup) with their
/// scene fields and button operations.
void RegisterCupComponents(ComponentRegistry& registry);
}  // namespace tl
