#include "engine/platform/display_loss_guard.h"

#include <SDL.h>

#include "engine/core/engine.h"

#ifdef TOUCHLINE_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace tl {

#ifdef TOUCHLINE_HAVE_X11
namespace {

// Xlib calls its handlers without a context: what they need is kept here, for the one guard
// that watches (set while it does).
struct Watch {
  Engine* engine = nullptr;
  bool failed = false;
  int errorCode = 0, requestCode = 0;
  XErrorHandler previous = nullptr;
  XIOErrorHandler previousIo = nullptr;
};

Watch& TheWatch() {
  static Watch watch;
  return watch;
}

// A failed request: noted only (no Xlib call may be made here); the backend quits.
int OnRequestFailed(Display*, XErrorEvent* e) {
  Watch& w = TheWatch();
  if (!w.failed) {
    w.failed = true;
    w.errorCode = e->error_code;
    w.requestCode = e->request_code;
  }
  return 0;
}

// The connection is gone: save now, for Xlib ends the process once this returns.
int OnConnectionLost(Display*) {
  Watch& w = TheWatch();
  if (Engine* engine = w.engine) {
    w.engine = nullptr;  // once, even if the quit path meets the dead display again
    engine->log.Error("the connection to the display was lost; saving before the game ends");
    engine->NotifyQuit();
  }
  return 0;
}

}  // namespace

DisplayLossGuard::DisplayLossGuard(Engine& engine, SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
      !info.info.x11.display)
    return;
  display_ = info.info.x11.display;
  Watch& w = TheWatch();
  w = Watch{};
  w.engine = &engine;
  w.previous = XSetErrorHandler(OnRequestFailed);
  w.previousIo = XSetIOErrorHandler(OnConnectionLost);
}

DisplayLossGuard::~DisplayLossGuard() {
  if (!display_) return;
  Watch& w = TheWatch();
  XSetErrorHandler(w.previous);
  XSetIOErrorHandler(w.previousIo);
  w = Watch{};
}

bool DisplayLossGuard::RequestFailed() const { return display_ && TheWatch().failed; }

std::string DisplayLossGuard::Failure() const {
  if (!RequestFailed()) return {};
  char text[128] = {};
  XGetErrorText(static_cast<Display*>(display_), TheWatch().errorCode, text, sizeof text);
  return std::string(text) + " on request " + std::to_string(TheWatch().requestCode);
}

void DisplayLossGuard::Settle() {
  if (display_) XSync(static_cast<Display*>(display_), False);
}

#else

DisplayLossGuard::DisplayLossGuard(Engine&, SDL_Window*) {}
DisplayLossGuard::~DisplayLossGuard() = default;
bool DisplayLossGuard::RequestFailed() const { return false; }
std::string DisplayLossGuard::Failure() const { return {}; }
void DisplayLossGuard::Settle() {}

#endif

}  // namespace tl
