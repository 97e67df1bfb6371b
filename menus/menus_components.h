#pragma once
namespace tl {
class ComponentRegistry;
/// Registers the menus' scripts (main menu, new game, options, credits, the hub's panels,
/// season end and season history) with their scene fields.
void RegisterMenusComponents(ComponentRegistry& registry);
}  // namespace tl
