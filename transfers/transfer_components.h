#pragma once
namespace tl {
class ComponentRegistry;
/// Registers the transfer scene's scripts (the offer cards and the hints) with their
/// scene fields and the actions its buttons call.
void RegisterTransferComponents(ComponentRegistry& registry);
}  // namespace tl
