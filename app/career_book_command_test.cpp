// touchline --career-book: a seeded career played by the bot, its book written
// from the save, and the page opened in a headless browser (Debian's chromium)
// when one is installed.
#include <gtest/gtest.h>

#include <png.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "awards/career_book.h"
#include "career/nrbf.h"
#include "career/text.h"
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
  // The page is cut by tag openings alone: a row runs from one "<tr" to the next, a cell from one
  // "<td" to the next, so closing tags stay in the pieces and the last cell also holds the row's
  // end. Without a table body the result is empty, which the callers catch by asserting the number
  // of rows. The searches resume 3 characters on, past the opening just found, or they would find
  // it again for ever.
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

// The quote after "not kept" is left off the pattern, so the title may go on with more words.
bool NotKept(const std::string& cell) { return cell.find("title=\"not kept") != std::string::npos; }

// The macro is a string literal joined to its neighbours by the compiler. The single quotes keep a
// binary path with spaces as one shell word; args goes to the shell as it is, so callers wrap
// their paths in Quoted.
std::string Touchline(const std::string& args) { return "'" TOUCHLINE_BINARY "' " + args; }

// The search moves on by one character, so overlapping finds count too: "aa" is in "aaa" twice.
size_t Count(const std::string& text, std::string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

/// A career of three seasons, played by the bot from a fixed seed and saved in `folder`.
class SeededCareer : public ::testing::Test {
 protected:
  // Runs once for the whole suite, so the three seasons are played a single time and the tests
  // share the folder. A test that needs a changed career works on a copy or in a folder of its
  // own.
  static void SetUpTestSuite() {
    folder_ = new std::filesystem::path(testing::MakeTempFolder("touchline-book"));
    played_ = new Outcome(RunCommand(Touchline("--headless --autoplay --seasons 3 --seed 19 --data-dir " +
                                        Quoted(*folder_))));
  }
  // The folder goes from the disk first, while folder_ still holds its path.
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*folder_);
    delete folder_;
    delete played_;
  }
  // The suite's run is judged here because a fatal failure in SetUp makes gtest pass over the
  // test's body. If the bot failed, each test then shows its output instead of failing later on a
  // missing save.
  void SetUp() override { ASSERT_EQ(played_->status, 0) << played_->output; }

  // Static, since gtest makes a new fixture object for each test and the suite's set-up has none
  // to fill.
  static std::filesystem::path* folder_;
  static Outcome* played_;
};
std::filesystem::path* SeededCareer::folder_ = nullptr;
Outcome* SeededCareer::played_ = nullptr;

