#pragma once
namespace tl {
class ComponentRegistry;
/// Registers the transfer scene's scripts (the offer cards and the hints) and the hub's
/// club banner, kit labels and boot deal, with their scene fields and the actions their
/// buttons call.
void RegisterTransferComponents(ComponentRegistry& registry);
}  // namespace tl
