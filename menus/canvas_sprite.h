#pragma once
// CanvasSprite: draws the sprite renderer of its object on the canvas. Scripts
// set a sprite renderer's picture and colour (the boots, the shirt sponsor,
// the captain's armband); the canvas draws images, so each frame the renderer's
// sprite and colour are copied into the image on the same object.
#include "engine/core/component.h"

namespace tl {

class CanvasSprite : public Component {
 public:
  /// Copies the picture at once, so the first frame already shows it.
  void OnSceneStart() override { Copy(); }
  /// Copies the renderer's sprite and colour into the image.
  void OnFrame() override { Copy(); }

 private:
  void Copy();
};

}  // namespace tl
