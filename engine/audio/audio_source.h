#pragma once
// AudioSource: plays its clip ("kick", "goal", "wall", "click": sounds the
// game synthesises at start). Silent while all audio is paused. A source is one
// voice: playing it again while it sounds starts its sound over.
#include <string>

#include "engine/core/component.h"

namespace tl {

class AudioSource : public Component {
 public:
  /// Starts the clip from its beginning (nothing is heard while audio is paused or there is
  /// no device).
  void Play();

  std::string clip;
  float volume = 1;  ///< 0–1
  int plays = 0;     ///< Play() calls so far
  int audible = 0;   ///< of those, how many were not muted by the pause
};

}  // namespace tl
