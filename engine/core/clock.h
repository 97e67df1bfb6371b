#pragma once
// Game time. The time scale stops physics and timed sequences at 0 but not
// frames or the pointer; every scene load sets it back to 1.
#include <cstdint>

namespace tl {

struct Clock {
  double timeScale = 1;          ///< 1 normally; 0 stops physics and timed waits
  double deltaTime = 0;          ///< seconds of game time this frame (scaled)
  double unscaledDeltaTime = 0;  ///< seconds of real frame time this frame
  double gameTime = 0;           ///< seconds of game time since start (advanced at frame start)
  double realTime = 0;           ///< seconds of unscaled time since start
  uint64_t frame = 0;            ///< frames begun since start
};

}  // namespace tl
