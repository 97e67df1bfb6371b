// What the real executable does with values a person or a script can give it by mistake:
// an option given twice, a file where a folder belongs and the other way round, names
// and paths with control characters, an output that cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "career/nrbf.h"
#include "career/save_file.h"
#include "career/text.h"
#include "engine/testing/harness.h"
#include "engine/testing/run_command.h"

namespace tl {
namespace {

using Outcome = testing::CommandOutcome;
using testing::Quoted;

Outcome Touchline(const std::string& args) {
  return testing::RunCommand("'" TOUCHLINE_BINARY "' " + args);
}

class CommandLineValues : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing::MakeTempFolder("touchline-values"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

bool HasControlCharacters(const std::string& text) {
  for (char c : text)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) return true;
  return false;
}

TEST_F(CommandLineValues, AnOptionGivenTwiceIsRefusedByName) {
  // Which of two values was meant cannot be told: neither is taken, and nothing is played.
  struct Case {
    std::string args;
    std::string says;
  };
  const Case cases[] = {
      {"--frames 3 --frames 4", "--frames is given more than once"},
      {"--frames=3 --frames 4", "--frames is given more than once"},
      {"--frames 3 --seed 1 --frames 3", "--frames is given more than once"},
      {"--data-dir " + Quoted(dir / "other") + " --frames 1", "--data-dir is given more than once"},
      {"--headless --frames 1", "--headless is given more than once"},
      {"--autoplay --seasons 1 --seasons 2", "--seasons is given more than once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome o = Touchline("--headless --data-dir " + Quoted(dir) + " " + c.args);
    EXPECT_EQ(o.status, 2) << o.output;
    EXPECT_EQ(o.output, "touchline: " + c.says + ": give it once (see touchline --help)\n");
    EXPECT_FALSE(std::filesystem::exists(SaveFilePath(dir))) << "it played";
    EXPECT_FALSE(std::filesystem::exists(dir / "other"));
  }
  // A value that only looks like a repeat is no repeat.
  Outcome once = Touchline("--headless --frames 2 --data-dir " + Quoted(dir / "--frames"));
  EXPECT_EQ(once.status, 0) << once.output;
}

TEST_F(CommandLineValues, AFileOfTheWrongKindIsNamedWithItsReason) {
  std::ofstream(dir / "plain") << "x";
  std::filesystem::create_directories(dir / "folder.png");
  struct Case {
    std::string args;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {"--frames 1 --data-dir " + Quoted(dir / "plain"), 1,
       "touchline: the data folder " + (dir / "plain").string() +
           " cannot be created: a file of that name is there, not a folder\n"},
      {"--frames 1 --data-dir " + Quoted(dir / "plain" / "deeper"), 1,
       "touchline: the data folder " + (dir / "plain" / "deeper").string() + " cannot be created: " +
           (dir / "plain").string() + " is a file, not a folder\n"},
      {"--frames 1 --data-dir " + Quoted(dir / "data") + " --screenshot " + Quoted(dir / "folder.png"), 1,
       "touchline: cannot write the screenshot " + (dir / "folder.png").string() +
           ": it is a folder: give a file name\n"},
      {"--frames 1 --data-dir " + Quoted(dir / "data") + " --screenshot " + Quoted(dir / "no" / "shot.png"), 1,
       "touchline: cannot write the screenshot " + (dir / "no" / "shot.png").string() + ": there is no folder " +
           (dir / "no").string() + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome o = Touchline("--headless " + c.args);
    EXPECT_EQ(o.status, c.status) << o.output;
    if (c.says.back() == '\n') EXPECT_EQ(o.output, c.says);
    else EXPECT_EQ(o.output.rfind(c.says, 0), 0u) << o.output;
  }
}

TEST_F(CommandLineValues, ADeviceOrAPipeIsNoScreenshot) {
  // A pipe opened for writing would wait for a reader for ever; the run is refused before it starts.
  const std::filesystem::path pipe = dir / "pipe.png";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  Outcome o = testing::RunCommand("timeout -s KILL 20 '" TOUCHLINE_BINARY "' --headless --frames 1 --data-dir " +
                                  Quoted(dir / "data") + " --screenshot " + Quoted(pipe));
  EXPECT_EQ(o.status, 1) << o.output;
  EXPECT_NE(o.output.find("is not a regular file"), std::string::npos) << o.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "it played";
}

TEST_F(CommandLineValues, ControlCharactersOfNamesAndPathsReachTheTerminalWrittenOut) {
  // A save whose name holds an escape sequence and a line break, and a path with them.
  PlayerData record;
  record.pName = MakeText("Evil\x1b]0;owned\x07\x1b[2J\rName\n");
  const std::filesystem::path save = dir / "crafted.mrd";
  std::ofstream(save, std::ios::binary) << EncodePlayerData(record);
  std::ofstream(dir / "plain") << "x";
  const std::string odd = "odd\x1b[31m\rred";
  struct Case {
    const char* what;
    std::string args;
    std::string mustSay;
  };
  const Case cases[] = {
      {"the dump of a save", "--dump-save " + Quoted(save),
       "pName=\"Evil\\u001b]0;owned\\u0007\\u001b[2J\\u000dName\\n\"\n"},
      {"a path in a failure", "--headless --frames 1 --data-dir " + Quoted(dir / "plain" / odd),
       "plain/odd\\u001b[31m\\u000dred cannot be created"},
      {"a path in the dump's failure", "--dump-save " + Quoted(dir / odd), "odd\\u001b[31m\\u000dred"},
      {"an unknown option", "--bogus" + Quoted(odd), "--bogusodd\\u001b[31m\\u000dred"},
      {"a path in the career book's line", "--career-book " + Quoted(dir / (odd + ".html")) + " --data-dir " +
           Quoted(dir / odd),
       "no career saved in " + dir.string() + "/odd\\u001b[31m\\u000dred\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome o = Touchline(c.args);
    EXPECT_NE(o.output.find(c.mustSay), std::string::npos) << o.output;
    EXPECT_FALSE(HasControlCharacters(o.output)) << o.output;
  }
}

TEST_F(CommandLineValues, OutputThatCannotBeWrittenIsAFailure) {
  // Lines a script waits for that went nowhere: the run has not done what it was asked.
  PlayerData record;
  const std::filesystem::path save = dir / "plain.mrd";
  std::ofstream(save, std::ios::binary) << EncodePlayerData(record);
  struct Case {
    const char* what;
    std::string args;
    const char* redirect;
  };
  const Case cases[] = {
      {"the bot's lines to a full disk", "--headless --autoplay --seasons 1 --seed 2 --data-dir " + Quoted(dir / "bot"),
       ">/dev/full"},
      {"the bot's lines with no output at all", "--headless --autoplay --seasons 1 --seed 2 --data-dir " +
                                                   Quoted(dir / "closed"),
       ">&-"},
      {"a dump to a full disk", "--dump-save " + Quoted(save), ">/dev/full"},
      {"the version with no output", "--version", ">&-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome o = testing::RunCommand("{ '" TOUCHLINE_BINARY "' " + c.args + " " + c.redirect + "; }");
    EXPECT_EQ(o.status, 1) << o.output;
    EXPECT_NE(o.output.find("touchline: standard output could not be written"), std::string::npos) << o.output;
  }
  // The bot's career was played and saved all the same, and no line of it went into a file
  // of the data folder that took the closed output's place.
  for (const char* folder : {"bot", "closed"}) {
    SCOPED_TRACE(folder);
    LoadResult loaded = LoadRecordFromFile(dir / folder, false);
    ASSERT_TRUE(loaded.record);
    EXPECT_GE(loaded.record->pMatchCount, 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir / folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(bytes.find("match season="), std::string::npos) << entry.path();
    }
  }
}

}  // namespace
}  // namespace tl
