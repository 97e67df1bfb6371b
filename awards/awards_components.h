#pragma once
namespace tl {
class ComponentRegistry;
/// Registers the awards' scene scripts (trophy room, news, fan posts) with their scene fields.
void RegisterAwardsComponents(ComponentRegistry& registry);
}  // namespace tl
