// The game's window on a private X server (Xvfb), run as the player runs it: whether the
// server goes away or another program destroys the window, the game saves before it ends;
// resized, hidden and shown again in a loop while the bot plays, it plays on and its
// career stays whole.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "app/testing/career_check.h"
#include "app/testing/spawned_game.h"
#include "career/save_file.h"
#include "engine/testing/harness.h"

#ifdef TOUCHLINE_HAVE_X11
#include <X11/Xlib.h>  // last: its macros (None, Status …) would clash with our names
#endif

namespace tl {
namespace {

#ifdef TOUCHLINE_HAVE_X11

using Clock = std::chrono::steady_clock;
using testing::Child;
using testing::OnPath;
using testing::Spawn;
using testing::WaitUntil;
using testing::XServer;

std::string Read(const std::filesystem::path& file) { return testing::ReadWhole(file); }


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
         Window w = testing::FindWindowNamed(d, DefaultRootWindow(d), "Touchline");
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

// The display goes away while the window opens (SDL's start, the GL driver's, the boot
// beside them): at seeded moments over the window's first moments, the game must end with
// status 1 and its one line, never with a signal or a sanitizer's report, and the save it
// found stays readable where it was. TOUCHLINE_DISPLAY_KILLS=N runs N moments (default 6).
TEST(DisplayLoss, TheDisplayGoingAwayWhileTheWindowOpensEndsTheGameCleanly) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  const char* asked = std::getenv("TOUCHLINE_DISPLAY_KILLS");
  const int kills = asked && std::atoi(asked) > 0 ? std::atoi(asked) : 6;
  auto dir = testing::MakeTempFolder("touchline-display-start");
  auto data = dir / "data";
  const std::vector<std::string> env{"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
                                     "ASAN_OPTIONS=detect_leaks=0"};
  // How long this build takes to show its main menu: the moments cover that time and the
  // first frames after it, and at least the first 150 ms.
  double shown = 0;
  {
    XServer x(dir / "xvfb.log");
    ASSERT_FALSE(x.display.empty()) << Read(dir / "xvfb.log");
    std::vector<std::string> e{"DISPLAY=" + x.display};
    e.insert(e.end(), env.begin(), env.end());
    const auto start = Clock::now();
    Child game{Spawn({TOUCHLINE_BINARY, "--data-dir", data.string()}, e, dir / "first.log")};
    ASSERT_GT(game.pid, 0);
    ASSERT_TRUE(WaitUntil(
        [&] { return Read(data / "touchline.log").find("Scene MainMenu loaded") != std::string::npos; },
        30))
        << Read(dir / "first.log");
    shown = std::chrono::duration<double>(Clock::now() - start).count();
    game.End();
  }
  const std::string save = Read(SaveFilePath(data));
  ASSERT_FALSE(save.empty());
  const double span = std::max(0.150, 1.3 * shown);
  std::mt19937_64 rng(29);
  std::uniform_real_distribution<double> moment(0, span);
  int lost = 0;  // moments the game saw the display go (the others found none at all)
  for (int i = 0; i < kills; ++i) {
    const double at = moment(rng);
    SCOPED_TRACE("display killed " + std::to_string(int(at * 1000)) + " ms after the start");
    XServer x(dir / "xvfb.log");
    ASSERT_FALSE(x.display.empty()) << Read(dir / "xvfb.log");
    std::vector<std::string> e{"DISPLAY=" + x.display};
    e.insert(e.end(), env.begin(), env.end());
    const auto out = dir / ("game" + std::to_string(i) + ".log");
    Child game{Spawn({TOUCHLINE_BINARY, "--data-dir", data.string()}, e, out)};
    ASSERT_GT(game.pid, 0);
    std::this_thread::sleep_until(Clock::now() + std::chrono::duration<double>(at));
    x.Stop();
    const int status = game.WaitFor(30);
    const std::string said = Read(out);
    EXPECT_EQ(status, 1) << said;
    for (const char* fault : {"Sanitizer", "corrupted", "double free", "Segmentation"})
      EXPECT_EQ(said.find(fault), std::string::npos) << said;
    if (said.find("display was lost") != std::string::npos) ++lost;
    EXPECT_TRUE(LoadRecordFromFile(data).record) << said;
    EXPECT_FALSE(std::filesystem::exists(SaveRejectPath(data))) << said;
  }
  RecordProperty("window_shown_ms", int(shown * 1000));
  RecordProperty("display_lost_seen", lost);
  std::filesystem::remove_all(dir);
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
  Window w = testing::FindWindowNamed(d, DefaultRootWindow(d), "Touchline");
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
