#pragma once
namespace tl {
class ComponentRegistry;
/// Registers the competitions' scene scripts (the league table) with their scene fields.
void RegisterCompetitionsComponents(ComponentRegistry& registry);
}  // namespace tl
