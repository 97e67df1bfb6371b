// Two games on one data folder: the second says so and refuses the folder (on the command
// line with status 1, in the window with a screen whose one way on is to quit) and writes
// nothing there; a game that is killed frees the folder; reading a save needs no lock. A
// folder on a full disk is refused the same way, with a window that says so.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/harness.h"
#include "career/save_file.h"
#include "engine/platform/folder_lock.h"
#include "engine/testing/run_command.h"

extern char** environ;

namespace tl {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WaitUntil(const std::function<bool()>& done, double seconds) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

// A game started in the background, its output into a file; killed when the test is done.
struct Game {
  pid_t pid = -1;
  Game(const std::vector<std::string>& args, const std::vector<std::string>& env,
       const fs::path& output) {
    std::vector<std::string> all{TOUCHLINE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (auto& a : all) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment(env);
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);  // the first of a name wins
    for (auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  // Its exit status once it ends within `seconds`; -1 if it does not (it is killed then).
  int WaitFor(double seconds) {
    int status = 0;
    const bool ended = WaitUntil([&] { return pid > 0 && waitpid(pid, &status, WNOHANG) == pid; }, seconds);
    if (!ended) {
      Kill();
      return -1;
    }
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  void Kill() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  ~Game() { Kill(); }
};

using RunResult = testing::CommandOutcome;

RunResult Touchline(const std::string& args) {
  return testing::RunCommand(std::string(TOUCHLINE_BINARY) + " " + args);
}

class FolderInUseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing::MakeTempFolder("touchline-two-games");
    data = dir / "data";
    fs::create_directories(data);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Starts a headless game that stays at the main menu, and waits until it holds the folder.
  std::unique_ptr<Game> Holder() {
    auto game = std::make_unique<Game>(
        std::vector<std::string>{"--headless", "--data-dir", data.string(), "--frames", "1000000000"},
        std::vector<std::string>{}, dir / "first.log");
    const std::string id = std::to_string(game->pid) + "\n";
    EXPECT_TRUE(WaitUntil([&] { return Read(FolderLock::PathFor(data)) == id && fs::exists(SaveFilePath(data)); }, 20))
        << Read(dir / "first.log");
    return game;
  }

  fs::path dir, data;
};

TEST_F(FolderInUseTest, ASecondGameOnTheFolderIsRefusedAndAKilledFirstFreesIt) {
  auto first = Holder();
  ASSERT_GT(first->pid, 0);
  const std::string save = Read(SaveFilePath(data));

  const RunResult second = Touchline("--headless --frames 5 --data-dir " + data.string());
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.output, "touchline: the data folder " + data.string() +
                               " is in use by another Touchline (process " +
                               std::to_string(first->pid) +
                               "); close that game first, or give this one another --data-dir\n");
  // The bot is refused the same way, before it plays anything.
  EXPECT_EQ(Touchline("--headless --autoplay --seasons 1 --data-dir " + data.string()).status, 1);
  EXPECT_EQ(Read(SaveFilePath(data)), save) << "a refused game wrote the career";
  EXPECT_FALSE(fs::exists(SaveBackupPath(data)));

  // Reading a save takes no lock.
  const RunResult dump = Touchline("--dump-save " + SaveFilePath(data).string());
  EXPECT_EQ(dump.status, 0) << dump.output;
  EXPECT_NE(dump.output.find("pAge=17"), std::string::npos) << dump.output;

  first->Kill();  // SIGKILL: it cannot let go itself
  const RunResult after = Touchline("--headless --frames 5 --data-dir " + data.string());
  EXPECT_EQ(after.status, 0) << after.output;
}

// A private X server on a display number it picks itself; stopped with the test.
struct XServer {
  pid_t pid = -1;
  std::string display;
  explicit XServer(const fs::path& log) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-screen", "0", "800x1000x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT, 0644);
    if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    char buf[32] = {};
    if (pid > 0 && read(fds[0], buf, sizeof buf - 1) > 0) display.assign(1, ':').append(buf, strcspn(buf, "\n"));
    close(fds[0]);
  }
  ~XServer() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
};

