#pragma once
namespace tl {
class ComponentRegistry;
/// Registers the UI widgets with their scene fields (labels, images, buttons, fields,
/// dropdowns, localized texts, animation parameters).
void RegisterUiComponents(ComponentRegistry& registry);
}  // namespace tl
