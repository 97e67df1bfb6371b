#pragma once
namespace tl {
class ComponentRegistry;
/// Registers the golden-ball ranking and the hub's next-match button with their scene fields.
void RegisterGoldenBallComponents(ComponentRegistry& registry);
}  // namespace tl
