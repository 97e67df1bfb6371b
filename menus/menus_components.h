#pragma once
namespace tl {
class ComponentRegistry;
/// Registers the scripts of the main menu, the new-game screen and the options with their
/// scene fields and button actions.
void RegisterMenusComponents(ComponentRegistry& registry);
}  // namespace tl
