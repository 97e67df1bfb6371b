// touchline --career-book: a seeded career played by the bot, its book written
// from the save, and the page opened in a headless browser (Debian's chromium)
// when one is installed.
#include <gtest/gtest.h>

#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "awards/career_book.h"
#include "career/save_file.h"
#include "career/season_ledger.h"
#include "engine/base/number_format.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/scratch_folder.h"
#include "engine/render/sprite_svg.h"
#include "engine/testing/harness.h"
#include "engine/testing/run_command.h"

namespace tl {
namespace {

using Outcome = testing::CommandOutcome;
using testing::Quoted;
using testing::RunCommand;

/// The season table's rows, each as its cells' markup.
std::vector<std::vector<std::string>> TableRows(const std::string& html) {
  std::vector<std::vector<std::string>> rows;
  size_t body = html.find("<tbody>"), end = html.find("</tbody>");
  if (body == std::string::npos || end == std::string::npos) return rows;
  std::string table = html.substr(body, end - body);
  for (size_t tr = table.find("<tr"); tr != std::string::npos;) {
    size_t next = table.find("<tr", tr + 3);
    std::string row = table.substr(tr, next == std::string::npos ? std::string::npos : next - tr);
    std::vector<std::string> cells;
    for (size_t td = row.find("<td"); td != std::string::npos;) {
      size_t after = row.find("<td", td + 3);
      cells.push_back(row.substr(td, after == std::string::npos ? std::string::npos : after - td));
      td = after;
    }
    rows.push_back(std::move(cells));
    tr = next;
  }
  return rows;
}

// The cells of a row: age, club, rating, overall, league, cups, golden ball.
enum Cell { kAge, kClub, kRating, kOverall, kLeague, kCups, kGoldenBall, kCells };

bool NotKept(const std::string& cell) { return cell.find("title=\"not kept") != std::string::npos; }

std::string Touchline(const std::string& args) { return "'" TOUCHLINE_BINARY "' " + args; }

size_t Count(const std::string& text, std::string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

/// A career of three seasons, played by the bot from a fixed seed and saved in `folder`.
class SeededCareer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new std::filesystem::path(testing::MakeTempFolder("touchline-book"));
    played_ = new Outcome(RunCommand(Touchline("--headless --autoplay --seasons 3 --seed 19 --data-dir " +
                                        Quoted(*folder_))));
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*folder_);
    delete folder_;
    delete played_;
  }
  void SetUp() override { ASSERT_EQ(played_->status, 0) << played_->output; }

  static std::filesystem::path* folder_;
  static Outcome* played_;
};
std::filesystem::path* SeededCareer::folder_ = nullptr;
Outcome* SeededCareer::played_ = nullptr;

TEST_F(SeededCareer, TheBookHasARowForEverySeasonOfTheHistory) {
  std::filesystem::path book = *folder_ / "book.html";
  Outcome written = RunCommand(Touchline("--career-book " + Quoted(book) + " --data-dir " + Quoted(*folder_)));
  ASSERT_EQ(written.status, 0) << written.output;
  EXPECT_EQ(written.output, "career book: " + book.string() + "\n");
  auto html = ReadWholeFile(book);
  ASSERT_TRUE(html);
  auto saved = LoadRecordFromFile(*folder_, false);
  ASSERT_TRUE(saved.record && saved.record->pSaver);
  std::vector<HistoryLine> history = ParseSeasonHistory(*saved.record->pSaver);
  ASSERT_EQ(history.size(), 3u) << *saved.record->pSaver;

  // Three seasons played and the fourth not begun: the last line is the season the
  // save is in, so the table has exactly the history's rows.
  size_t body = html->find("<tbody>"), end = html->find("</tbody>");
  ASSERT_NE(body, std::string::npos);
  std::string rows = html->substr(body, end - body);
  EXPECT_EQ(Count(rows, "<tr"), history.size());
  size_t at = 0;
  for (const HistoryLine& line : history) {
    SCOPED_TRACE(line.club);
    at = rows.find("<b>" + std::to_string(*line.age) + "</b>", at);
    ASSERT_NE(at, std::string::npos) << "the seasons in order";
    size_t club = rows.find(EscapeMarkup(line.club), at);
    size_t overall = rows.find("num ovr\">" + line.overallText + "<", at);
    EXPECT_NE(club, std::string::npos);
    EXPECT_NE(overall, std::string::npos);
  }
  EXPECT_NE(html->find(EscapeMarkup(*saved.record->pName)), std::string::npos);

  // The season ledger kept every finished season: each row has its rating, its final
  // league placing, its cups and its place at the golden ball.
  std::string ledgerError;
  SeasonLedger ledger = SeasonLedger::Read(*folder_, &ledgerError);
  ASSERT_EQ(ledgerError, "");
  std::vector<std::vector<std::string>> table = TableRows(*html);
  ASSERT_EQ(table.size(), history.size());
  for (size_t i = 0; i < history.size(); ++i) {
    SCOPED_TRACE(history[i].club);
    ASSERT_EQ(table[i].size(), size_t(kCells));
    const LedgerSeason* kept = ledger.Find(*history[i].age, history[i].club);
    ASSERT_NE(kept, nullptr) << "the ledger holds the season of the history line";
    ASSERT_TRUE(kept->rating && kept->place);
    EXPECT_EQ(kept->placedAfter, 10) << "the league's final placing";
    for (Cell c : {kRating, kLeague, kCups, kGoldenBall}) EXPECT_FALSE(NotKept(table[i][c])) << c;
    EXPECT_NE(table[i][kRating].find(">" + FormatFloat(*kept->rating, '.') + "<"), std::string::npos)
        << table[i][kRating];
    EXPECT_NE(table[i][kLeague].find(Ordinal(*kept->place)), std::string::npos) << table[i][kLeague];
  }
}