TEST_F(SeededCareer, TheBookHasARowForEverySeasonOfTheHistory) {
  std::filesystem::path book = *folder_ / "book.html";
  Outcome written = RunCommand(Touchline("--career-book " + Quoted(book) + " --data-dir " + Quoted(*folder_)));
  ASSERT_EQ(written.status, 0) << written.output;
  // The whole output is compared, so a warning about the ledger would fail here as well.
  EXPECT_EQ(written.output, "career book: " + book.string() + "\n");
  auto html = ReadWholeFile(book);
  ASSERT_TRUE(html);
  auto saved = LoadRecordFromFile(*folder_, false);
  // pSaver is checked along with the record because the history is parsed from what it points to.
  ASSERT_TRUE(saved.record && saved.record->pSaver);
  std::vector<HistoryLine> history = ParseSeasonHistory(*saved.record->pSaver);
  ASSERT_EQ(history.size(), 3u) << *saved.record->pSaver;

  // Three seasons played and the fourth not begun: the last line is the season the
  // save is in, so the table has exactly the history's rows.
  size_t body = html->find("<tbody>"), end = html->find("</tbody>");
  ASSERT_NE(body, std::string::npos);
  std::string rows = html->substr(body, end - body);
  EXPECT_EQ(Count(rows, "<tr"), history.size());
  // The search position moves forward only: each age is looked for from where the last one was
  // found, so rows in the wrong order leave an age unfound.
  size_t at = 0;
  for (const HistoryLine& line : history) {
    SCOPED_TRACE(line.club);
    at = rows.find("<b>" + std::to_string(*line.age) + "</b>", at);
    ASSERT_NE(at, std::string::npos) << "the seasons in order";
    // The page holds the club's name with its markup characters escaped, so the plain name would
    // miss a club with an ampersand.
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
  // Row i is paired with history line i below, which needs both lists to be of one length.
  ASSERT_EQ(table.size(), history.size());
  for (size_t i = 0; i < history.size(); ++i) {
    SCOPED_TRACE(history[i].club);
    // kCells comes after the columns in the enum and so equals their number: kAge is 0,
    // kGoldenBall 6, kCells 7. The check must come before a cell is picked by its enum name, or a
    // short row would be read past its end.
    ASSERT_EQ(table[i].size(), size_t(kCells));
    // A season is found by age and club together. The null check follows at once because the lines
    // after it read through the pointer.
    const LedgerSeason* kept = ledger.Find(*history[i].age, history[i].club);
    ASSERT_NE(kept, nullptr) << "the ledger holds the season of the history line";
    ASSERT_TRUE(kept->rating && kept->place);
    EXPECT_EQ(kept->placedAfter, 10) << "the league's final placing";
    // Cell is a plain enum and prints as its number: a failure ending in 4 means the league
    // column.
    for (Cell c : {kRating, kLeague, kCups, kGoldenBall}) EXPECT_FALSE(NotKept(table[i][c])) << c;
    // The angle brackets tie the match to the cell's whole text, so a rating of 7.1 does not pass
    // for 7.15.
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

TEST_F(SeededCareer, TheBookWritesOnlyARegularFileOrANewNameAndOnlyReadsTheDataFolder) {
  namespace fs = std::filesystem;
  ScratchFolder copyScratch("touchline-book-targets", ScratchPlace::kTemporary);
  ScratchFolder outsideScratch("touchline-book-outside", ScratchPlace::kTemporary);
  const fs::path copy = copyScratch.Path() / "data";
  fs::copy(*folder_, copy, fs::copy_options::recursive);
  const fs::path outside = outsideScratch.Path();
  std::ofstream(outside / "old.html") << "an old page";
  std::ofstream(outside / "existing.html") << "a page to replace";
  fs::create_directories(outside / "folder.html");
  fs::create_symlink(outside / "old.html", outside / "link.html");
  fs::create_symlink(copy / "player.mrd", outside / "save-link.html");
  ASSERT_EQ(::mkfifo((outside / "pipe.html").c_str(), 0600), 0);
  // A device of the test's own (the null device's numbers): were the book to replace it, no
  // device of the system would be lost. Without the right to make one, that case is left out.
  const bool device = ::mknod((outside / "device.html").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  // What every file of the data folder holds before, to hold after each case.
  auto contents = [](const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
      out[e.path().filename().string()] = e.is_regular_file() ? ReadWholeFile(e.path()).value_or("?") : "(not a file)";
    return out;
  };
  const auto before = contents(copy);
  struct Case {
    const char* what;
    fs::path target;
    std::string why;  // empty: written
  };
  const Case cases[] = {
      {"a new name", outside / "book.html", ""},
      {"a regular file", outside / "existing.html", ""},
      {"a new name in the data folder", copy / "my-book.html", ""},
      {"a device", outside / "device.html", "is not a regular file"},
      {"a pipe", outside / "pipe.html", "is not a regular file"},
      {"a folder", outside / "folder.html", "is a folder"},
      {"a symbolic link", outside / "link.html", "is a symbolic link"},
      {"a link to the save", outside / "save-link.html", "is a symbolic link"},
      {"the save", copy / "player.mrd", "is one of the game's own files"},
      {"the save's backup", copy / "player.mrd.bak", "is one of the game's own files"},
      {"a set-aside save", copy / "player.mrd.bad", "is one of the game's own files"},
      {"the settings", copy / "settings.json", "is one of the game's own files"},
      {"the settings through another spelling", copy / ".." / copy.filename() / "settings.json",
       "is one of the game's own files"},
      {"the season ledger", copy / "seasons.json", "is one of the game's own files"},
      {"the lock", copy / "touchline.lock", "is one of the game's own files"},
      {"the log", copy / "touchline.log", "is one of the game's own files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.target.filename() == "device.html" && !device) continue;
    Outcome o = RunCommand("timeout 20 " + Touchline("--career-book " + Quoted(c.target) + " --data-dir " + Quoted(copy)));
    if (c.why.empty()) {
      EXPECT_EQ(o.status, 0) << o.output;
      EXPECT_NE(ReadWholeFile(c.target).value_or("").find("<!DOCTYPE html>"), std::string::npos);
      fs::remove(c.target);
    } else {
      EXPECT_EQ(o.status, 1) << o.output;
      EXPECT_EQ(o.output.rfind("touchline: career book not written: " + c.target.string() + " " + c.why, 0), 0u)
          << o.output;
      EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << o.output;
    }
    EXPECT_EQ(contents(copy), before) << "the data folder changed";
  }
  if (device) {
    EXPECT_TRUE(fs::is_character_file(outside / "device.html")) << "the device was replaced";
  }
  EXPECT_TRUE(fs::is_fifo(outside / "pipe.html"));
  EXPECT_TRUE(fs::is_symlink(outside / "link.html"));
  EXPECT_EQ(ReadWholeFile(outside / "link.html").value_or(""), "an old page") << "written through the link";

  // It only reads: a folder it may not write in still gives its book, and a mistyped
  // folder is not made.
  const fs::path mistyped = copy / "no" / "such" / "folder";
  Outcome missing = RunCommand(Touchline("--career-book " + Quoted(outside / "b.html") + " --data-dir " + Quoted(mistyped)));
  EXPECT_EQ(missing.status, 1);
  EXPECT_FALSE(fs::exists(copy / "no")) << "the mistyped folder was made";
  fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_exec);
  Outcome readOnly = RunCommand(Touchline("--career-book " + Quoted(outside / "b.html") + " --data-dir " + Quoted(copy)));
  fs::permissions(copy, fs::perms::owner_all);
  EXPECT_EQ(readOnly.status, 0) << readOnly.output;
  EXPECT_EQ(contents(copy), before);
}

// ---- the page in a browser ----

std::optional<std::filesystem::path> OnPath(const std::string& program) {
  // An unset PATH is taken as an empty one: the loop runs once, skips the empty entry and nothing
  // is found. For "/usr/bin:/bin" the entries are cut at 0 to 8 and 9 to 13, then start becomes
  // 14, past the size of 13, and the loop ends.
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
    // An empty entry, as between two colons, is passed over; it would otherwise give a path
    // relative to the current folder.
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
  // libpng's simplified reader wants the struct zeroed and its version set before the first call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which works out the buffer from it. RGB gives three bytes a pixel whatever the file holds.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  size_t unlike = 0, pixels = rgb.size() / 3;
  for (size_t i = 0; i < pixels; ++i) {
    // The distance is the sum of the three channel differences. White gives 243 + 233 + 215 = 691
    // and counts as unlike; (20, 30, 50) gives 8 + 8 + 10 = 26, within the 30 allowed for
    // smoothing and near shades. The bytes widen to int first, so a difference can be negative
    // before abs.
    int d = std::abs(rgb[3 * i] - 12) + std::abs(rgb[3 * i + 1] - 22) + std::abs(rgb[3 * i + 2] - 40);
    if (d > 30) ++unlike;
  }
  // An image of no pixels gives 0 instead of a division by zero.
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

/// The page's widths as a browser lays it out, read by a script the test adds to a copy.
struct PageWidths {
  double page = 0, viewport = 0;   ///< the document's scroll width and the window's width
  double table = 0, panel = 0;     ///< right edges of the season table and of its panel
  double scrolled = 0, scroller = 0;  ///< the table's scroll box: its content's width and its own
};

TEST_F(SeededCareer, TheSeasonTableFitsTheDesktopPageAndAPrintedPage) {
  namespace fs = std::filesystem;
  std::optional<fs::path> chromium = OnPath("chromium");
  if (!chromium) GTEST_SKIP() << "chromium is not installed (./scripts/setup installs it)";
  ScratchFolder scratch("touchline-book-width", ScratchPlace::kTemporary);  // gone however the test ends
  const fs::path work = scratch.Path();
  fs::path data = work / "data";
  fs::copy(*folder_, data, fs::copy_options::recursive);
  // Every season at the longest club name, with every cup and the title won: the widest
  // rows a career can have.
  std::string longest;
  {
    auto clubs = nlohmann::json::parse(ReadWholeFile(fs::path(TOUCHLINE_SOURCE_DATA_DIR) / "clubs.json").value());
    for (const auto& club : clubs) {
      std::string name = club["name"];
      if (name.size() > longest.size()) longest = name;
    }
  }
  LoadResult saved = LoadRecordFromFile(data, false);
  ASSERT_TRUE(saved.record && saved.record->pSaver);
  std::string lines;
  for (const HistoryLine& line : ParseSeasonHistory(*saved.record->pSaver))
    lines += std::to_string(*line.age) + "  " + longest + "  " + line.overallText + "\n";
  saved.record->pSaver = MakeText(lines);
  ASSERT_TRUE(WriteFileAtomically(SaveFilePath(data), EncodePlayerData(*saved.record), false, nullptr));
  fs::remove(SaveBackupPath(data));
  auto ledger = nlohmann::json::parse(ReadWholeFile(SeasonLedger::PathIn(data)).value());
  for (auto& season : ledger["seasons"]) {
    season["club"] = longest;
    season["place"] = 1;
    season["championsCup"] = season["worldCup"] = season["goldenBallWon"] = true;
    season["championsCupsWon"] = season["worldCupsWon"] = 1;
  }
  ASSERT_TRUE(WriteFileAtomically(SeasonLedger::PathIn(data), ledger.dump(1), false, nullptr));
  const fs::path book = work / "book.html";
  Outcome written = RunCommand(Touchline("--career-book " + Quoted(book) + " --data-dir " + Quoted(data)));
  ASSERT_EQ(written.status, 0) << written.output;
  std::string html = ReadWholeFile(book).value();
  ASSERT_NE(html.find(EscapeMarkup(longest)), std::string::npos);
  ASSERT_NE(html.find("won the World Cup"), std::string::npos);

  const std::string measure = R"(<script>addEventListener('load', function () {
    var table = document.querySelector('table'), box = table.closest('.scroll');
    document.body.setAttribute('data-widths', [document.documentElement.scrollWidth, innerWidth,
      table.getBoundingClientRect().right, table.closest('.panel').getBoundingClientRect().right,
      box.scrollWidth, box.clientWidth].join(' '));
  });</script></body>)";
  auto widths = [&](const std::string& page, int windowWidth, const std::string& name) {
    const fs::path file = work / (name + ".html");
    std::string copy = page;
    copy.replace(copy.rfind("</body>"), 7, measure);
    std::ofstream(file) << copy;
    Outcome dom = RunCommand("timeout 120 " + Quoted(*chromium) +
                             " --headless --disable-gpu --no-first-run --disable-background-networking --disable-dev-shm-usage"
                             " --disable-component-update --disable-sync --user-data-dir=" +
                             Quoted(work / "profile") + (geteuid() == 0 ? " --no-sandbox" : "") +
                             " --window-size=" + std::to_string(windowWidth) + ",1000 --dump-dom " +
                             Quoted("file://" + file.string()) + " 2>&1");
    PageWidths w;
    if (dom.output.find("No usable sandbox") != std::string::npos && !SetuidSandboxInstalled()) {
      w.viewport = -1;  // no browser could run here: the caller skips
      return w;
    }
    size_t at = dom.output.find("data-widths=\"");
    EXPECT_NE(at, std::string::npos) << dom.output.substr(0, 400);
    if (at != std::string::npos)
      std::sscanf(dom.output.c_str() + at + 13, "%lf %lf %lf %lf %lf %lf", &w.page, &w.viewport, &w.table,
                  &w.panel, &w.scrolled, &w.scroller);
    return w;
  };
  // On screen at a desktop width, and the print rules at an A4 page's width within its
  // margins (210 mm less 2 × 12 mm: 703 CSS pixels).
  std::string printed = html;
  for (size_t at = printed.find("@media print{"); at != std::string::npos; at = printed.find("@media print{", at))
    printed.replace(at, 13, "@media all{");
  struct Case {
    const char* what;
    const std::string* page;
    int width;
  };
  const Case cases[] = {{"a desktop at 1280", &html, 1280}, {"a wide desktop at 1920", &html, 1920},
                        {"a printed A4 page", &printed, 703}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageWidths w = widths(*c.page, c.width, "measure" + std::to_string(n++));
    if (w.viewport < 0)
      GTEST_SKIP() << "chromium has no sandbox it can use here: user namespaces are blocked and "
                      "Debian's chromium-sandbox is not installed (./scripts/setup test installs it)";
    ASSERT_GT(w.viewport, 0);
    EXPECT_LE(w.page, w.viewport) << "the page scrolls sideways";
    EXPECT_LE(w.scrolled, w.scroller) << "the table scrolls inside its box";
    EXPECT_LE(w.table, w.panel) << "the table runs out of its panel";
    if (c.width >= 1280) {
      EXPECT_GE(w.table, 1100) << "the page keeps to a narrow column of a wide window";
    }
  }
}

}  // namespace
}  // namespace tl
