#pragma once
// NetRipple: the look of the net while the ball is in it. It changes nothing in
// how a match is played.
#include "engine/base/math.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

/// On the net: while its animation flag "onGoal" is on, the net's grid sways.
class NetRipple : public Component {
 public:
  Ref<GameObject> grid;     ///< the drawing of the net; set in the scene
  float amplitude = 0.07f;  ///< largest stretch, a fraction of the net's size
  float frequency = 3.2f;   ///< ripples per second of game time

  /// Remembers where the grid rests.
  void OnSceneStart() override;
  /// Sways the grid while "onGoal" is on, and puts it back at rest when it goes off.
  void OnFrame() override;

 private:
  Vec3 restPosition_;
  Vec3 restScale_{1, 1, 1};
};

}  // namespace tl