TEST_F(FolderInUseTest, TheWindowOfASecondGameSaysSoAndItsQuitButtonEndsIt) {
  if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/xdotool", X_OK) != 0)
    GTEST_SKIP() << "needs Xvfb and xdotool (Debian packages xvfb, xdotool)";
  auto first = Holder();
  ASSERT_GT(first->pid, 0);
  XServer x(dir / "xvfb.log");
  ASSERT_FALSE(x.display.empty()) << Read(dir / "xvfb.log");
  // The system's GL libraries keep a few allocations in every windowed run; leaks are the
  // headless runs' to find.
  Game second({"--data-dir", data.string()},
              {"DISPLAY=" + x.display, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
               "ASAN_OPTIONS=detect_leaks=0"},
              dir / "second.log");
  ASSERT_GT(second.pid, 0);
  ASSERT_TRUE(WaitUntil([&] { return Read(dir / "second.log").find("is in use by another Touchline") != std::string::npos; }, 60))
      << Read(dir / "second.log");
  // Its window comes up, showing the message screen (slowly, under the sanitizers with every
  // other test running beside it).
  const std::string window = "DISPLAY=" + x.display + " timeout 60 xdotool search --sync --name '^Touchline$'";
  ASSERT_EQ(std::system((window + " >/dev/null 2>&1").c_str()), 0)
      << "no window; the game said:\n" << Read(dir / "second.log");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(waitpid(second.pid, nullptr, WNOHANG), 0) << "it did not wait for the player";
  // The quit button, the screen's one way on: at canvas (0, -640), in the 540 x 960 window.
  const std::string click = window + " mousemove --window %1 270 800"
                            " sleep 0.2 mousedown 1 sleep 0.2 mouseup 1 >/dev/null 2>&1";
  EXPECT_EQ(std::system(click.c_str()), 0);
  EXPECT_EQ(second.WaitFor(60), 1) << Read(dir / "second.log");
  EXPECT_FALSE(fs::exists(data / "touchline.log")) << "the refused game wrote the other's log";
}

// A real full disk (a small tmpfs, filled): the window opens and says so, with a quit
// button, instead of ending with a line nobody sees; nothing is written there.
TEST_F(FolderInUseTest, TheWindowOfAGameOnAFullDiskSaysSoAndItsQuitButtonEndsIt) {
  if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/xdotool", X_OK) != 0)
    GTEST_SKIP() << "needs Xvfb and xdotool (Debian packages xvfb, xdotool)";
  const fs::path disk = dir / "disk";
  fs::create_directories(disk);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k,mode=0755") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here (needs root or CAP_SYS_ADMIN)";
  struct Unmount {
    fs::path at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  const fs::path full = disk / "data";
  fs::create_directories(full);
  {
    std::ofstream filler(disk / "filler", std::ios::binary);
    const std::string block(64 * 1024, '\0');
    while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
    }
  }
  XServer x(dir / "xvfb.log");
  ASSERT_FALSE(x.display.empty()) << Read(dir / "xvfb.log");
  Game game({"--data-dir", full.string()},
            {"DISPLAY=" + x.display, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
             "ASAN_OPTIONS=detect_leaks=0"},
            dir / "game.log");
  ASSERT_GT(game.pid, 0);
  const std::string window = "DISPLAY=" + x.display + " timeout 60 xdotool search --sync --name '^Touchline$'";
  ASSERT_EQ(std::system((window + " >/dev/null 2>&1").c_str()), 0)
      << "no window; the game said:\n" << Read(dir / "game.log");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(waitpid(game.pid, nullptr, WNOHANG), 0) << "it did not wait for the player";
  EXPECT_NE(Read(dir / "game.log").find("No space left on device"), std::string::npos) << Read(dir / "game.log");
  // The quit button, the screen's one way on: at canvas (0, -640), in the 540 x 960 window.
  const std::string click = window + " mousemove --window %1 270 800"
                            " sleep 0.2 mousedown 1 sleep 0.2 mouseup 1 >/dev/null 2>&1";
  EXPECT_EQ(std::system(click.c_str()), 0);
  EXPECT_EQ(game.WaitFor(60), 1) << Read(dir / "game.log");
  EXPECT_TRUE(fs::is_empty(full)) << "the game wrote on the full disk";
}

}  // namespace
}  // namespace tl
