#include "app/game_components.h"

#include "engine/engine.h"
#include "match/match_components.h"

namespace tl {

bool RegisterGame(Engine& engine, std::string*) {
  RegisterMatchComponents(engine.registry);
  return true;
}

}  // namespace tl
