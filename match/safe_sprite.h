#pragma once
// SafeSprite: with the colour-safe look chosen ("SafeColours" 1), the sprite on
// this object is drawn as `safe` instead (the opponents: dark, with a light
// cross, so that they are told from the mate and the grass by lightness and
// by their mark, not by their red alone). With the usual look nothing changes.
#include "engine/core/component.h"

namespace tl {

struct Sprite;

class SafeSprite : public Component {
 public:
  /// Swaps the renderer's sprite when the colour-safe look is chosen.
  void OnCreate() override;

  const Sprite* safe = nullptr;  ///< the colour-safe picture; set in the scene
};

}  // namespace tl
