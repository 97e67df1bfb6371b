#include "engine/platform/display_loss_guard.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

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
struct Watched {
  std::atomic<Engine*> engine = nullptr;
  bool failed = false;
  int errorCode = 0, requestCode = 0;
  XErrorHandler previous = nullptr;
  XIOErrorHandler previousIo = nullptr;
  bool saved = false;  // the quit path ran (a second lost connection only ends)
};

Watched& TheWatch() {
  static Watched watch;
  return watch;
}

// A failed request: noted only (no Xlib call may be made here); the backend quits.
int OnRequestFailed(Display*, XErrorEvent* e) {
  Watched& w = TheWatch();
  if (!w.failed) {
    w.failed = true;
    w.errorCode = e->error_code;
    w.requestCode = e->request_code;
  }
  return 0;
}

// The connection is gone: save (once the engine is given), then end the process here, for
// Xlib's own ending (exit) would free the program's statics under threads still using them.
int OnConnectionLost(Display*) {
  Watched& w = TheWatch();
  // Once, even if the quit path meets the dead display again.
  if (Engine* engine = w.engine.exchange(nullptr)) {
    engine->log.Error("the connection to the display was lost; saving before the game ends");
    engine->NotifyQuit();
  } else if (!w.saved) {
    // The engine may still be booting on a thread of its own: its log is not ours to use.
    std::fputs("touchline: error: the connection to the display was lost while the window "
               "opened; the game ends (nothing was played, nothing to save)\n",
               stderr);
  }
  w.saved = true;
  std::fflush(nullptr);
  _exit(1);
}

}  // namespace

DisplayLossGuard::DisplayLossGuard() {
  Watched& w = TheWatch();
  w.engine = nullptr;
  w.failed = false;
  w.saved = false;
  w.errorCode = w.requestCode = 0;
  w.previous = nullptr;
  w.previousIo = XSetIOErrorHandler(OnConnectionLost);
}

void DisplayLossGuard::Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (display_ || !window || !SDL_GetWindowWMInfo(window, &info) ||
      info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
    return;
  display_ = info.info.x11.display;
  // After SDL's start, which sets a request handler of its own.
  TheWatch().previous = XSetErrorHandler(OnRequestFailed);
}

void DisplayLossGuard::SaveWith(Engine& engine) { TheWatch().engine = &engine; }

DisplayLossGuard::~DisplayLossGuard() {
  Watched& w = TheWatch();
  w.engine = nullptr;
  if (display_) XSetErrorHandler(w.previous);
  XSetIOErrorHandler(w.previousIo);
  w.failed = false;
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

DisplayLossGuard::DisplayLossGuard() = default;
DisplayLossGuard::~DisplayLossGuard() = default;
void DisplayLossGuard::Watch(SDL_Window*) {}
void DisplayLossGuard::SaveWith(Engine&) {}
bool DisplayLossGuard::RequestFailed() const { return false; }
std::string DisplayLossGuard::Failure() const { return {}; }
void DisplayLossGuard::Settle() {}

#endif

}  // namespace tl
