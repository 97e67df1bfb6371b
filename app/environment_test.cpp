// The surroundings the game is started in, through real starts of the program: where the
// player's data folder is found from HOME and XDG_DATA_HOME (set, empty, relative, unset,
// not usable), and which language odd locale values give.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "career/save_file.h"
#include "engine/testing/harness.h"
#include "engine/testing/run_command.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using Outcome = testing::CommandOutcome;
using testing::Quoted;

/// Every path under `root`, relative to it.
std::set<std::string> Tree(const fs::path& root) {
  std::set<std::string> out;
  // The error_code forms keep the walk itself from throwing: if `root` is missing or cannot be
  // read, the loop body never runs and the set is empty. An error midway ends the walk with the
  // paths gathered so far, folders included.
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    out.insert(fs::relative(it->path(), root).string());
  return out;
}

// Empty when the time cannot be read, as for a file that does not exist, so two calls compare
// equal if the file was absent both times.
std::optional<fs::file_time_type> ModifiedAt(const fs::path& file) {
  std::error_code ec;
  auto t = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;
  return t;
}

// Gives each test a fresh temporary folder, so the player's homes, the working folder and whatever
// a start writes all lie under `root`, where Tree can find them.
class Environment : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testing::MakeTempFolder("touchline-env");
    fs::create_directories(root / "home");
    fs::create_directories(root / "xdg");
    fs::create_directories(root / "cwd");
    // A regular file to use as a parent folder: creating anything below it fails even for root,
    // whom missing permissions would not stop.
    std::ofstream(root / "a-file") << "x";
  }
  void TearDown() override { fs::remove_all(root); }

  /// The game started headless for a few frames in `root`/cwd, with `env` (env(1)'s words)
  /// in place of the caller's HOME, XDG_DATA_HOME and TOUCHLINE_DATA_DIR.
  Outcome Start(const std::string& env, const std::string& args = "--headless --frames 3") {
    // The words of `env` follow the three removals, so they can set a variable again or, if they
    // come first, be further -u options. They reach the shell as they are, so callers quote paths
    // themselves. An empty `env` leaves all three unset.
    return testing::RunCommand("cd " + Quoted(root / "cwd") +
                               " && env -u HOME -u XDG_DATA_HOME -u TOUCHLINE_DATA_DIR " + env +
                               " '" TOUCHLINE_BINARY "' " + args);
  }
  fs::path root;
};

