// The command line of the real executable: exit statuses and messages.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/testing/harness.h"

namespace tl {
namespace {

struct RunResult {
  int status;
  std::string output;  // stdout and stderr
};

RunResult Touchline(const std::string& args) {
  std::string cmd = std::string(TOUCHLINE_BINARY) + " " + args + " 2>&1";
  RunResult r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing::MakeTempFolder("touchline-cli"); }
  void TearDown() override {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(CommandLineTest, BadCommandLinesGiveAUsageLineAndStatusTwo) {
  for (const char* args : {"--bogus", "--frames", "--frames -3", "--seed abc", "--frames 1 extra"}) {
    RunResult r = Touchline(args);
    EXPECT_EQ(r.status, 2) << args << ": " << r.output;
    EXPECT_NE(r.output.find("usage: touchline"), std::string::npos) << args;
  }
}

TEST_F(CommandLineTest, TheBotIsNotPretendedBeforeItExists) {
  RunResult r = Touchline("--headless --autoplay --data-dir " + dir.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("not available"), std::string::npos) << r.output;
}

TEST_F(CommandLineTest, HelpAndVersionSucceed) {
  RunResult help = Touchline("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* flag : {"--headless", "--frames", "--data-dir", "--seed", "--lang", "--scene"})
    EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
  RunResult version = Touchline("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.output.find("touchline "), std::string::npos);
}

TEST_F(CommandLineTest, HeadlessRunsForTheAskedFrames) {
  RunResult r = Touchline("--headless --frames 5 --seed 1 --data-dir " + dir.string());
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(CommandLineTest, ABrokenSceneFileExitsWithOneReason) {
  auto game = dir / "game";
  std::filesystem::create_directories(game / "scenes");
  // The configured clubs and national sides load before any scene.
  for (const char* file : {"clubs.json", "national_teams.json"})
    std::filesystem::copy_file(std::filesystem::path(TOUCHLINE_SOURCE_DATA_DIR) / file, game / file);
  std::ofstream(game / "scenes" / "MainMenu.json")
      << R"({"objects": [{"name": "Ball", "components": [{"type": "Nope"}]}]})";
  RunResult r = Touchline("--headless --frames 1 --data " + game.string() + " --data-dir " +
                    (dir / "player").string());
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("MainMenu.json"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"Ball\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Nope"), std::string::npos) << r.output;
}

TEST_F(CommandLineTest, AnUnwritableDataFolderIsSaidClearly) {
  if (geteuid() == 0) GTEST_SKIP() << "root can write everywhere";
  auto locked = dir / "locked";
  std::filesystem::create_directories(locked);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  RunResult r = Touchline("--headless --frames 1 --data-dir " + locked.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("not writable"), std::string::npos) << r.output;
}

TEST_F(CommandLineTest, ADataFolderThatIsAFileIsSaidClearly) {
  auto file = dir / "plain-file";
  std::ofstream(file) << "x";
  RunResult r = Touchline("--headless --frames 1 --data-dir " + file.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("cannot be created"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace tl
