#include "app/game_components.h"

#include "engine/engine.h"

namespace tl {

bool RegisterGame(Engine&, std::string*) { return true; }

}  // namespace tl
