// The game's window on a private X server (Xvfb), run as the player runs it: whether the
// server goes away or another program destroys the window, the game saves before it ends;
// resized, hidden and shown again in a loop while the bot plays, it plays on and its
// career stays whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/testing/career_check.h"
#include "career/save_file.h"
#include "engine/testing/harness.h"

#ifdef TOUCHLINE_HAVE_X11
#include <X11/Xlib.h>  // last: its macros (None, Status …) would clash with our names
#endif

extern char** environ;

namespace tl {
namespace {

#ifdef TOUCHLINE_HAVE_X11

using Clock = std::chrono::steady_clock;

bool OnPath(const std::string& program) {
  std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string dir; std::getline(path, dir, ':');)
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// Starts `args` with `env` before the test's own environment, its output into `output`. Open
// pipe ends are inherited as they are (none is closed on exec).
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::filesystem::path& output) {
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> all(env);
  for (char** e = environ; *e; ++e) all.emplace_back(*e);  // the first of a name wins
  for (auto& e : all) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// A started program, ended when the test is done with it.
struct Child {
  pid_t pid = -1;
  // Its exit status once it ends within `seconds` (128 + the signal if a signal ended it);
  // -1 if it does not, and then it is ended.
  int WaitFor(double seconds) {
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (pid > 0 && Clock::now() < until) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    End();
    return -1;
  }
  void End() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  ~Child() { End(); }
};

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WaitUntil(const std::function<bool()>& done, double seconds) {
  auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

// A private X server on a display number it picks itself.
struct XServer {
  pid_t pid = -1;
  std::string display;
  explicit XServer(const std::filesystem::path& log) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x1000x24",
                 "-nolisten", "tcp"},
                {}, log);
    close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    char buf[32] = {};
    if (pid > 0 && poll(&p, 1, 10000) == 1 && read(fds[0], buf, sizeof buf - 1) > 0)
      display = ":" + std::string(buf, strcspn(buf, "\n"));
    close(fds[0]);
  }
  void Stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    pid = -1;
  }
  ~XServer() { Stop(); }
};

Window FindWindow(Display* d, Window w, const char* title) {
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name) {
    bool hit = std::strcmp(name, title) == 0;
    XFree(name);
    if (hit) return w;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) found = FindWindow(d, children[i], title);
  if (children) XFree(children);
  return found;
}

TEST(DisplayLoss, TheGameSavesBeforeItEndsWhenItsDisplayGoesAway) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  struct Case {
    const char* what;
    std::function<void(XServer&)> lose;
    int status;  // the lost connection ends the process through Xlib, with 1
  };
  const Case cases[] = {
      {"the X server goes away", [](XServer& x) { x.Stop(); }, 1},
      {"another program destroys the window",
       [](XServer& x) {
         Display* d = XOpenDisplay(x.display.c_str());
         ASSERT_NE(d, nullptr);
         Window w = FindWindow(d, DefaultRootWindow(d), "Touchline");
         ASSERT_NE(w, 0u);
         XDestroyWindow(d, w);
         XSync(d, False);
         XCloseDisplay(d);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = testing::MakeTempFolder("touchline-display");
    XServer x(dir / "xvfb.log");
    ASSERT_FALSE(x.display.empty()) << Read(dir / "xvfb.log");
    auto data = dir / "data";
    // The system's GL and D-Bus libraries leave a few allocations behind in every windowed
    // run, which the sanitizer build would turn into a failing exit status; leaks are the
    // headless runs' to find.
    Child game{Spawn({TOUCHLINE_BINARY, "--data-dir", data.string()},
                     {"DISPLAY=" + x.display, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
                      "ASAN_OPTIONS=detect_leaks=0"},
                     dir / "game.log")};
    ASSERT_GT(game.pid, 0);
    ASSERT_TRUE(WaitUntil(
        [&] { return Read(data / "touchline.log").find("Scene MainMenu loaded") != std::string::npos; },
        20))
        << Read(dir / "game.log");
    // The first run wrote the default save; a quit save replaces it and keeps it as the backup.
    ASSERT_TRUE(std::filesystem::exists(SaveFilePath(data)));
    ASSERT_FALSE(std::filesystem::exists(SaveBackupPath(data)));
    c.lose(x);
    EXPECT_EQ(game.WaitFor(20), c.status) << Read(dir / "game.log");
    std::string said = Read(dir / "game.log");
    EXPECT_NE(said.find("saving before the game ends"), std::string::npos) << said;
    EXPECT_TRUE(std::filesystem::exists(SaveBackupPath(data))) << "no quit save";
    EXPECT_TRUE(LoadRecordFromFile(data).record) << said;
    x.Stop();
    std::filesystem::remove_all(dir);
  }
}

// On a display without a GPU (Xvfb: OpenGL there is Mesa's CPU rasterizer) the game draws with
// SDL's software renderer by itself and says why; the user's SDL variables still choose.
TEST(WindowOnX, WithoutAGpuTheSoftwareRendererDrawsUnlessTheUserSaysOtherwise) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  struct Case {
    std::vector<std::string> env;
    const char* renderer;  // as the log names it
  };
  const Case cases[] = {
      {{}, "renderer software: "},
      {{"SDL_RENDER_DRIVER=opengl"}, "renderer opengl: "},
      {{"SDL_FRAMEBUFFER_ACCELERATION=1"}, "renderer opengl: "},
  };
  auto dir = testing::MakeTempFolder("touchline-renderer");
  XServer x(dir / "xvfb.log");
  ASSERT_FALSE(x.display.empty()) << Read(dir / "xvfb.log");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env.empty() ? "no SDL variables" : c.env[0]);
    std::filesystem::remove(dir / "game.log");
    std::vector<std::string> env = c.env;
    for (std::string e : {"DISPLAY=" + x.display, std::string("SDL_AUDIODRIVER=dummy"),
                          std::string("SDL_VIDEODRIVER=x11"), std::string("ASAN_OPTIONS=detect_leaks=0")})
      env.push_back(e);
    Child game{Spawn({TOUCHLINE_BINARY, "--frames", "10", "--data-dir", (dir / "data").string()}, env,
                     dir / "game.log")};
    ASSERT_GT(game.pid, 0);
    EXPECT_EQ(game.WaitFor(60), 0) << Read(dir / "game.log");
    std::string said = Read(dir / "game.log");
    EXPECT_NE(said.find(c.renderer), std::string::npos) << said;
  }
  x.Stop();
  std::filesystem::remove_all(dir);
}