TEST_F(Environment, TheDataFolderFollowsTheXdgRules) {
  const std::string home = "HOME=" + Quoted(root / "home");
  const std::string fromHome = "home/.local/share/Touchline/Touchline";
  const std::string noFolder =
      "touchline: no folder for the player's data: neither XDG_DATA_HOME nor HOME names an absolute "
      "folder (an empty or relative value counts as unset); give --data-dir DIR or set "
      "TOUCHLINE_DATA_DIR\n";
  struct Case {
    const char* what;
    std::string env;
    std::string savedUnder;  // relative to root; empty: the start is refused
    std::string says;        // the whole output of a refused start
  };
  const Case cases[] = {
      {"XDG_DATA_HOME absolute", "XDG_DATA_HOME=" + Quoted(root / "xdg") + " " + home,
       "xdg/Touchline/Touchline", ""},
      {"XDG_DATA_HOME empty", "XDG_DATA_HOME= " + home, fromHome, ""},
      {"XDG_DATA_HOME relative", "XDG_DATA_HOME=xdg " + home, fromHome, ""},
      {"XDG_DATA_HOME a dot", "XDG_DATA_HOME=. " + home, fromHome, ""},
      {"XDG_DATA_HOME unset", home, fromHome, ""},
      {"TOUCHLINE_DATA_DIR wins", "TOUCHLINE_DATA_DIR=" + Quoted(root / "own") + " XDG_DATA_HOME=" +
                                     Quoted(root / "xdg") + " " + home,
       "own", ""},
      {"HOME empty, XDG_DATA_HOME unset", "HOME=", "", noFolder},
      {"HOME relative, XDG_DATA_HOME unset", "HOME=home", "", noFolder},
      {"HOME relative, XDG_DATA_HOME empty", "HOME=home XDG_DATA_HOME=", "", noFolder},
      {"both unset", "", "", noFolder},
      {"XDG_DATA_HOME under a file", "XDG_DATA_HOME=" + Quoted(root / "a-file" / "xdg") + " " + home, "",
       "touchline: the data folder " + (root / "a-file" / "xdg" / "Touchline" / "Touchline").string() +
           " cannot be created: " + (root / "a-file").string() + " is a file, not a folder\n"},
  };
  // The folder an empty XDG_DATA_HOME was once taken for, written only if the rules slip.
  const fs::path rootFolderSave = "/Touchline/Touchline/player.mrd";
  // Taken before the first start because the machine may already have such a file: the test asks
  // that it is unchanged, not that it is absent.
  const auto rootFolderBefore = ModifiedAt(rootFolderSave);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case, since the cleanup below changes the tree between cases.
    const std::set<std::string> before = Tree(root);
    Outcome o = Start(c.env);
    std::set<std::string> made;
    // Only new paths count here; a file rewritten in place would not show.
    for (const std::string& p : Tree(root))
      if (!before.count(p)) made.insert(p);
    if (c.savedUnder.empty()) {
      EXPECT_EQ(o.status, 1);
      EXPECT_EQ(o.output, c.says);
      // The message is evaluated only when the check fails, and then `made` has a first element to
      // name.
      EXPECT_TRUE(made.empty()) << "a refused start made " << *made.begin();
    } else {
      EXPECT_EQ(o.status, 0) << o.output;
      EXPECT_TRUE(fs::is_regular_file(root / c.savedUnder / "player.mrd")) << o.output;
      // Compares the first path component only, because the parent folders are new too:
      // "home/.local" is allowed for "home/.local/share/Touchline/Touchline". For "own", which has
      // no slash, find gives npos and substr keeps the whole word.
      for (const std::string& p : made)
        EXPECT_EQ(p.rfind(c.savedUnder.substr(0, c.savedUnder.find('/')), 0), 0u)
            << "written outside the data folder: " << p;
      // Several cases save under the same folder, and a save left by one would satisfy the next
      // one's check without a write. The top folder goes as a whole, so home and xdg are made
      // again.
      fs::remove_all(root / c.savedUnder.substr(0, c.savedUnder.find('/')));
      fs::create_directories(root / "home");
      fs::create_directories(root / "xdg");
    }
    // A relative value taken literally would land here: "xdg" would become cwd/xdg.
    EXPECT_TRUE(Tree(root / "cwd").empty()) << "the working folder was written";
  }
  EXPECT_EQ(ModifiedAt(rootFolderSave), rootFolderBefore) << rootFolderSave;
}

TEST_F(Environment, TheSameCareerWhereverTheGameIsStarted) {
  // A relative XDG_DATA_HOME counts as unset, so two starts from two working folders find
  // one career: the second carries on what the first saved.
  const std::string env = "XDG_DATA_HOME=share HOME=" + Quoted(root / "home");
  Outcome first = Start(env, "--headless --autoplay --seasons 1 --seed 4");
  ASSERT_EQ(first.status, 0) << first.output;
  fs::create_directories(root / "cwd" / "elsewhere");
  // Not through Start, which always changes to `root`/cwd. `env` sets HOME and XDG_DATA_HOME
  // itself, so only TOUCHLINE_DATA_DIR has to be removed.
  Outcome second = testing::RunCommand(
      "cd " + Quoted(root / "cwd" / "elsewhere") + " && env -u TOUCHLINE_DATA_DIR " + env +
      " '" TOUCHLINE_BINARY "' --headless --autoplay --seasons 1 --seed 4");
  ASSERT_EQ(second.status, 0) << second.output;
  LoadResult saved = LoadRecordFromFile(root / "home/.local/share/Touchline/Touchline", false);
  ASSERT_TRUE(saved.record);
  // One season each: 17 to 18, then 18 to 19. A second career begun from scratch would stop at 18.
  EXPECT_EQ(saved.record->pAge, 19) << "two seasons from 17: the second start carried the first on";
  // Where the relative "share" would have led from each of the two working folders.
  EXPECT_FALSE(fs::exists(root / "cwd" / "share"));
  EXPECT_FALSE(fs::exists(root / "cwd" / "elsewhere" / "share"));
}

