// The log's file: appended to when it is one, refused without waiting when it is not, and
// lines meant for the log alone stay off the terminal.
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/testing/harness.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

TEST(LogTest, ALogFileThatIsNoFileIsRefusedWithoutWaiting) {
  const fs::path dir = testing::MakeTempFolder("touchline-log");
  const fs::path file = dir / "touchline.log";
  const struct {
    const char* what;
    std::function<void()> make;
    const char* said;  // nullptr: opened
  } cases[] = {
      {"missing", [] {}, nullptr},
      {"a file", [&] { std::ofstream(file) << "earlier\n"; }, nullptr},
      // Opening a pipe to write waits for a reader, and the game would never start.
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "is a pipe"},
      {"a folder", [&] { fs::create_directories(file / "inside"); }, "is a folder"},
      {"a link", [&] { std::ofstream(dir / "other") << ""; fs::create_symlink(dir / "other", file); },
       "is a symbolic link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a clear path. On a symbolic link this removes the link itself and not
    // its target, so a leftover folder, pipe or link cannot decide the next case.
    fs::remove_all(file);
    c.make();
    Log log;
    log.SetEcho(false);
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    const bool opened = log.OpenFile(file, &error);
    // OpenFile opens with O_NONBLOCK, so a pipe with no reader fails at once with ENXIO instead of
    // waiting.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(opened, c.said == nullptr) << error;
    if (c.said) {
      EXPECT_NE(error.find(file.string()), std::string::npos) << error;
      EXPECT_NE(error.find(c.said), std::string::npos) << error;
    } else {
      log.Info("a line");
      // The log is still open here; its line can already be read because Write flushes after each
      // one. The search is for a part, not the whole, since the second case leaves "earlier" ahead
      // of it.
      std::ifstream in(file);
      std::string all((std::istreambuf_iterator<char>(in)), {});
      EXPECT_NE(all.find("a line\n"), std::string::npos) << all;
    }
  }
  // The link case created this file empty, so a first read that meets the end shows that nothing
  // was appended through the link.
  EXPECT_EQ(std::ifstream(dir / "other").peek(), EOF) << "the link was written through";
  fs::remove_all(dir);
}

TEST(LogTest, ANoteGoesToTheLogButNotTheTerminal) {
  const fs::path dir = testing::MakeTempFolder("touchline-log");
  Log log;
  ASSERT_TRUE(log.OpenFile(dir / "touchline.log"));
  ::testing::internal::CaptureStderr();
  // Echo keeps its default here, on, so only the note's own echo argument can hold it back from
  // stderr.
  log.Note("for the log");
  log.Info("for both");
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(terminal, "touchline: for both\n");
  EXPECT_EQ(log.Count(Log::Level::Info, "for the log"), 1);
  std::ifstream in(dir / "touchline.log");
  std::string all((std::istreambuf_iterator<char>(in)), {});
  // Lines in the file lack the "touchline: " prefix that the terminal copy carries.
  EXPECT_EQ(all, "for the log\nfor both\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tl
