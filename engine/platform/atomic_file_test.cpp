// Whole-file reads and atomic writes: what is not a file fails with a reason,
// two processes writing one file never tear it, and temporaries left by a
// crashed writer do not pile up.
#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/testing/harness.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// A fresh folder, removed afterwards.
class Folder {
 public:
  Folder() : path_(testing::MakeTempFolder("touchline-atomic")) {}
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void Touch(const fs::path& file, const std::string& bytes = "x") {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(AtomicFileTest, ReadingWhatIsNotAFileFailsWithAReason) {
  Folder dir;
  const fs::path file = dir.path() / "file";
  const fs::path folder = dir.path() / "folder";
  const fs::path pipe = dir.path() / "pipe";
  Touch(file, "bytes");
  fs::create_directories(folder / "inside");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // opening it to read would wait for a writer
  struct Case {
    fs::path path;
    std::optional<std::string> bytes;
    bool reason;  // a missing file fails without one
  };
  const Case cases[] = {
      {file, "bytes", false},
      {folder, std::nullopt, true},
      {pipe, std::nullopt, true},
      {dir.path() / "missing", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string error = "left over";
    EXPECT_EQ(ReadWholeFile(c.path, &error), c.bytes);
    if (c.reason) {
      EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
    } else {
      EXPECT_EQ(error, "");
    }
  }
}

TEST(AtomicFileTest, AFileLargerThanItsBoundIsRefusedBeforeItIsRead) {
  Folder dir;
  const fs::path sparse = dir.path() / "sparse";
  Touch(sparse, "");
  // 64 GB that take no room on the disk: reading them whole would take all memory.
  ASSERT_EQ(::truncate(sparse.c_str(), off_t(64) << 30), 0);
  const fs::path small = dir.path() / "small";
  Touch(small, std::string(100, 'x'));
  const struct {
    fs::path path;
    std::uintmax_t largest;
    FileRead::Fault fault;
  } cases[] = {
      {sparse, kLargestDataFile, FileRead::Fault::kTooLarge},
      {small, 99, FileRead::Fault::kTooLarge},
      {small, 100, FileRead::Fault::kNone},
      {dir.path(), 100, FileRead::Fault::kNotAFile},
      {dir.path() / "missing", 100, FileRead::Fault::kMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string() + " within " + std::to_string(c.largest));
    const auto start = std::chrono::steady_clock::now();
    FileRead read = ReadFileWithin(c.path, c.largest);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(read.fault, c.fault) << read.error;
    EXPECT_EQ(read.bytes.has_value(), c.fault == FileRead::Fault::kNone);
    if (c.fault == FileRead::Fault::kTooLarge) {
      EXPECT_NE(read.error.find("more than the " + std::to_string(c.largest)), std::string::npos) << read.error;
    }
  }
}

TEST(AtomicFileTest, AFileThisUserMayNotOpenIsNoDamagedFile) {
  Folder dir;
  const fs::path file = dir.path() / "closed";
  Touch(file, "bytes");
  fs::permissions(file, fs::perms::none);
  // Root opens any file: the read is tried as another user then.
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    const FileRead read = ReadFileWithin(file, 100);
    ::_exit(read.fault == FileRead::Fault::kNoAccess && read.error.find("Permission denied") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "root cannot become another user here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a file without read permission is not told apart";
}

TEST(AtomicFileTest, SettingAsideNeverReplacesWhatWasSetAsideBefore) {
  Folder dir;
  const fs::path from = dir.path() / "f", to = dir.path() / "f.bad";
  // Four files set aside with room for three: the first two stay, the last name takes the last.
  for (int n = 1; n <= 4; ++n) {
    Touch(from, "damage " + std::to_string(n));
    fs::path used;
    std::string error;
    ASSERT_TRUE(RenameToFreeName(from, to, 3, &used, &error)) << error;
    EXPECT_EQ(used.filename().string(), n == 1 ? "f.bad" : n == 2 ? "f.bad.2" : "f.bad.3");
  }
  EXPECT_EQ(*ReadWholeFile(to), "damage 1");
  EXPECT_EQ(*ReadWholeFile(dir.path() / "f.bad.2"), "damage 2");
  EXPECT_EQ(*ReadWholeFile(dir.path() / "f.bad.3"), "damage 4");
  EXPECT_FALSE(fs::exists(dir.path() / "f.bad.4")) << "more names than the bound";
}

TEST(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  Folder dir;
  const fs::path target = dir.path() / "target";
  fs::create_directories(target / "inside");  // a folder with contents cannot be replaced
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(target, "new", false, &error));
  EXPECT_NE(error.find(target.string()), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_FALSE(fs::exists(TemporaryPathFor(target)));
}

TEST(AtomicFileTest, TwoProcessesWritingOneFileNeverTearIt) {
  Folder dir;
  const fs::path target = dir.path() / "shared";
  // Big enough that the two writes overlap in time.
  const std::string contents[] = {std::string(1 << 20, 'a'), std::string(1 << 20, 'b')};
  ASSERT_TRUE(WriteFileAtomically(target, contents[0], false, nullptr));
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      bool ok = true;
      for (int i = 0; i < 40; ++i) ok = WriteFileAtomically(target, contents[w], false, nullptr) && ok;
      ::_exit(ok ? 0 : 1);
    }
  }
  int torn = 0, reads = 0;
  for (int running = 2; running > 0;) {
    const std::string seen = ReadWholeFile(target).value_or("missing");
    ++reads;
    torn += seen != contents[0] && seen != contents[1];
    running = 0;
    for (pid_t& writer : writers) {
      if (writer == 0) continue;
      int status = 0;
      if (::waitpid(writer, &status, WNOHANG) == writer) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
        writer = 0;
      } else {
        ++running;
      }
    }
  }
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  const std::string last = ReadWholeFile(target).value_or("");
  EXPECT_TRUE(last == contents[0] || last == contents[1]);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) files += bool(entry.is_regular_file());
  EXPECT_EQ(files, 1);  // no temporary left behind
}

