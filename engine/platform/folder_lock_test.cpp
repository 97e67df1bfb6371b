// One game at a time on a data folder: the lock refuses a second holder, in this process
// or another, and a holder that is killed frees the folder.
#include "engine/platform/folder_lock.h"

#include <gtest/gtest.h>

#include <csignal>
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

}  // namespace
}  // namespace tl
