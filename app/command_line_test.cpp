// The command line of the real executable: exit statuses and messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// Every line a failure prints is ours, so a script or a person can tell what said it.
void ExpectEveryLineIsOurs(const RunResult& r) {
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind("touchline: ", 0), 0u) << "a line not starting with \"touchline: \": " << line;
}

TEST_F(CommandLineTest, ABadCommandLineIsOneShortLineAndStatusTwo) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"--bogus", "--bogus"},
      {"--frames", "--frames: expected a value"},
      {"--frames abc", "--frames: expected a whole number from 1 to 1000000000"},
      {"--frames -3", "--frames: expected a whole number from 1 to 1000000000"},
      {"--frames 0", "--frames: expected a whole number from 1 to 1000000000"},
      {"--frames 1.5", "--frames: expected a whole number from 1 to 1000000000"},
      {"--frames 0x10", "--frames: expected a whole number from 1 to 1000000000"},
      {"--frames 1000000001", "--frames: expected a whole number from 1 to 1000000000"},
      {"--frames 99999999999999999999", "--frames: expected a whole number from 1 to 1000000000"},
      {"--seed abc", "--seed: expected a whole number from 0 to 18446744073709551615"},
      {"--seed -1", "--seed: expected a whole number from 0 to 18446744073709551615"},
      {"--seed 18446744073709551616", "--seed: expected a whole number from 0 to 18446744073709551615"},
      {"--seasons 0", "--seasons: expected a whole number from 1 to 100"},
      {"--seasons 101", "--seasons: expected a whole number from 1 to 100"},
      {"--frames 1 extra", "extra"},
      {"--screenshot shot.jpg", "--screenshot: only PNG is written"},
      {"--screenshot shot", "--screenshot: only PNG is written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r = Touchline("--headless --data-dir " + dir.string() + " " + c.args);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_LE(r.output.size(), 120u) << r.output;
    ExpectEveryLineIsOurs(r);
  }
  // Nothing ran: a bad command line writes no save and no settings.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(CommandLineTest, NumbersAtTheEdgesOfTheirRangesAreTaken) {
  for (const char* args : {"--frames 1", "--frames 000002", "--frames 3 --seed 0",
                           "--frames 1 --seed 18446744073709551615"}) {
    SCOPED_TRACE(args);
    RunResult r = Touchline(std::string(args) + " --headless --data-dir " + dir.string());
    EXPECT_EQ(r.status, 0) << r.output;
  }
}

TEST_F(CommandLineTest, AScreenshotNamedInCapitalsIsStillAPng) {
  auto shot = dir / "SHOT.PNG";
  RunResult r = Touchline("--headless --frames 2 --data-dir " + (dir / "player").string() +
                          " --screenshot " + shot.string());
  ASSERT_EQ(r.status, 0) << r.output;
  std::ifstream file(shot, std::ios::binary);
  std::string magic(8, '\0');
  file.read(magic.data(), 8);
  EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
}

TEST_F(CommandLineTest, AFailureIsStatusOneAndEveryLineIsOurs) {
  std::ofstream(dir / "junk.mrd") << "not a save file";
  struct Case {
    std::string args;
    const char* says;
  };
  const Case cases[] = {
      // The bot is not pretended before it exists.
      {"--autoplay", "not available in this build"},
      {"--autoplay --seasons 3", "not available in this build"},
      {"--screenshot-dir shots", "not available in this build"},
      {"--dump-save " + (dir / "missing.mrd").string(), "no save file at"},
      {"--dump-save " + (dir / "junk.mrd").string(), "is not a save record"},
      {"--frames 1 --scene NoSuchScene", "NoSuchScene"},
      {"--frames 1 --screenshot " + (dir / "no-folder" / "shot.png").string(), "cannot write the screenshot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r = Touchline("--headless --data-dir " + (dir / "player").string() + " " + c.args);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    ExpectEveryLineIsOurs(r);
  }
}

TEST_F(CommandLineTest, HelpNamesTheProgramAndMarksWhatThisBuildLacks) {
  RunResult help = Touchline("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.output.find(TOUCHLINE_BINARY), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("Usage: touchline [OPTIONS]"), std::string::npos) << help.output;
  for (const char* flag : {"--headless", "--frames N", "--data-dir DIR", "--seed N", "--lang CODE",
                           "--scene NAME", "--screenshot FILE.png", "--dump-save FILE"})
    EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
  // The bot's options are listed under their own heading, after everything that works.
  const size_t lacking = help.output.find("Not in this build yet");
  ASSERT_NE(lacking, std::string::npos) << help.output;
  for (const char* flag : {"--autoplay", "--seasons", "--screenshot-dir"})
    EXPECT_GT(help.output.find(flag), lacking) << flag;
  RunResult version = Touchline("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, std::string("touchline ") + TOUCHLINE_VERSION + "\n");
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
  ExpectEveryLineIsOurs(r);
}

TEST_F(CommandLineTest, AnUnwritableDataFolderIsSaidClearly) {
  if (geteuid() == 0) GTEST_SKIP() << "root can write everywhere";
  auto locked = dir / "locked";
  std::filesystem::create_directories(locked);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  RunResult r = Touchline("--headless --frames 1 --data-dir " + locked.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("not writable"), std::string::npos) << r.output;
  ExpectEveryLineIsOurs(r);
}

TEST_F(CommandLineTest, ADataFolderThatIsAFileIsSaidClearly) {
  auto file = dir / "plain-file";
  std::ofstream(file) << "x";
  RunResult r = Touchline("--headless --frames 1 --data-dir " + file.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("cannot be created"), std::string::npos) << r.output;
  ExpectEveryLineIsOurs(r);
}

}  // namespace
}  // namespace tl