TEST(AtomicFileTest, TemporariesOfCrashedWritersAreRemoved) {
  Folder dir;
  const fs::path target = dir.path() / "player.mrd";
  // No process has the id pid_max: the ids handed out lie below it.
  std::ifstream in("/proc/sys/kernel/pid_max");
  long pidMax = 0;
  ASSERT_TRUE(in >> pidMax);
  const std::string gone = std::to_string(pidMax);
  const std::string alive = std::to_string(::getppid());
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
  struct Case {
    std::string name;
    bool old;
    bool stays;
  };
  const Case cases[] = {
      {"player.mrd.tmp." + gone, true, false},   // left by a crash
      {"player.mrd.bak.tmp." + gone, true, false},  // a second name of it, left by a crash
      {"player.mrdx.tmp." + gone, true, true},   // another file's
      {"player.mrd.tmp." + gone, false, true},   // just written: its writer may be elsewhere
      {"player.mrd.tmp." + alive, true, true},   // its writer is still running
      {"settings.json.tmp." + gone, true, true},  // another file's
      {"player.mrd.tmp.notapid", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + (c.old ? ", old" : ", new"));
    const fs::path leftover = dir.path() / c.name;
    Touch(leftover);
    if (c.old) fs::last_write_time(leftover, longAgo);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(target, "save", false, &error)) << error;
    EXPECT_EQ(fs::exists(leftover), c.stays);
    fs::remove(leftover);
  }
  EXPECT_EQ(ReadWholeFile(target), "save");
}

// A second name for a file, by a hard link: no bytes copied, the old file under that name
// replaced at once, and giving a file a name it already has leaves nothing behind.
TEST(AtomicFileTest, ASecondNameIsTheSameFileAndLeavesNoTemporary) {
  Folder dir;
  const fs::path save = dir.path() / "player.mrd";
  const fs::path backup = dir.path() / "player.mrd.bak";
  ASSERT_TRUE(WriteFileAtomically(save, "new", false, nullptr));
  ASSERT_TRUE(WriteFileAtomically(backup, "old", false, nullptr));
  for (int time = 0; time < 2; ++time) {  // the second time the two are one file already
    SCOPED_TRACE(time);
    std::string error;
    ASSERT_TRUE(LinkAtomically(save, backup, time > 0, &error)) << error;
    struct stat a {}, b {};
    ASSERT_EQ(::stat(save.c_str(), &a), 0);
    ASSERT_EQ(::stat(backup.c_str(), &b), 0);
    EXPECT_EQ(a.st_ino, b.st_ino);
    EXPECT_EQ(ReadWholeFile(backup), "new");
    EXPECT_FALSE(fs::exists(TemporaryPathFor(backup)));
  }
  std::string error;
  bool unsupported = true;
  EXPECT_FALSE(LinkAtomically(dir.path() / "missing", backup, false, &error, &unsupported));
  EXPECT_FALSE(unsupported);
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_EQ(ReadWholeFile(backup), "new");
}

}  // namespace
}  // namespace tl
