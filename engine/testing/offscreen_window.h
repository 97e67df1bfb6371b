#pragma once
// A real SDL window on SDL's offscreen video driver (no display needed: software pixels, no
// GL driver, no vsync, the dummy audio driver) as the backend of a harness's engine for as
// long as it lives, and events pushed through SDL's own queue to it.
#include <SDL.h>

#include <string>

#include "engine/base/math.h"
#include "engine/platform/sdl_backend.h"

namespace tl::testing {

class Harness;

class OffscreenWindow {
 public:
  /// Opens the window over what `h` shows; on failure `id` stays 0 and `error` says why.
  explicit OffscreenWindow(Harness& h);
  /// Gives the engine its headless backend back.
  ~OffscreenWindow();
  OffscreenWindow(const OffscreenWindow&) = delete;
  OffscreenWindow& operator=(const OffscreenWindow&) = delete;

  SdlBackend window;
  std::string error;
  Uint32 id = 0;  ///< the window's SDL id; 0 until it is open

 private:
  Harness& h_;
};

/// Pushes the window event `event` (SDL_WINDOWEVENT_*) for window `windowId`.
void PushWindowEvent(Uint32 windowId, Uint8 event);
/// Pushes a left-button press or release (`type`) at `at` screen pixels for window `windowId`.
void PushButton(Uint32 windowId, Uint32 type, Vec2 at);

}  // namespace tl::testing
