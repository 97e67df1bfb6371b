/*
 * Starts programs through Spawn and watches over them by pid. A pid above zero means a child that
 * has still to be reaped; whoever reaps it sets the pid to -1, so a later End, Stop or destructor
 * does nothing. The X server goes through the same Spawn and tells its display number over a pipe;
 * the window functions then connect to a display by name as ordinary X clients.
 */
#include "app/testing/spawned_game.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#ifdef TOUCHLINE_HAVE_X11
#include <X11/Xlib.h>  // last: its macros (None, Status …) would clash with our names
#endif

extern char** environ;

namespace tl::testing {

using Clock = std::chrono::steady_clock;

bool OnPath(const std::string& program) {
  std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string dir; std::getline(path, dir, ':');)
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::filesystem::path& output) {
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> all(env);
  for (char** e = environ; *e; ++e) all.emplace_back(*e);  // the first of a name wins
  // Pointers are taken only once `all` is complete: growing the vector can move its strings, and a
  // pointer taken earlier would dangle.
  for (auto& e : all) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // The actions run in the order added, so stderr copies the stdout that already points to the
  // file.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int Child::WaitFor(double seconds) {
  auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (pid > 0 && Clock::now() < until) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      // A reaped pid may be given to another process, so it is forgotten before End could kill it.
      pid = -1;
      // A child killed by SIGKILL (9) gives 128 + 9 = 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  End();
  return -1;
}

void Child::End() {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WaitUntil(const std::function<bool()>& done, double seconds) {
  auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Asked once more after the deadline, so a change during the last sleep counts and zero seconds
  // still asks once.
  return done();
}

XServer::XServer(const std::filesystem::path& log) {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x1000x24",
               "-nolisten", "tcp"},
              {}, log);
  // With the parent's write end closed, a server that dies early ends the pipe: poll wakes, read
  // gives 0 and `display` stays empty.
  close(fds[1]);
  pollfd p{fds[0], POLLIN, 0};
  char buf[32] = {};
  // The server writes its number and a newline, so "99\n" becomes ":99".
  if (pid > 0 && poll(&p, 1, 10000) == 1 && read(fds[0], buf, sizeof buf - 1) > 0)
    display = ":" + std::string(buf, strcspn(buf, "\n"));
  close(fds[0]);
}

void XServer::Stop() {
  if (pid > 0) {
    // SIGTERM, unlike SIGKILL, lets the server remove its lock file and socket.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  pid = -1;
}

#ifdef TOUCHLINE_HAVE_X11
// Searches depth first, the window itself before its children, for an exactly equal title.
unsigned long FindWindowNamed(Display* d, unsigned long w, const std::string& title) {
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name) {
    bool hit = title == name;
    XFree(name);
    if (hit) return w;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) found = FindWindowNamed(d, children[i], title);
  if (children) XFree(children);
  return found;
}

bool AskWindowToClose(const std::string& display, const std::string& title) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  const Window w = FindWindowNamed(d, DefaultRootWindow(d), title);
  if (w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    XSendEvent(d, w, False, NoEventMask, &e);
    XSync(d, False);
  }
  XCloseDisplay(d);
  return w != 0;
}
#else
bool AskWindowToClose(const std::string&, const std::string&) { return false; }
#endif

}  // namespace tl::testing
