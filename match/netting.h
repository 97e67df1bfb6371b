#pragma once
// Netting: the goal net. Its animation flag "onGoal" (which ripples the net) is
// on from the ball's entry until any object leaves the net.
#include "engine/core/component.h"

namespace tl {

class Netting : public Component {
 public:
  /// The ball entered: the net ripples.
  void OnSensorEnter(Collider& other) override;
  /// Anything left: the net is still.
  void OnSensorExit(Collider& other) override;
};

}  // namespace tl
