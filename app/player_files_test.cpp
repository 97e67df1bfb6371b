// The player's files as the README's table lists them (the manual page's list is made from
// the same table): a career leaves no file the table lacks, the settings row names every
// setting the game keeps, and the manual page lists each file with the table's words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/platform/atomic_file.h"
#include "engine/platform/scratch_folder.h"
#include "engine/testing/run_command.h"

namespace tl {
namespace {

using testing::Quoted;
using testing::RunCommand;

const std::filesystem::path kSource = TOUCHLINE_SOURCE_DIR;
const std::filesystem::path kBuild = TOUCHLINE_BUILD_DIR;

/// The README's table of the player's files: file name → what it holds.
std::map<std::string, std::string> PlayerFilesTable() {
  std::map<std::string, std::string> rows;
  const std::optional<std::string> readme = ReadWholeFile(kSource / "README.md");
  if (!readme) return rows;
  const size_t start = readme->find("<!-- player-files:");
  const size_t end = readme->find("<!-- end of player-files -->");
  if (start == std::string::npos || end == std::string::npos || end < start) return rows;
  const std::string table = readme->substr(start, end - start);
  const std::regex row(R"(\n\| `([^`|]+)` \| (.+) \|(?=\n))");
  for (std::sregex_iterator it(table.begin(), table.end(), row), last; it != last; ++it)
    rows[(*it)[1]] = (*it)[2];
  return rows;
}

/// The keys of the settings the game keeps (career/settings_keys.h).
std::set<std::string> SettingKeys() {
  std::set<std::string> keys;
  const std::optional<std::string> header = ReadWholeFile(kSource / "career" / "settings_keys.h");
  if (!header) return keys;
  const std::regex key(R"re(inline constexpr std::string_view k\w+ *= "(\w+)";)re");
  for (std::sregex_iterator it(header->begin(), header->end(), key), last; it != last; ++it)
    keys.insert((*it)[1]);
  return keys;
}

std::string Touchline(const std::string& args) { return "'" TOUCHLINE_BINARY "' " + args; }

TEST(PlayerFiles, ACareerLeavesNoFileTheTableLacks) {
  const auto table = PlayerFilesTable();
  ASSERT_GE(table.size(), 5u) << "no player-files table in README.md";
  ScratchFolder folder("touchline-player-files", ScratchPlace::kMemory);
  const std::string dataDir = " --data-dir " + Quoted(folder.Path());
  // A season by the bot, the book written where the hub's button writes it, then an
  // unreadable save and unreadable settings set aside at the next start.
  auto played = RunCommand(Touchline("--headless --autoplay --seasons 1 --seed 4" + dataDir));
  ASSERT_EQ(played.status, 0) << played.output;
  auto book = RunCommand(Touchline("--career-book " + Quoted(folder.Path() / "career-book.html") + dataDir));
  ASSERT_EQ(book.status, 0) << book.output;
  std::ofstream(folder.Path() / "player.mrd", std::ios::binary | std::ios::trunc) << "not a save";
  std::ofstream(folder.Path() / "settings.json", std::ios::trunc) << "{ not json";
  auto again = RunCommand(Touchline("--headless --frames 5" + dataDir));
  ASSERT_EQ(again.status, 0) << again.output;

  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    left.insert(entry.path().filename().string());
  for (const std::string& name : left) EXPECT_TRUE(table.count(name)) << name << " is not in the README's table";
  // What this run must have made, so that the check above saw something.
  for (const char* made : {"player.mrd", "player.mrd.bak", "player.mrd.bad", "settings.json",
                           "settings.json.bad", "seasons.json", "career-book.html"})
    EXPECT_TRUE(left.count(made)) << made << " was not made";
}

TEST(PlayerFiles, TheSettingsRowNamesEverySettingTheGameKeeps) {
  const auto table = PlayerFilesTable();
  ASSERT_TRUE(table.count("settings.json"));
  const std::string& row = table.at("settings.json");
  const std::set<std::string> keys = SettingKeys();
  ASSERT_GE(keys.size(), 10u) << "no keys read from career/settings_keys.h";
  for (const std::string& key : keys) EXPECT_NE(row.find("`" + key + "`"), std::string::npos) << key;
}

// roff's way of writing a text: hyphens as \-, `code` in bold.
std::string Roff(const std::string& markdown) {
  std::string out;
  bool code = false;
  for (char c : markdown) {
    if (c == '`') {
      out += code ? "\\fR" : "\\fB";
      code = !code;
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

TEST(PlayerFiles, TheManualPageListsEachFileWithTheTablesWords) {
  const std::optional<std::string> manual = ReadWholeFile(kBuild / "touchline.6");
  if (!manual) GTEST_SKIP() << "no manual page in the build (help2man is not installed)";
  const auto table = PlayerFilesTable();
  ASSERT_GE(table.size(), 5u);
  for (const auto& [name, what] : table) {
    SCOPED_TRACE(name);
    EXPECT_NE(manual->find(".I " + Roff(name) + "\n" + Roff(what) + "\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace tl
