#pragma once
// Ads: starts the advertising layer once the main menu starts. The game itself
// never asks for an advertisement.
#include "engine/core/component.h"

namespace tl {

class Ads : public Component {
 public:
  /// Initialises the advertising layer with a completion step that does nothing.
  void OnSceneStart() override;
};

}  // namespace tl
