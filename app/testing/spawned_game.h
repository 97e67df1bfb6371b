#pragma once
// The game's own program run as a player runs it, from tests: started with an environment
// of its own and its output in a file, waited for and ended; and a private X server
// (Xvfb) for its window.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tl::testing {

/// True when `program` is an executable on PATH.
bool OnPath(const std::string& program);

/// Starts `args` with `env` before the test's own environment, its stdout and stderr
/// appended to `output`. Open pipe ends are inherited as they are. -1 when it cannot start.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::filesystem::path& output);

/// A started program, ended (SIGKILL) when the test is done with it.
struct Child {
  pid_t pid = -1;
  /// Its exit status once it ends within `seconds` (128 + the signal if a signal ended
  /// it); -1 if it does not, and then it is ended.
  int WaitFor(double seconds);
  void End();
  ~Child() { End(); }
};

/// The whole of `file` (empty when it cannot be read).
std::string ReadWhole(const std::filesystem::path& file);

/// Polls `done` every 20 ms for up to `seconds`; its last answer.
bool WaitUntil(const std::function<bool()>& done, double seconds);

/// A private X server on a display number it picks itself; `display` stays empty when it
/// could not start (its own words are in `log`).
struct XServer {
  pid_t pid = -1;
  std::string display;
  explicit XServer(const std::filesystem::path& log);
  void Stop();
  ~XServer() { Stop(); }
};

}  // namespace tl::testing

namespace tl::testing {

/// Asks the top-level window titled `title` on X display `display` to close, as a window
/// manager's close button does (WM_DELETE_WINDOW); false when there is no such window or
/// no X support.
bool AskWindowToClose(const std::string& display, const std::string& title);

}  // namespace tl::testing

#ifdef TOUCHLINE_HAVE_X11
struct _XDisplay;  // Xlib's Display, without its macros here

namespace tl::testing {

/// The X window titled `title` at `window` or below it on `display` (0 when there is none).
unsigned long FindWindowNamed(_XDisplay* display, unsigned long window, const std::string& title);

}  // namespace tl::testing
#endif
