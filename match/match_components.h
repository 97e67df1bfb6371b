#pragma once
namespace tl {
class ComponentRegistry;
/// Registers the match's scene scripts with their scene fields.
void RegisterMatchComponents(ComponentRegistry& registry);
}  // namespace tl