TEST_F(Environment, OddLocaleValuesSpeakALanguageOfTheGameOrEnglish) {
  // The main menu drawn under each locale is the very picture --lang draws.
  auto picture = [&](const std::string& env, const std::string& lang, const std::string& name) {
    const fs::path file = root / (name + ".png");
    // The caller's own locale is cleared first, so a case sees only what it sets. Each name has
    // its own data folder, so no picture depends on what an earlier start saved.
    Outcome o = Start("-u LC_ALL -u LC_MESSAGES -u LANG -u LC_NUMERIC HOME=" + Quoted(root / "home") + " " + env,
                      "--headless --frames 3 --data-dir " + Quoted(root / ("data-" + name)) +
                          lang + " --screenshot " + Quoted(file));
    EXPECT_EQ(o.status, 0) << o.output;
    // A missing file reads as an empty string, which is why the English reference is checked for
    // content below.
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string english = picture("LC_ALL=C", " --lang en", "en");
  const std::string german = picture("LC_ALL=C", " --lang de", "de");
  ASSERT_FALSE(english.empty());
  // If the two references were alike, no case could tell the languages apart.
  ASSERT_NE(english, german);
  struct Case {
    const char* what;
    std::string env;
    bool german;
  };
  // LC_ALL goes before LC_MESSAGES, and that before LANG; an empty value is passed over. So de_CH
  // in LC_MESSAGES beats en_GB in LANG, while en_US in LC_ALL beats de_DE in LANG.
  const Case cases[] = {
      {"LC_ALL German", "LC_ALL=de_DE.UTF-8", true},
      {"LANG German with a country only", "LANG=de_AT", true},
      {"LC_MESSAGES German", "LC_MESSAGES=de_CH.UTF-8 LANG=en_GB.UTF-8", true},
      {"German with a modifier", "LC_ALL=de_DE@euro", true},
      {"an empty LC_ALL falls through to LANG", "LC_ALL= LANG=de_DE.UTF-8", true},
      {"LC_ALL wins over LANG", "LC_ALL=en_US.UTF-8 LANG=de_DE.UTF-8", false},
      {"C", "LC_ALL=C", false},
      {"POSIX", "LC_ALL=POSIX", false},
      {"C.UTF-8", "LANG=C.UTF-8", false},
      {"nothing set", "", false},
      {"a language without tables", "LC_ALL=xx_YY.garbage", false},
      {"a path", "LC_ALL=/etc", false},
      {"a path that climbs", "LANG=../../../../tmp", false},
      {"capitals", "LANG=DE_DE", true},
      {"a control character", std::string("LANG='de\x1b'"), false},
      {"a huge value", "LANG=" + std::string(5000, 'd'), false},
      {"an odd number locale", "LC_NUMERIC=@@@ LANG=de_DE", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No --lang here, so the locale alone decides; the counter gives case0, case1 and so on,
    // keeping files and data folders apart.
    const std::string drawn = picture(c.env, "",
                                      "case" + std::to_string(n++));
    // Compared inside EXPECT_TRUE so that a failure does not print the bytes of two PNG files.
    EXPECT_TRUE(drawn == (c.german ? german : english)) << "not the " << (c.german ? "German" : "English")
                                                        << " main menu";
  }
}

}  // namespace
}  // namespace tl
