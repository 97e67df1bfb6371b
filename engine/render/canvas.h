#pragma once
// Canvas: the root of the UI; everything under it is laid out in canvas units
// (1080 × 1920, origin at the centre) and drawn after the world, in hierarchy order.
#include "engine/core/component.h"

namespace tl {

class Canvas : public Component {};

}  // namespace tl
