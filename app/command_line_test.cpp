// The command line of the real executable: exit statuses and messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/scratch_folder.h"
#include "engine/testing/harness.h"
#include "engine/testing/run_command.h"

namespace tl {
namespace {

using RunResult = testing::CommandOutcome;

// The arguments are appended to the binary's path as they stand, with no quoting, so a path
// holding a space would reach the program as two arguments. Tests that need the exit status and
// the printed text together come through here; the bot tests use Bot instead, which keeps the two
// output streams apart.
RunResult Touchline(const std::string& args) {
  return testing::RunCommand(std::string(TOUCHLINE_BINARY) + " " + args);
}

// GoogleTest builds a new fixture object for each test, so no file passes from one test to the
// next. Runs inside one test can share a data folder, though, and then see what the earlier run
// left there.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing::MakeTempFolder("touchline-cli"); }
  void TearDown() override {
    // Deleting entries needs write and search rights on the folder that holds them, so dir gets
    // the owner's rights back first. The call changes dir alone, not the folders inside it.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

// Every line a failure prints is ours, so a script or a person can tell what said it.
void ExpectEveryLineIsOurs(const RunResult& r) {
  // Searching backwards from position 0 can match only at the start of the line, which makes rfind
  // a starts-with test. Empty output has no lines and passes, so the callers also look for the
  // text they expect.
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind("touchline: ", 0), 0u) << "a line not starting with \"touchline: \": " << line;
}

TEST_F(CommandLineTest, ABadCommandLineIsOneShortLineAndStatusTwo) {
  struct Case {
    const char* args;
    const char* says;
  };
  // The values sit just outside each range: 0 and 1000000001 for --frames, 0 and 101 for
  // --seasons, and for --seed 18446744073709551616, one more than 64 bits can hold. Range errors
  // come before missing partners: "--seasons 0" without --autoplay must report its range, while
  // "--seasons 3", a good value, must report that the bot is needed.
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
      // The bot's options need the bot, and the bot starts at the main menu.
      {"--seasons 3", "--seasons needs --autoplay"},
      {"--screenshot-dir shots", "--screenshot-dir needs --autoplay"},
      {"--autoplay --scene Hub", "--scene cannot go with --autoplay"},
      {"--autoplay --seasons 0", "--seasons: expected a whole number from 1 to 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The data folder is dir itself, so anything a refused run wrote would show up in the
    // emptiness check after the loop.
    RunResult r = Touchline("--headless --data-dir " + dir.string() + " " + c.args);
    // Status 2 is kept for a command line that cannot be accepted; a run that was accepted and
    // then failed ends with 1.
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    // The size counts the "touchline: " prefix and the newline as well as the message.
    EXPECT_LE(r.output.size(), 120u) << r.output;
    ExpectEveryLineIsOurs(r);
  }
  // Nothing ran: a bad command line writes no save and no settings.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(CommandLineTest, NumbersAtTheEdgesOfTheirRangesAreTaken) {
  // Leading zeros do not make a number octal or malformed, and 18446744073709551615 is the largest
  // unsigned 64-bit value, so a parser that went through a signed type would fail here.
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
  // Reading the picture means something only after a successful run, so a failure stops the test
  // at this point.
  ASSERT_EQ(r.status, 0) << r.output;
  std::ifstream file(shot, std::ios::binary);
  // The buffer starts as eight NUL bytes. A missing or short file leaves some of them in place,
  // and the comparison with the PNG signature then fails without a separate check.
  std::string magic(8, '\0');
  file.read(magic.data(), 8);
  EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
}

TEST_F(CommandLineTest, AFailureIsStatusOneAndEveryLineIsOurs) {
  // The temporary stream closes at the end of this statement, so the text is on disk before any
  // run starts. The file serves two cases: as a plain file where a folder is wanted, and as a save
  // that cannot be decoded.
  std::ofstream(dir / "junk.mrd") << "not a save file";
  struct Case {
    std::string args;
    const char* says;
  };
  // Each command line here has to be well formed, or the status would be 2 instead of 1. That is
  // why --screenshot-dir comes with --autoplay.
  const Case cases[] = {
      {"--autoplay --screenshot-dir " + (dir / "junk.mrd").string(), "cannot make the screenshot folder"},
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

TEST_F(CommandLineTest, HelpNamesTheProgramAndListsTheBotsOptionsApart) {
  RunResult help = Touchline("--help");
  EXPECT_EQ(help.status, 0);
  // The usage text must carry the fixed name "touchline", not the path the program was started by.
  EXPECT_EQ(help.output.find(TOUCHLINE_BINARY), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("Usage: touchline [OPTIONS]"), std::string::npos) << help.output;
  for (const char* flag : {"--headless", "--frames N", "--data-dir DIR", "--seed N", "--lang CODE",
                           "--scene NAME", "--screenshot FILE.png", "--dump-save FILE"})
    EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
  // The bot's options are listed under their own heading, after the others.
  const size_t bot = help.output.find("The built-in bot:");
  // No position is greater than npos, so without the heading each comparison below would fail as
  // well; stopping here leaves one clear message.
  ASSERT_NE(bot, std::string::npos) << help.output;
  for (const char* flag : {"--autoplay", "--seasons N", "--screenshot-dir DIR"})
    EXPECT_GT(help.output.find(flag), bot) << flag;
  EXPECT_EQ(help.output.find("Not in this build"), std::string::npos) << help.output;
  RunResult version = Touchline("--version");
  EXPECT_EQ(version.status, 0);
  // Comparing the whole output also rules out any log line or extra text around the version, so a
  // script can read it directly.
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
  // The JSON itself is well formed and only the component type is unknown, so the failure must
  // come from building the scene, not from parsing the file.
  std::ofstream(game / "scenes" / "MainMenu.json")
      << R"({"objects": [{"name": "Ball", "components": [{"type": "Nope"}]}]})";
  // --data names the folder the game's own files are read from, --data-dir the player's folder.
  // Only the first is broken here.
  RunResult r = Touchline("--headless --frames 1 --data " + game.string() + " --data-dir " +
                    (dir / "player").string());
  EXPECT_EQ(r.status, 1) << r.output;
  // The message has to lead to the mistake: the file, the object in quotes and the unknown type
  // are each looked for.
  EXPECT_NE(r.output.find("MainMenu.json"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"Ball\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Nope"), std::string::npos) << r.output;
  ExpectEveryLineIsOurs(r);
}

TEST_F(CommandLineTest, AnUnwritableDataFolderIsSaidClearly) {
  if (geteuid() == 0) GTEST_SKIP() << "root can write everywhere";
  auto locked = dir / "locked";
  std::filesystem::create_directories(locked);
  // Read and execute without write lets the program enter and list the folder but create nothing
  // in it. TearDown can still remove it because it stays empty: removing an empty folder needs
  // rights on its parent, not on itself.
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

// ---------------------------------------------------------------- the bot

namespace tl {
namespace {

struct BotRun {
  // Stays -1 when the command could not be started, a value no normal exit gives, so a caller's
  // check for 0 or 1 fails.
  int status = -1;
  std::string out;  // stdout: the bot's lines
  std::string err;  // stderr: the log and any failure
};

// Standard output comes back through a pipe and standard error through a file, so the bot's lines
// can be compared byte for byte without log lines mixed in. Each call overwrites stderr.txt in
// scratch and reads it before returning, so runs sharing a scratch folder must follow one another.
// Paths in args are not quoted.
BotRun Bot(const std::filesystem::path& scratch, const std::string& args) {
  const auto errFile = scratch / "stderr.txt";
  std::string cmd = std::string(TOUCHLINE_BINARY) + " " + args + " 2>" + errFile.string();
  BotRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
  // pclose waits for the command to end, so the error file is complete when it is read below.
  // Reading it earlier could miss the last lines.
  int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream err(errFile);
  r.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  return r;
}

// A final newline adds no empty entry: "a\nb\n" gives two lines, so back() is the last line
// printed. Empty text gives an empty vector, and the callers that use back() check the size first.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A career writes hundreds of saves with their fsyncs: on the RAM disk where there is one.
class BotCommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeScratchFolder(std::string("touchline-bot-") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                            ScratchPlace::kMemory);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The leading space lets the result be added straight after other arguments.
  std::string DataDir(const char* name) { return " --data-dir " + (dir / name).string(); }
  std::filesystem::path dir;
};

TEST_F(BotCommandLineTest, TheBotPlaysACareerToRetirementAndTheSameSeedRepeatsItByteForByte) {
  // Each run has its own data folder, because a second run in the same folder would carry on the
  // saved career instead of starting one.
  BotRun a = Bot(dir, "--headless --autoplay --seed 9" + DataDir("a"));
  BotRun b = Bot(dir, "--headless --autoplay --seed 9" + DataDir("b"));
  BotRun c = Bot(dir, "--headless --autoplay --seed 10" + DataDir("c"));
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(a.out, b.out) << "the same seed, another career";
  EXPECT_NE(a.out, c.out) << "another seed, the same career";

  const std::regex match(R"(match season=\d+ n=\d+ stars=[0-5] club="[^"]*")");
  // A season line must name a club, while a match line may have an empty one. Group 1 holds the
  // season number that the loop checks.
  const std::regex season(
      R"(season season=(\d+) matches=\d+ stars=\d+ titles=\d+ cups=\d+ worldcups=\d+ goldenballs=\d+ age=\d+ ovr=\d+ club="[^"]+")");
  const std::regex closing(
      R"(autoplay: seasons=13 matches=\d+ stars=\d+ titles=\d+ cups=\d+ worldcups=\d+ goldenballs=\d+ age=30 club="[^"]+")");
  std::vector<std::string> lines = Lines(a.out);
  // Besides asking for a full career, this guards the lines.back() calls and the loop below, which
  // leaves the last line out because it has its own pattern.
  ASSERT_GT(lines.size(), 140u);
  int matches = 0, seasons = 0;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    std::smatch m;
    // regex_match must cover the whole line, so extra text before or after a known line counts as
    // an unknown one. Season numbers must rise by one from 1: the third season line has to say
    // season=3.
    if (std::regex_match(lines[i], match)) ++matches;
    else if (std::regex_match(lines[i], m, season)) EXPECT_EQ(std::stoi(m[1]), ++seasons);
    else ADD_FAILURE() << "not a line of the bot: " << lines[i];
  }
  EXPECT_EQ(seasons, 13);
  EXPECT_TRUE(std::regex_match(lines.back(), closing)) << lines.back();
  // The space after the number ends it: with 150 match lines counted, a total of 1500 would
  // otherwise pass.
  EXPECT_NE(lines.back().find("matches=" + std::to_string(matches) + " "), std::string::npos) << lines.back();
  for (const std::string& line : Lines(a.err)) EXPECT_EQ(line.rfind("touchline: ", 0), 0u) << line;
}

TEST_F(BotCommandLineTest, AScreenshotFolderGetsAPictureOfEverySceneAndPanelAndTheCareerStaysTheSame) {
  const auto shots = dir / "shots";
  BotRun plain = Bot(dir, "--headless --autoplay --seasons 1 --seed 4" + DataDir("plain"));
  BotRun pictured = Bot(dir, "--headless --autoplay --seasons 1 --seed 4 --screenshot-dir " + shots.string() +
                                 DataDir("pictured"));
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(pictured.status, 0) << pictured.err;
  EXPECT_EQ(plain.out, pictured.out) << "taking pictures changed the career";

  // Group 1 is the number and group 4 the panel, if there is one. "0007-Hub-NewsPanel.png" gives 7
  // and NewsPanel; "0001-MainMenu.png" leaves group 4 unmatched and counts as a scene.
  const std::regex name(R"((\d{4})-(MainMenu|NewGameStart|MatchScene|TransferScene|Hub)(-([A-Za-z0-9]+))?\.png)");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(shots)) files.push_back(entry.path().filename());
  // A directory is listed in no fixed order. The numbers are padded to four digits, so sorting by
  // text also sorts by number, and the file at index 0 must then be 0001 with no gaps after it.
  std::sort(files.begin(), files.end());
  std::set<std::string> panels;
  int scenes = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(files[i], m, name)) << files[i];
    EXPECT_EQ(std::stoi(m[1]), int(i) + 1) << "the pictures are numbered in the order taken";
    // A panel may be pictured many times; the set keeps one entry for each name, so the count of 1
    // asked for below means "seen at least once".
    if (m[4].matched) panels.insert(m[4]);
    else ++scenes;
    std::ifstream png(shots / files[i], std::ios::binary);
    std::string magic(8, '\0');
    png.read(magic.data(), 8);
    EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n") << files[i];
  }
  // One picture per scene entered: the log names every load.
  int loads = 0;
  // The comparison adds 1 for a line that reports a load and 0 for any other.
  for (const std::string& line : Lines(pictured.err)) loads += line.find(" loaded (Single)") != std::string::npos;
  EXPECT_EQ(scenes, loads);
  for (const char* panel : {"OptionsPanel", "CreditsPanel", "DropdownList", "ResultPanel", "JoueurdOr",
                            "EndOfSeason", "LeaguePanel", "TrophyRoom", "NewsPanel", "StatisticsPanel", "Brokel"})
    EXPECT_EQ(panels.count(panel), 1u) << panel;
}

TEST_F(BotCommandLineTest, AnInterruptedRunTellsWhatItPlayedAndTheNextCarriesTheCareerOn) {
  // The frame limit stops the bot in the middle of its first season, and that still counts as
  // success: the status is 0 and a closing line is printed.
  BotRun first = Bot(dir, "--headless --autoplay --seed 2 --frames 5000" + DataDir("career"));
  ASSERT_EQ(first.status, 0) << first.err;
  std::vector<std::string> before = Lines(first.out);
  ASSERT_GE(before.size(), 3u) << first.out;
  EXPECT_EQ(before.back().rfind("autoplay: seasons=0 matches=", 0), 0u) << before.back();
  // Only the data folder links the two runs. The seed differs, so what continues has to come from
  // the save.
  BotRun rest = Bot(dir, "--headless --autoplay --seed 3 --seasons 1" + DataDir("career"));
  ASSERT_EQ(rest.status, 0) << rest.err;
  std::vector<std::string> after = Lines(rest.out);
  ASSERT_GE(after.size(), 3u);
  // The saved career goes on: no tutorial match again, the first season ends.
  EXPECT_EQ(rest.out.find(" n=0 "), std::string::npos) << rest.out;
  // The season begun by the first run must end in this one. The space after the 1 keeps season=10
  // from matching.
  EXPECT_NE(rest.out.find("season season=1 "), std::string::npos) << rest.out;
  EXPECT_EQ(after.back().rfind("autoplay: seasons=1 ", 0), 0u) << after.back();
}

TEST_F(BotCommandLineTest, AScreenTheBotCannotGetPastEndsTheRunWithOneLineAndStatusOne) {
  // A hub whose next-match button is faded for good: nothing a person could press leads on.
  const auto game = dir / "game";
  // The change is made in a full copy, scene folders included, so the source data stays as it is
  // for other tests.
  std::filesystem::copy(TOUCHLINE_SOURCE_DATA_DIR, game, std::filesystem::copy_options::recursive);
  std::ifstream in(game / "scenes" / "Hub.json");
  std::string hub((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string next = R"("name": "Next",)";
  size_t at = hub.find(next);
  ASSERT_NE(at, std::string::npos);
  // The search starts at the name, so it finds the first button after it. This relies on the
  // object's components being written after its name in Hub.json.
  size_t button = hub.find(R"("type": "Button")", at);
  // With npos the insert position would wrap round: npos plus the 16 characters of the type entry
  // is 15, and the new key would land near the top of the file.
  ASSERT_NE(button, std::string::npos);
  // The new key goes directly after the type's value with its own leading comma, so whatever
  // followed, a comma or a closing brace, still makes valid JSON.
  hub.insert(button + std::string(R"("type": "Button")").size(), R"(, "acceptsPresses": false)");
  std::ofstream(game / "scenes" / "Hub.json") << hub;

  BotRun r = Bot(dir, "--headless --autoplay --seed 1 --data " + game.string() + DataDir("career"));
  EXPECT_EQ(r.status, 1) << r.err;
  std::vector<std::string> err = Lines(r.err);
  ASSERT_FALSE(err.empty());
  // Only the beginning is compared, so the message may go on after the scene's name.
  EXPECT_EQ(err.back().rfind("touchline: autoplay: nothing moved on for 30 s in Hub", 0), 0u) << err.back();
  for (const std::string& line : err) EXPECT_EQ(line.rfind("touchline: ", 0), 0u) << line;
  // What was played before is told; the run's closing line is not (it did not end well).
  EXPECT_NE(r.out.find("match season=1 n=0 "), std::string::npos) << r.out;
  // The failure message contains "autoplay:" too, but on standard error; this check works because
  // Bot returns the two streams separately.
  EXPECT_EQ(r.out.find("autoplay:"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace tl
