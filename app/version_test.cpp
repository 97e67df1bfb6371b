// One version everywhere: the one the game is built as (the project's version in
// CMakeLists.txt) is what --version prints, what the main menu shows, what the metainfo's
// release and the manual page name, and what debian/changelog's top entry is for; the
// metainfo's release is dated by that entry.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "app/testing/game_harness.h"
#include "engine/platform/atomic_file.h"
#include "engine/testing/run_command.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

const std::filesystem::path kSource = TOUCHLINE_SOURCE_DIR;
const std::filesystem::path kBuild = TOUCHLINE_BUILD_DIR;

/// The first group of `pattern` in the file's text, or nothing (no file, no match).
std::optional<std::string> Find(const std::optional<std::string>& text, const char* pattern) {
  std::smatch m;
  if (!text || !std::regex_search(*text, m, std::regex(pattern))) return std::nullopt;
  return m[1].str();
}

std::optional<std::string> MenuVersion() {
  testing::GameHarness h;
  h.Load("MainMenu");
  h.RunFrames(1);
  TextLabel* label = h.engine().FindComponent<TextLabel>("Version").Get();
  if (!label || label->text.rfind('v', 0) != 0) return std::nullopt;
  return label->text.substr(1);
}

TEST(VersionEverywhere, EveryPlaceSaysTheVersionTheGameWasBuiltAs) {
  const std::optional<std::string> metainfo =
      ReadWholeFile(kBuild / (TOUCHLINE_APPSTREAM_ID ".metainfo.xml"));
  const std::optional<std::string> changelog = ReadWholeFile(kSource / "debian" / "changelog");
  ASSERT_TRUE(metainfo);
  ASSERT_TRUE(changelog);
  struct Place {
    const char* what;
    std::optional<std::string> says;
  };
  const Place places[] = {
      {"touchline --version",
       Find(testing::RunCommand("'" TOUCHLINE_BINARY "' --version").output, R"(^touchline (\S+)\n$)")},
      {"the main menu's version line", MenuVersion()},
      {"the metainfo's release", Find(metainfo, R"re(<release version="([^"]*)")re")},
      {"debian/changelog's top entry", Find(changelog, R"(^touchline \(([^)]*)\) )")},
  };
  for (const Place& p : places) {
    EXPECT_EQ(p.says.value_or("(none)"), TOUCHLINE_VERSION) << p.what;
  }
  // Built only where help2man is installed.
  std::optional<std::string> manual = ReadWholeFile(kBuild / "touchline.6");
  if (manual) {
    EXPECT_EQ(Find(manual, R"re(\n\.TH [^\n]*"touchline ([^"]*)")re").value_or("(none)"), TOUCHLINE_VERSION)
        << "the manual page's title line";
  }

  // The release's date is the changelog entry's: " -- name <mail>  Thu, 24 Dec 2026 ...".
  std::smatch d;
  const std::string text = *changelog;
  ASSERT_TRUE(std::regex_search(text, d, std::regex(R"(\n -- [^\n]*  \w{3}, (\d{1,2}) (\w{3}) (\d{4}) )")));
  const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const size_t month = months.find(d[2].str()) / 3 + 1;
  auto twoDigits = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  const std::string date = d[3].str() + "-" + twoDigits(int(month)) + "-" + twoDigits(std::stoi(d[1].str()));
  EXPECT_EQ(Find(metainfo, R"re(<release [^>]*date="([^"]*)")re").value_or("(none)"), date);
}

}  // namespace
}  // namespace tl
