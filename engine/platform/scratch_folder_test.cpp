// Scratch folders: made in the first place that takes one, passed on from places that refuse
// (a file, a missing folder, a read-only RAM disk), and gone with their object.
#include "engine/platform/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/testing/harness.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

TEST(ScratchFolder, IsMadeInTheFirstPlaceThatTakesOne) {
  // Holds the bases under test. MakeScratchFolder returns a plain path that nobody removes, so the
  // folders made below go when this object does.
  ScratchFolder places("touchline-places", ScratchPlace::kTemporary);
  const fs::path good = places.Path() / "good", other = places.Path() / "other";
  const fs::path file = places.Path() / "a-file", missing = places.Path() / "missing";
  fs::create_directory(good);
  fs::create_directory(other);
  std::ofstream(file) << "x";
  struct Case {
    const char* what;
    std::vector<fs::path> bases;
    fs::path expected;  // the folder it lands in
  };
  // A file or a missing folder as base fails with an error other than "file exists", which sends
  // the search to the next base at once.
  const Case cases[] = {
      {"the first of two that both take one", {good, other}, good},
      {"a file in the first place", {file, good}, good},
      {"a missing folder in the first place", {missing, other}, other},
      {"two refusals before one that takes it", {missing, file, other}, other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path made = MakeScratchFolder("touchline-case", c.bases);
    // The parent tells which base was chosen.
    EXPECT_EQ(made.parent_path(), c.expected);
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_TRUE(fs::is_empty(made));
    EXPECT_EQ(made.filename().string().rfind("touchline-case-", 0), 0u) << made;
    // Another one beside it gets another name.
    fs::path again = MakeScratchFolder("touchline-case", c.bases);
    // Both names share the prefix and the process id; only the random number sets them apart.
    EXPECT_NE(again, made);
  }
  // Only the last level of a path is created, so a missing base stays missing.
  EXPECT_FALSE(fs::exists(missing)) << "a place that refused was made";
}

TEST(ScratchFolder, WhereNoPlaceTakesOneTheErrorNamesEach) {
  ScratchFolder places("touchline-places", ScratchPlace::kTemporary);
  const fs::path file = places.Path() / "a-file", missing = places.Path() / "missing";
  std::ofstream(file) << "x";
  try {
    MakeScratchFolder("touchline-case", {file, missing});
    FAIL() << "a scratch folder was made where none can be";
  } catch (const std::runtime_error& e) {
    const std::string said = e.what();
    EXPECT_NE(said.find(file.string()), std::string::npos) << said;
    EXPECT_NE(said.find(missing.string()), std::string::npos) << said;
  }
}

TEST(ScratchFolder, GoesWithItsObjectAndEmptiesOnRequest) {
  fs::path kept;
  {
    ScratchFolder folder("touchline-gone", ScratchPlace::kMemory);
    kept = folder.Path();
    fs::create_directories(kept / "a" / "b");
    std::ofstream(kept / "a" / "b" / "save") << "bytes";
    std::ofstream(kept / "settings") << "{}";
    folder.Empty();
    EXPECT_TRUE(fs::is_directory(kept));
    EXPECT_TRUE(fs::is_empty(kept));
    // The emptied folder still takes files, and the destructor gets something to remove.
    std::ofstream(kept / "settings") << "{}";
  }
  EXPECT_FALSE(fs::exists(kept));
}

// The RAM disk read-only, as on some machines: made read-only for a child process alone, in
// a mount namespace of its own (needs root or CAP_SYS_ADMIN; skipped where it cannot be).
TEST(ScratchFolder, InMemoryFallsBackToTheTemporaryFolderWhenTheRamDiskIsReadOnly) {
  if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm on this machine";
  // The child reports through this pipe, since a failed expectation in a forked process would not
  // reach the parent's test run.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // Order matters: the namespace comes first, then private propagation, so that the read-only
  // remount of /dev/shm stays with the child.
  if (child == 0) {
    close(fds[0]);
    // 3: no private mount can be made here.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("/dev/shm", "/dev/shm", nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, "/dev/shm", nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      _exit(3);
    std::string answer;
    try {
      ScratchFolder folder("touchline-read-only", ScratchPlace::kMemory);
      std::ofstream(folder.Path() / "save") << "bytes";
      // The answer is the folder's path, then a second line only if all 5 bytes of "bytes" were
      // written. The folder is removed as the try block ends, before the answer is sent.
      answer = folder.Path().string() + (fs::file_size(folder.Path() / "save") == 5 ? "\nwritten" : "");
    } catch (const std::exception& e) {
      answer = std::string("error: ") + e.what();
    }
    if (write(fds[1], answer.data(), answer.size()) != ssize_t(answer.size())) _exit(4);
    // _exit skips the exit handlers and buffered output inherited from the parent.
    _exit(0);
  }
  // The read loop ends only when every write end is closed, the parent's own included.
  close(fds[1]);
  std::string answer;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) answer.append(buf, size_t(n));
  close(fds[0]);
  int status = 0;
  // Waits after reading, so a child blocked on a full pipe cannot stall both.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot make /dev/shm read-only in a private mount here";
  // A status of 4, an answer not written whole, fails here instead of skipping.
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const fs::path temporary = ScratchBases(ScratchPlace::kTemporary).front();
  const std::string expected = temporary.string() + "/touchline-read-only-";
  // rfind from position 0 matches only at the start, so a folder under /dev/shm or an "error: "
  // answer fails, unless the temporary folder is itself there.
  EXPECT_EQ(answer.rfind(expected, 0), 0u) << answer;
  EXPECT_NE(answer.find("\nwritten"), std::string::npos) << answer;
  // The child's folder went with it.
  const std::string made = answer.substr(0, answer.find('\n'));
  EXPECT_FALSE(fs::exists(made)) << made;
}

}  // namespace
}  // namespace tl
