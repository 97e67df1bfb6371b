/*
 * Hands the scene name from a button straight to the engine's loader.
 */
#include "menus/scene_agent.h"

#include "engine/core/engine.h"

namespace tl {

void SceneAgent::SceneByName(const std::string& sceneName) { GetEngine().LoadScene(sceneName); }

}  // namespace tl
