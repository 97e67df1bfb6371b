#pragma once
// transfers/: the club side of a career. Besides the transfer scene's offer
// cards, the hub's club banner (TeamDisplay), its kit labels (PlayerNameKit)
// and the boot deal (CCleats) live here, with the kit pictures they show.
namespace tl {
class ComponentRegistry;
/// Registers the club banner, the kit labels and the boot deal with their scene fields.
void RegisterClubComponents(ComponentRegistry& registry);
}  // namespace tl
