#pragma once
// KitColour: the mate's shirt colour. It changes nothing in how a match is
// played.
#include "engine/core/component.h"

namespace tl {

/// On the mate: tints its sprite in the club's colour, or the national side's first
/// colour while there is no club yet (the tutorial match).
class KitColour : public Component {
 public:
  /// Tints the sprite on the same object.
  void OnCreate() override;
};

}  // namespace tl
