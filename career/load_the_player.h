#pragma once
// LoadThePlayer: placed in the first scene. While a new career is being set up
// it reads the save file once on creation, which writes the default save file
// when there is none, so every later reader finds one.
#include "engine/core/component.h"

namespace tl {

class LoadThePlayer : public Component {
 public:
  /// With "Tutorial" 0: reads the save file and drops the result.
  void OnCreate() override;
};

}  // namespace tl