TEST(WindowOnX, TheBotPlaysOnWhileItsWindowIsResizedHiddenAndShownInALoop) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  auto dir = testing::MakeTempFolder("touchline-window");
  XServer x(dir / "xvfb.log");
  ASSERT_FALSE(x.display.empty()) << Read(dir / "xvfb.log");
  auto data = dir / "data";
  Child game{Spawn({TOUCHLINE_BINARY, "--autoplay", "--seed", "9", "--frames", "900", "--data-dir",
                    data.string()},
                   {"DISPLAY=" + x.display, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
                    "ASAN_OPTIONS=detect_leaks=0"},
                   dir / "game.log")};
  ASSERT_GT(game.pid, 0);
  ASSERT_TRUE(WaitUntil(
      [&] { return Read(data / "touchline.log").find("Scene MainMenu loaded") != std::string::npos; },
      20))
      << Read(dir / "game.log");
  Display* d = XOpenDisplay(x.display.c_str());
  ASSERT_NE(d, nullptr);
  // The window goes with the game when its frames are done, maybe between two requests.
  XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  Window w = FindWindow(d, DefaultRootWindow(d), "Touchline");
  ASSERT_NE(w, 0u);
  std::mt19937_64 rng(9);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int changes = 0;
  for (auto until = Clock::now() + std::chrono::seconds(60); Clock::now() < until; ++changes) {
    int status = 0;
    if (waitpid(game.pid, &status, WNOHANG) == game.pid) {
      game.pid = -1;
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(dir / "game.log");
      break;
    }
    if (pick(0, 5) == 0) {
      XUnmapWindow(d, w);
      XSync(d, False);
      std::this_thread::sleep_for(std::chrono::milliseconds(pick(10, 200)));
      XMapWindow(d, w);
    } else {
      // From a sliver to larger than the screen.
      XResizeWindow(d, w, unsigned(pick(0, 4) == 0 ? pick(1, 30) : pick(200, 1200)),
                    unsigned(pick(0, 4) == 0 ? pick(1, 30) : pick(200, 1400)));
    }
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(pick(10, 120)));
  }
  XCloseDisplay(d);
  XSetErrorHandler(before);
  if (game.pid > 0) {
    EXPECT_EQ(game.WaitFor(20), 0) << Read(dir / "game.log");
  }
  EXPECT_GT(changes, 20);
  // How far the bot got depends on the sizes its taps met (a window a few pixels wide has
  // no button a finger can find); the game itself must simply go on.
  RecordProperty("reached_a_match",
                 Read(data / "touchline.log").find("Scene MatchScene loaded") != std::string::npos);
  LoadResult saved = LoadRecordFromFile(data);
  ASSERT_TRUE(saved.record) << Read(dir / "game.log");
  for (const std::string& problem : testing::CareerProblems(*saved.record, testing::ConfiguredGameData()))
    ADD_FAILURE() << problem;
  EXPECT_FALSE(std::filesystem::exists(SaveRejectPath(data)));
  RecordProperty("window_changes", changes);
  x.Stop();
  std::filesystem::remove_all(dir);
}

#endif

}  // namespace
}  // namespace tl
