/*
 * Calls the save loader at creation while the tutorial setting is 0, ignoring what it returns.
 */
#include "career/load_the_player.h"

#include "career/save_system.h"
#include "career/settings_keys.h"
#include "engine/core/engine.h"

namespace tl {

void LoadThePlayer::OnCreate() {
  Engine& engine = GetEngine();
  if (engine.settings.Get(settings_keys::kTutorial) == 0) (void)SaveSystem::LoadPlayer(engine);
}

}  // namespace tl
