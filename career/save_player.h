#pragma once
// SavePlayer: a scene script without behaviour (its start and frame steps are empty).
#include "engine/core/component.h"

namespace tl {

class SavePlayer : public Component {};

}  // namespace tl
