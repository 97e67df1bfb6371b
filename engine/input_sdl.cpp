/*
 * Takes no SDL event as pointer input: each is answered with false.
 */
#include "engine/input.h"

namespace tl {

bool Input::HandleEvent(const SDL_Event&) { return false; }

}  // namespace tl
