/*
 * Puts a real SDL window behind the harness's engine for one scope. The environment is set before
 * Open because SDL reads it when its subsystems start, and the engine's backend is switched only
 * once the window is open. The push functions just queue an event; it takes effect when the queue
 * is next read.
 */
#include "engine/testing/offscreen_window.h"

#include <cstdlib>

#include "engine/testing/harness.h"

namespace tl::testing {

OffscreenWindow::OffscreenWindow(Harness& h) : h_(h) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);  // asked for by name, so it counts as a display
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);  // SDL's own pixels: no GL driver is loaded
  SdlBackend::Options options;
  options.software = true;
  options.vsync = false;
  if (!window.Open(h.engine(), options, &error)) return;
  h.engine().backend = &window;
  id = SDL_GetWindowID(window.Window());
}

OffscreenWindow::~OffscreenWindow() {
  // This body runs before the member `window` is destroyed, so the engine stops pointing at it
  // first.
  h_.engine().backend = &h_.backend();
  unsetenv("SDL_VIDEODRIVER");
}

void PushWindowEvent(Uint32 windowId, Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId;
  e.window.event = event;
  SDL_PushEvent(&e);
}

void PushButton(Uint32 windowId, Uint32 type, Vec2 at) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = windowId;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = int(at.x);
  e.button.y = int(at.y);
  SDL_PushEvent(&e);
}

}  // namespace tl::testing