TEST_F(SeededCareer, ABookWithoutItsLedgerShowsWhatTheSaveKeeps) {
  struct Case {
    const char* name;
    std::optional<std::string> ledger;  // absent: no ledger file
    bool warned;
  };
  const Case cases[] = {
      {"missing", std::nullopt, false},
      {"not JSON", std::string("{\"version\": 1, \"seasons\": [ {\"age\""), true},
      {"a folder in its place", std::string(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch("touchline-book-ledger", ScratchPlace::kTemporary);
    const std::filesystem::path& copy = scratch.Path();
    std::filesystem::copy(*folder_, copy, std::filesystem::copy_options::recursive |
                                              std::filesystem::copy_options::overwrite_existing);
    std::filesystem::path file = SeasonLedger::PathIn(copy);
    std::filesystem::remove(file);
    if (c.ledger && c.ledger->empty()) {
      std::filesystem::create_directories(file);
    } else if (c.ledger) {
      ASSERT_TRUE(WriteFileAtomically(file, *c.ledger, false, nullptr));
    }
    std::filesystem::path book = copy / "book.html";
    Outcome written = RunCommand(Touchline("--career-book " + Quoted(book) + " --data-dir " + Quoted(copy)));
    ASSERT_EQ(written.status, 0) << written.output;
    EXPECT_EQ(written.output.find("touchline: season ledger left out: ") != std::string::npos, c.warned)
        << written.output;
    auto html = ReadWholeFile(book);
    ASSERT_TRUE(html);
    std::vector<std::vector<std::string>> table = TableRows(*html);
    ASSERT_EQ(table.size(), 3u);
    // Past seasons: the history's overall, "–" for the rest; the season the save is in
    // keeps its rating from the record.
    for (size_t i = 0; i + 1 < table.size(); ++i) {
      ASSERT_EQ(table[i].size(), size_t(kCells));
      for (Cell cell : {kRating, kLeague, kCups, kGoldenBall}) EXPECT_TRUE(NotKept(table[i][cell])) << i << cell;
      EXPECT_FALSE(NotKept(table[i][kOverall]));
    }
    EXPECT_FALSE(NotKept(table.back()[kRating]));
  }
}

TEST_F(SeededCareer, ANewCareerStartsAFreshLedger) {
  ScratchFolder scratch("touchline-book-new", ScratchPlace::kTemporary);
  const std::filesystem::path& folder = scratch.Path();
  // The ledger of a career gone before, with a season the new one never plays.
  SeasonLedger old;
  PlayerData gone;
  gone.pAge = 33;
  gone.pMatchCount = 5;
  old.Note(gone, "Gone FC");
  ASSERT_TRUE(old.Write(folder, nullptr));
  Outcome played = RunCommand(Touchline("--headless --autoplay --seasons 1 --seed 7 --data-dir " + Quoted(folder)));
  ASSERT_EQ(played.status, 0) << played.output;
  std::string error;
  SeasonLedger ledger = SeasonLedger::Read(folder, &error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(ledger.Seasons().size(), 1u) << ledger.ToJson();
  EXPECT_EQ(ledger.Seasons()[0].age, 17);
  EXPECT_EQ(ledger.Seasons()[0].placedAfter, 10);
}

TEST_F(SeededCareer, TheCommandLineSaysWhatWentWrong) {
  ScratchFolder scratch("touchline-book-empty", ScratchPlace::kTemporary);
  const std::filesystem::path& empty = scratch.Path();
  std::filesystem::path book = empty / "book.html";
  struct Case {
    std::string args;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {"--career-book " + Quoted(book) + " --data-dir " + Quoted(empty), 1,
       "touchline: career book not written: no career saved in " + empty.string() + "\n"},
      {"--career-book " + Quoted(empty / "no such folder" / "book.html") + " --data-dir " +
           Quoted(*folder_),
       1, "touchline: career book not written: "},
      {"--career-book " + Quoted(book) + " --autoplay", 2,
       "touchline: --career-book cannot go with --autoplay (see touchline --help)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome o = RunCommand(Touchline(c.args));
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.output.rfind(c.says, 0), 0u) << o.output;
    EXPECT_FALSE(std::filesystem::exists(book));
  }
}

// ---- the page in a browser ----

std::optional<std::filesystem::path> OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

/// Whether Debian's chromium-sandbox is in place: its helper, owned by root with the setuid bit.
bool SetuidSandboxInstalled() {
  struct stat s {};
  return stat("/usr/lib/chromium/chrome-sandbox", &s) == 0 && s.st_uid == 0 && (s.st_mode & S_ISUID);
}

/// The share of a PNG's pixels that differ clearly from the page's night navy.
std::optional<double> ShareUnlikeTheBackground(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  size_t unlike = 0, pixels = rgb.size() / 3;
  for (size_t i = 0; i < pixels; ++i) {
    int d = std::abs(rgb[3 * i] - 12) + std::abs(rgb[3 * i + 1] - 22) + std::abs(rgb[3 * i + 2] - 40);
    if (d > 30) ++unlike;
  }
  return pixels ? double(unlike) / double(pixels) : 0.0;
}

TEST_F(SeededCareer, TheBookOpensInAHeadlessBrowserWithItsTextAndPictures) {
  std::optional<std::filesystem::path> chromium = OnPath("chromium");
  if (!chromium) GTEST_SKIP() << "chromium is not installed (./scripts/setup installs it)";
  ScratchFolder scratch("touchline-book-browser", ScratchPlace::kTemporary);  // gone however the test ends
  const std::filesystem::path& work = scratch.Path();
  std::filesystem::path book = work / "book.html", picture = work / "book.png";
  ASSERT_EQ(RunCommand(Touchline("--career-book " + Quoted(book) + " --data-dir " + Quoted(*folder_))).status, 0);
  // No network, no first-run chores, a profile of its own. Chromium refuses its sandbox to
  // root, so root runs it without; any other user gets the sandbox from user namespaces or,
  // where the system blocks those (a chroot, some containers and hardened kernels), from the
  // setuid helper of Debian's chromium-sandbox. Its shared memory goes in the temporary
  // folder, not in /dev/shm, which may be small or read-only.
  std::string browser = Quoted(*chromium) +
                        " --headless --disable-gpu --disable-quic --no-first-run"
                        " --disable-background-networking --disable-component-update --disable-sync"
                        " --disable-dev-shm-usage --hide-scrollbars --user-data-dir=" +
                        Quoted(work / "profile") +
                        (geteuid() == 0 ? " --no-sandbox" : "");
  std::string page = Quoted("file://" + book.string());
  Outcome shot = RunCommand("timeout 120 " + browser + " --window-size=1000,1400 --screenshot=" +
                     Quoted(picture) + " " + page);
  if (!std::filesystem::is_regular_file(picture) &&
      shot.output.find("No usable sandbox") != std::string::npos && !SetuidSandboxInstalled())
    GTEST_SKIP() << "chromium has no sandbox it can use here: user namespaces are blocked and "
                    "Debian's chromium-sandbox is not installed (./scripts/setup test installs it)";
  ASSERT_TRUE(std::filesystem::is_regular_file(picture)) << shot.output;
  std::optional<double> share = ShareUnlikeTheBackground(picture);
  ASSERT_TRUE(share) << "not a PNG: " << picture;
  EXPECT_GT(*share, 0.25) << "the page is (nearly) blank: " << picture;

  // The DOM the browser built holds the career's text (a serialised DOM escapes only
  // &, < and > in text).
  auto asText = [](const std::string& text) {
    std::string out;
    for (char c : text) out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return out;
  };
  Outcome dom = RunCommand("(timeout 120 " + browser + " --dump-dom " + page + " 2>/dev/null)");
  auto saved = LoadRecordFromFile(*folder_, false);
  ASSERT_TRUE(saved.record && saved.record->pName);
  for (const std::string& text : {asText(*saved.record->pName), std::string("Season by season"),
                                  std::string("Trophy cabinet"), std::string("Rating and overall")})
    EXPECT_NE(dom.output.find(text), std::string::npos) << text;
  EXPECT_GE(Count(dom.output, "<svg"), 5u);
}

}  // namespace
}  // namespace tl
