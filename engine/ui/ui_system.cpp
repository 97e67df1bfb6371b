#include "engine/ui/ui_system.h"

namespace tl {

void UiSystem::RoutePointer(Engine&) {}
void UiSystem::DeliverEvents(Engine&) {}
void UiSystem::Reset() {}

}  // namespace tl
