// One game at a time on a data folder: the lock refuses a second holder, in this process
// or another, and a holder that is killed frees the folder.
#include "engine/platform/folder_lock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/testing/harness.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing::MakeTempFolder("touchline-lock"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(FolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  FolderLock first, second;
  pid_t holder = 0;
  std::string error;
  ASSERT_EQ(first.Acquire(dir, &holder, &error), FolderLock::Outcome::kHeld) << error;
  EXPECT_EQ(second.Acquire(dir, &holder, &error), FolderLock::Outcome::kBusy);
  EXPECT_EQ(holder, ::getpid()) << "the holder is not named";
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_EQ(second.Acquire(dir, &holder, &error), FolderLock::Outcome::kHeld) << error;
  // Another folder is another lock.
  const fs::path other = dir / "other";
  fs::create_directory(other);
  EXPECT_EQ(first.Acquire(other, &holder, &error), FolderLock::Outcome::kHeld) << error;
}

// A child process takes the lock and waits; returns its id once it holds the lock.
pid_t HolderProcess(const fs::path& dir) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    FolderLock lock;
    const char held = lock.Acquire(dir, nullptr, nullptr) == FolderLock::Outcome::kHeld ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char held = 'n';
  const bool told = ::read(ready[0], &held, 1) == 1;
  ::close(ready[0]);
  if (!told || held != 'y') {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return -1;
  }
  return child;
}

TEST_F(FolderLockTest, AnotherProcessIsRefusedAndAKilledHolderFreesTheFolder) {
  const pid_t child = HolderProcess(dir);
  ASSERT_GT(child, 0) << "the child could not take the lock";
  FolderLock lock;
  pid_t holder = 0;
  std::string error;
  EXPECT_EQ(lock.Acquire(dir, &holder, &error), FolderLock::Outcome::kBusy);
  EXPECT_EQ(holder, child);
  ::kill(child, SIGKILL);  // no chance to let go itself
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(lock.Acquire(dir, &holder, &error), FolderLock::Outcome::kHeld) << error;
}

TEST_F(FolderLockTest, AFolderWithoutALockFileIsAnErrorNotABusyFolder) {
  FolderLock lock;
  std::string error;
  EXPECT_EQ(lock.Acquire(dir / "missing", nullptr, &error), FolderLock::Outcome::kError);
  EXPECT_NE(error.find("touchline.lock"), std::string::npos) << error;
}

TEST_F(FolderLockTest, ALockFileThatIsNoFileRefusesTheFolderWithoutWaiting) {
  // Each leaves no lock to take: the game must not start on the folder (a second game
  // could), nor wait (a pipe opened to read waits for a writer).
  const fs::path lock = FolderLock::PathFor(dir);
  const struct {
    const char* what;
    std::function<void()> make;
    const char* said;
  } cases[] = {
      {"a folder", [&] { fs::create_directories(lock / "inside"); }, "it is a folder"},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, "it is a pipe"},
      {"a link to a file", [&] {
         std::ofstream(dir / "elsewhere") << "1";
         fs::create_symlink(dir / "elsewhere", lock);
       }, "it is a symbolic link"},
      {"a dangling link", [&] { fs::create_symlink(dir / "nothing", lock); }, "it is a symbolic link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(lock);
    c.make();
    FolderLock taken;
    std::string error;
    EXPECT_EQ(taken.Acquire(dir, nullptr, &error), FolderLock::Outcome::kError);
    EXPECT_FALSE(taken.Held());
    EXPECT_NE(error.find(lock.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
    EXPECT_NE(error.find("remove it"), std::string::npos) << "says not what to do: " << error;
    EXPECT_FALSE(fs::exists(dir / "nothing")) << "the link was followed";
  }
}

}  // namespace
}  // namespace tl
