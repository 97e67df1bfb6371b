/*
 * Ties each career component class to the type name under which the registry knows it, and offers
 * two SLManager methods as named actions.
 */
#include "career/career_components.h"

#include "career/load_the_player.h"
#include "career/player.h"
#include "career/save_player.h"
#include "career/sl_manager.h"
#include "engine/core/component_registry.h"

namespace tl {

void RegisterCareerComponents(ComponentRegistry& r) {
  r.Register<Player>("Player");
  r.Register<SLManager>("SLManager")
      .Action("SavePlayer", &SLManager::SavePlayer)
      .Action("LoadPlayer", &SLManager::LoadPlayer);
  r.Register<LoadThePlayer>("LoadThePlayer");
  // This "SavePlayer" is a component type; the one above names an action.
  r.Register<SavePlayer>("SavePlayer");
}

}  // namespace tl
