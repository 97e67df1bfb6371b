#pragma once
namespace tl {
class ComponentRegistry;
/// Registers the career record, the save manager and the save scripts.
void RegisterCareerComponents(ComponentRegistry& registry);
}  // namespace tl
