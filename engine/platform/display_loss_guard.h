#pragma once
// DisplayLossGuard: the window's X display going away no longer ends the game before it
// could save. Xlib's own handlers end the process on the spot, both when the connection is
// lost (the X server went away, or a client killed ours) and when a request fails (a request
// on our window after another client destroyed it). While a guard watches:
//   - a lost connection runs the quit path (Engine::NotifyQuit: the game saves) from inside
//     Xlib's handler; Xlib then ends the process with status 1, as it must;
//   - a failed request is noted; the window backend sees it at the next frame and quits the
//     normal way, as when the window is closed.
// Only where the video driver is X11 and the build has Xlib (TOUCHLINE_HAVE_X11); elsewhere
// it watches nothing. Xlib's handlers take no context, so one guard watches at a time.
#include <string>

struct SDL_Window;

namespace tl {

class Engine;

class DisplayLossGuard {
 public:
  /// Watches for a lost connection to any X display from now on.
  DisplayLossGuard();
  /// Also watches the requests on the display of `window` (nothing when it is not an X
  /// display).
  void Watch(SDL_Window* window);
  /// From now on a lost connection runs `engine`'s quit path before the process ends (no
  /// other thread may use the engine from here on).
  void SaveWith(Engine& engine);
  /// Sees every failed request still on its way, then gives Xlib its handlers back.
  ~DisplayLossGuard();
  DisplayLossGuard(const DisplayLossGuard&) = delete;
  DisplayLossGuard& operator=(const DisplayLossGuard&) = delete;

  /// True once a request on the display failed (the window is most likely gone).
  bool RequestFailed() const;
  /// What failed, for the log (empty while nothing did).
  std::string Failure() const;
  /// Waits for the display to answer every request sent so far, so that failures still on
  /// their way reach this guard (before SDL gives the display back to Xlib's handlers).
  void Settle();

 private:
  void* display_ = nullptr;  // the X display (Display*), or null
};

}  // namespace tl
