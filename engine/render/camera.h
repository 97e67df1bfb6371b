#pragma once
// Camera: the orthographic world camera. It looks at its object's position and
// shows `orthographicSize` world units from the centre to the top edge of the canvas.
#include "engine/core/component.h"
#include "engine/base/math.h"
#include "engine/render/look.h"
#include "engine/render/screen.h"

namespace tl {

class Camera : public Component {
 public:
  float orthographicSize = 5;  ///< world units from centre to top
  Color background = look::kBackground;

  /// World units per canvas unit.
  float WorldPerCanvas() const { return orthographicSize * 2 / Screen::kCanvasHeight; }
  /// A screen point (pixels) in world coordinates.
  Vec2 ScreenToWorld(const Screen& screen, Vec2 pixels) const;
  /// A world point in screen pixels.
  Vec2 WorldToScreen(const Screen& screen, Vec2 world) const;
  /// The first active camera, or null.
  static Camera* Main(Engine& engine);
};

}  // namespace tl
