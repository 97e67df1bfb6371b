// The player's data folder in hostile states: each of its files missing, damaged, of the
// wrong type, huge (sparse), a pipe, a folder, a symbolic link or unreadable. Each state goes
// through a real start (a window, offscreen), a season of the bot and a career book, and for
// each must hold: the career is never lost (the save and its backup read back as the game's
// own saves, moved on by the bot's season; or, where the game refuses the folder, exactly as
// they were), no run blocks (each has a time limit) or aborts, and a person reads one clear
// line about the file wherever something needed saying.
//
// Run as root, file modes bind nobody: the runs then go as the user "nobody" (setpriv), on
// folders given to that user, so that an unreadable file is unreadable for the game too
// (where setpriv cannot take that user, the unreadable rows are skipped and say so).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "career/nrbf.h"
#include "career/save_file.h"
#include "engine/platform/atomic_file.h"
#include "engine/testing/harness.h"
#include "engine/testing/run_command.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using testing::Quoted;
using testing::RunCommand;

// A window without a display. The system's GL libraries keep a few allocations in every
// windowed run; leaks are the headless runs' to find.
constexpr const char* kOffscreenWindow =
    "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0";
// A file far larger than memory that takes no room on the disk.
constexpr off_t kHugeSize = off_t(64) << 30;

enum class State {
  kMissing,
  kDamaged,
  kWrongType,
  kHuge,
  kPipe,
  kFolder,
  kLink,          // a symbolic link to a good copy outside the folder
  kDanglingLink,  // a symbolic link to nothing
  kUnreadable,
  kOutOfRange,    // settings only: values outside their keys' ranges
  kNested,        // settings only: nested 30 000 deep (within the size bound)
  kBadUtf8,       // settings only: a key that is no UTF-8
};

enum class Holds {
  kPlays,    // every run succeeds and the bot's season moves the career on
  kRefuses,  // the game refuses to start and changes nothing of the career
};

struct HostileCase {
  const char* name;
  const char* file;
  State state;
  Holds holds;
  /// What the person reads at the start: a piece of one "touchline:" line ("" when the
  /// state needs no word: the file is not read, or is the game's to replace).
  const char* line;
};

const HostileCase kCases[] = {
    // The save: a damaged one is set aside and the backup takes its place; one the game may
    // not open is no damaged save: the game stops and leaves it; a link is saved through.
    {"SaveMissing", "player.mrd", State::kMissing, Holds::kPlays, "career restored from"},
    {"SaveDamaged", "player.mrd", State::kDamaged, Holds::kPlays, "is unreadable"},
    {"SaveOfAnotherClass", "player.mrd", State::kWrongType, Holds::kPlays, "is unreadable"},
    {"SaveHuge", "player.mrd", State::kHuge, Holds::kPlays, "bytes, more than the 1048576"},
    {"SavePipe", "player.mrd", State::kPipe, Holds::kPlays, "it is a pipe, not a file"},
    {"SaveFolder", "player.mrd", State::kFolder, Holds::kPlays, "it is a folder, not a file"},
    {"SaveLink", "player.mrd", State::kLink, Holds::kPlays, "through the link"},
    {"SaveDanglingLink", "player.mrd", State::kDanglingLink, Holds::kPlays, "through the link"},
    {"SaveUnreadable", "player.mrd", State::kUnreadable, Holds::kRefuses, "Permission denied; it is left as it is"},
    // The backup: not read while the save is good, and replaced by the next save's.
    {"BackupMissing", "player.mrd.bak", State::kMissing, Holds::kPlays, ""},
    {"BackupDamaged", "player.mrd.bak", State::kDamaged, Holds::kPlays, ""},
    {"BackupOfAnotherClass", "player.mrd.bak", State::kWrongType, Holds::kPlays, ""},
    {"BackupHuge", "player.mrd.bak", State::kHuge, Holds::kPlays, ""},
    {"BackupPipe", "player.mrd.bak", State::kPipe, Holds::kPlays, "is not a file: kept as"},
    {"BackupFolder", "player.mrd.bak", State::kFolder, Holds::kPlays, "is not a file: kept as"},
    {"BackupLink", "player.mrd.bak", State::kLink, Holds::kPlays, ""},
    {"BackupDanglingLink", "player.mrd.bak", State::kDanglingLink, Holds::kPlays, ""},
    {"BackupUnreadable", "player.mrd.bak", State::kUnreadable, Holds::kPlays, ""},
    // The settings: whatever they are, the career saved goes on ("Continue" follows it).
    {"SettingsMissing", "settings.json", State::kMissing, Holds::kPlays, "\"Tutorial\" taken as 1"},
    {"SettingsDamaged", "settings.json", State::kDamaged, Holds::kPlays, "kept as"},
    {"SettingsOfWrongTypes", "settings.json", State::kWrongType, Holds::kPlays, "is not an integer"},
    {"SettingsHuge", "settings.json", State::kHuge, Holds::kPlays, "more than the 65536"},
    {"SettingsPipe", "settings.json", State::kPipe, Holds::kPlays, "it is a pipe, not a file"},
    {"SettingsFolder", "settings.json", State::kFolder, Holds::kPlays, "it is a folder, not a file"},
    {"SettingsLink", "settings.json", State::kLink, Holds::kPlays, ""},
    {"SettingsDanglingLink", "settings.json", State::kDanglingLink, Holds::kPlays, "\"Tutorial\" taken as 1"},
    {"SettingsUnreadable", "settings.json", State::kUnreadable, Holds::kPlays, "Permission denied; it is left as it is"},
    {"SettingsOutOfRange", "settings.json", State::kOutOfRange, Holds::kPlays, "\"Diff\" 2 is outside 0 to 1, taken as 0"},
    {"SettingsNested", "settings.json", State::kNested, Holds::kPlays, "nested deeper than an object of integers"},
    {"SettingsNotUtf8", "settings.json", State::kBadUtf8, Holds::kPlays, "kept as"},
    // The season ledger: a convenience beside the save, started afresh when it is no ledger.
    {"LedgerMissing", "seasons.json", State::kMissing, Holds::kPlays, ""},
    {"LedgerDamaged", "seasons.json", State::kDamaged, Holds::kPlays, ""},
    {"LedgerOfWrongTypes", "seasons.json", State::kWrongType, Holds::kPlays, ""},
    {"LedgerHuge", "seasons.json", State::kHuge, Holds::kPlays, ""},
    {"LedgerPipe", "seasons.json", State::kPipe, Holds::kPlays, ""},
    {"LedgerFolder", "seasons.json", State::kFolder, Holds::kPlays, ""},
    {"LedgerLink", "seasons.json", State::kLink, Holds::kPlays, ""},
    {"LedgerDanglingLink", "seasons.json", State::kDanglingLink, Holds::kPlays, ""},
    {"LedgerUnreadable", "seasons.json", State::kUnreadable, Holds::kPlays, ""},
    // The lock: one that cannot be taken lets no game start (two would overwrite each other).
    {"LockMissing", "touchline.lock", State::kMissing, Holds::kPlays, ""},
    {"LockDamaged", "touchline.lock", State::kDamaged, Holds::kPlays, ""},
    {"LockOfAnotherKind", "touchline.lock", State::kWrongType, Holds::kPlays, ""},
    {"LockHuge", "touchline.lock", State::kHuge, Holds::kPlays, ""},
    {"LockPipe", "touchline.lock", State::kPipe, Holds::kRefuses, "it is a pipe, not the game's lock file; remove it"},
    {"LockFolder", "touchline.lock", State::kFolder, Holds::kRefuses, "it is a folder, not the game's lock file; remove it"},
    {"LockLink", "touchline.lock", State::kLink, Holds::kRefuses, "it is a symbolic link, not the game's lock file; remove it"},
    {"LockDanglingLink", "touchline.lock", State::kDanglingLink, Holds::kRefuses, "it is a symbolic link, not the game's lock file"},
    {"LockUnreadable", "touchline.lock", State::kUnreadable, Holds::kRefuses, "cannot take the lock"},
    // The log (written by a windowed game only): one that cannot be written is said, and the
    // game plays on with the log on the terminal.
    {"LogMissing", "touchline.log", State::kMissing, Holds::kPlays, ""},
    {"LogDamaged", "touchline.log", State::kDamaged, Holds::kPlays, ""},
    {"LogOfAnotherKind", "touchline.log", State::kWrongType, Holds::kPlays, ""},
    {"LogHuge", "touchline.log", State::kHuge, Holds::kPlays, ""},
    {"LogPipe", "touchline.log", State::kPipe, Holds::kPlays, "is a pipe, not a file"},
    {"LogFolder", "touchline.log", State::kFolder, Holds::kPlays, "is a folder, not a file"},
    {"LogLink", "touchline.log", State::kLink, Holds::kPlays, "is a symbolic link, not a file"},
    {"LogDanglingLink", "touchline.log", State::kDanglingLink, Holds::kPlays, "is a symbolic link, not a file"},
    {"LogUnreadable", "touchline.log", State::kUnreadable, Holds::kPlays, "Permission denied"},
};

std::optional<PlayerData> RecordIn(const fs::path& file) {
  std::optional<std::string> bytes = ReadWholeFile(file, nullptr, nullptr, kLargestSave);
  return bytes ? DecodePlayerData(*bytes, nullptr) : std::nullopt;
}

std::string Bytes(const fs::path& file) { return ReadWholeFile(file, nullptr, nullptr, kLargestSave).value_or("<none>"); }

// Whether a line of `output` begins "touchline:" and holds `piece`.
bool SaysOnOneLine(const std::string& output, const std::string& piece) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("touchline:", 0) == 0 && line.find(piece) != std::string::npos) return true;
  return false;
}

class HostileDataFolderTest : public ::testing::TestWithParam<HostileCase> {
 protected:
  static void SetUpTestSuite() {
    base_ = testing::MakeTempFolder("touchline-hostile-base");
    // The career every state is tried on: a season of the bot.
    const auto played = RunCommand("'" TOUCHLINE_BINARY "' --headless --autoplay --seasons 1 --seed 7 --data-dir " +
                                   Quoted(base_ / "data"));
    ASSERT_EQ(played.status, 0) << played.output;
    root_ = ::geteuid() == 0;
    if (root_) dropsPrivileges_ = RunCommand("setpriv --reuid=65534 --regid=65534 --clear-groups true").status == 0;
  }
  static void TearDownTestSuite() { fs::remove_all(base_); }

  void TearDown() override {
    if (folder_.empty()) return;
    RunCommand("chmod -R u+rwX " + Quoted(folder_));
    fs::remove_all(folder_);
  }

  // The command that runs the game with `args` as the player would, within a time limit
  // (status 137: it blocked).
  std::string Game(const std::string& args, const std::string& env = "") const {
    return env + " timeout -s KILL 60 " + (AsNobody() ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "") +
           "'" TOUCHLINE_BINARY "' " + args;
  }

  // Whether the runs go as "nobody": as root, where that user can be taken.
  static bool AsNobody() { return root_ && dropsPrivileges_; }

  // Puts `file` of `data` into `state`; `elsewhere` holds what links lead to.
  static void Spoil(const fs::path& data, const fs::path& elsewhere, const std::string& file, State state) {
    const fs::path path = data / file;
    const std::string good = Bytes(path);
    std::error_code ec;
    fs::remove(path, ec);
    const bool save = file.rfind("player.mrd", 0) == 0;
    const bool settings = file == "settings.json";
    switch (state) {
      case State::kMissing: break;
      case State::kDamaged:
        ASSERT_TRUE(WriteFileAtomically(path, save ? good.substr(0, good.size() / 2) : "{\"Tutorial\": 1, \"Ind\"\x01\xff", false, nullptr));
        break;
      case State::kWrongType: {
        std::string other = good;
        if (save && other.find("PlayerData") != std::string::npos) other.replace(other.find("PlayerData"), 10, "PlayerDatb");
        if (!save) other = settings ? "{\"Ind\": true, \"Tutorial\": \"1\"}" : "[1, 2, 3]";
        ASSERT_TRUE(WriteFileAtomically(path, other, false, nullptr));
        break;
      }
      case State::kHuge: {
        ASSERT_TRUE(WriteFileAtomically(path, good == "<none>" ? "" : good, false, nullptr));
        ASSERT_EQ(::truncate(path.c_str(), kHugeSize), 0) << "no sparse file here";
        break;
      }
      case State::kPipe: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
      case State::kFolder:
        fs::create_directories(path / "inside");
        break;
      case State::kLink:
        ASSERT_TRUE(WriteFileAtomically(elsewhere / file, good == "<none>" ? "" : good, false, nullptr));
        fs::create_symlink(elsewhere / file, path);
        break;
      case State::kDanglingLink: fs::create_symlink(elsewhere / ("no-" + file), path); break;
      case State::kUnreadable:
        ASSERT_TRUE(WriteFileAtomically(path, good == "<none>" ? "" : good, false, nullptr));
        fs::permissions(path, fs::perms::none);
        break;
      case State::kOutOfRange:
        ASSERT_TRUE(WriteFileAtomically(path, "{\"Diff\": 2, \"Ind\": -1, \"Tutorial\": 2, \"FirstTime\": 1}", false, nullptr));
        break;
      case State::kNested:
        ASSERT_TRUE(WriteFileAtomically(path, "{\"Ind\": " + std::string(30000, '[') + std::string(30000, ']') + "}", false, nullptr));
        break;
      case State::kBadUtf8:
        ASSERT_TRUE(WriteFileAtomically(path, "{\"Tutorial\": 1, \"\xc3\x28\": 1}", false, nullptr));
        break;
    }
  }

  static fs::path base_;
  static bool root_;
  static bool dropsPrivileges_;
  fs::path folder_;
};

fs::path HostileDataFolderTest::base_;
bool HostileDataFolderTest::root_ = false;
bool HostileDataFolderTest::dropsPrivileges_ = false;

TEST_P(HostileDataFolderTest, TheCareerIsKeptNothingBlocksAndOneLineSaysWhy) {
  const HostileCase& c = GetParam();
  if (c.state == State::kUnreadable && root_ && !dropsPrivileges_)
    GTEST_SKIP() << "run as root without setpriv: file modes would bind no game here";
  folder_ = testing::MakeTempFolder("touchline-hostile");
  const fs::path data = folder_ / "data", elsewhere = folder_ / "elsewhere";
  fs::copy(base_ / "data", data, fs::copy_options::recursive);
  fs::create_directories(elsewhere);
  const std::optional<PlayerData> base = RecordIn(base_ / "data" / "player.mrd");
  ASSERT_TRUE(base && base->pName);
  Spoil(data, elsewhere, c.file, c.state);
  if (HasFatalFailure()) return;
  if (AsNobody()) {
    ASSERT_EQ(RunCommand("chown -R -h 65534:65534 " + Quoted(folder_)).status, 0);
  }
  const std::string live = Bytes(SaveFilePath(data)), backup = Bytes(SaveBackupPath(data));

  // A real start, in a window (offscreen): the main menu, then a normal quit.
  const auto start = RunCommand(Game("--frames 30 --data-dir " + Quoted(data),
                                     kOffscreenWindow));
  // A season of the bot from there, and the career's book.
  const auto season = RunCommand(Game("--headless --autoplay --seasons 1 --seed 9 --data-dir " + Quoted(data)));
  const auto book = RunCommand(Game("--career-book " + Quoted(folder_ / "book.html") + " --data-dir " + Quoted(data)));

  for (const auto* run : {&start, &season, &book}) {
    SCOPED_TRACE(run->output);
    EXPECT_NE(run->status, 137) << "blocked (killed at the time limit)";
    EXPECT_TRUE(run->status == 0 || run->status == 1) << "status " << run->status;
    EXPECT_EQ(run->output.find("bad_alloc"), std::string::npos);
    EXPECT_EQ(run->output.find("terminate called"), std::string::npos);
    if (run->status == 1) {
      EXPECT_TRUE(SaysOnOneLine(run->output, "")) << "a failure without its line";
    }
  }
  if (*c.line) {
    EXPECT_TRUE(SaysOnOneLine(start.output, c.line)) << "no line says: " << c.line;
  }

  if (c.holds == Holds::kRefuses) {
    EXPECT_EQ(start.status, 1) << start.output;
    EXPECT_EQ(season.status, 1) << season.output;
    EXPECT_TRUE(SaysOnOneLine(season.output, c.line)) << season.output;
    // Nothing of the career changed.
    EXPECT_EQ(Bytes(SaveFilePath(data)), live);
    EXPECT_EQ(Bytes(SaveBackupPath(data)), backup);
    if (c.state == State::kUnreadable) {
      EXPECT_EQ(fs::status(data / c.file).permissions() & fs::perms::all, fs::perms::none) << "the file was changed";
      EXPECT_FALSE(fs::exists(SaveRejectPath(data))) << "a save it could not open was set aside";
    }
    return;
  }
  EXPECT_EQ(start.status, 0) << start.output;
  EXPECT_EQ(season.status, 0) << season.output;
  EXPECT_EQ(book.status, 0) << book.output;
  // The career went on from the saved one: the same footballer, a season older; the
  // backup is the game's own save before the last.
  const std::optional<PlayerData> now = RecordIn(SaveFilePath(data));
  ASSERT_TRUE(now) << "no save after the season";
  ASSERT_TRUE(now->pName);
  // A new career would have another name and other rivals (both drawn); a career restored
  // from the backup may stand a save behind the one spoiled, never a season.
  EXPECT_EQ(*now->pName, *base->pName) << "another career";
  EXPECT_TRUE(SameContent(now->pFootOne, base->pFootOne) && SameContent(now->pFootFive, base->pFootFive))
      << "another career";
  EXPECT_GE(now->pAge, base->pAge) << "the career went back";
  EXPECT_NE(season.output.find("autoplay: seasons=1 "), std::string::npos) << season.output;
  const std::optional<PlayerData> before = RecordIn(SaveBackupPath(data));
  ASSERT_TRUE(before) << "no backup after the season";
  EXPECT_TRUE(before->pName && *before->pName == *base->pName);
  EXPECT_NE(Bytes(folder_ / "book.html").find(*base->pName), std::string::npos) << "the book is not of the career";
  const bool written = std::string(c.file) == "player.mrd" || std::string(c.file) == "settings.json" ||
                       std::string(c.file) == "seasons.json";
  if (written && (c.state == State::kLink || c.state == State::kDanglingLink)) {
    // Written through the link: it is still a link, and leads to a file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(data / c.file))) << "the link was replaced by a file";
    EXPECT_TRUE(fs::is_regular_file(data / c.file)) << "nothing was written through the link";
  }
  if (std::string(c.file) == "player.mrd" && (c.state == State::kLink || c.state == State::kDanglingLink)) {
    // Its file holds the career.
    std::optional<PlayerData> linked = RecordIn(fs::read_symlink(data / c.file));
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->pAge, now->pAge);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFileInEveryState, HostileDataFolderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& row) { return std::string(row.param.name); });

TEST(FirstLaunchTest, AFirstLaunchIsNoErrorAndOnlyTheLogNotesIt) {
  const fs::path folder = testing::MakeTempFolder("touchline-first-launch");
  const auto headless = RunCommand("'" TOUCHLINE_BINARY "' --headless --frames 3 --data-dir " + Quoted(folder / "a"));
  EXPECT_EQ(headless.status, 0) << headless.output;
  EXPECT_EQ(headless.output.find("No save files found"), std::string::npos) << headless.output;
  EXPECT_EQ(headless.output.find("error"), std::string::npos) << headless.output;
  const auto window = RunCommand(std::string(kOffscreenWindow) + " '" TOUCHLINE_BINARY "' --frames 3 --data-dir " +
                                 Quoted(folder / "b"));
  EXPECT_EQ(window.status, 0) << window.output;
  EXPECT_EQ(window.output.find("No save files found"), std::string::npos) << window.output;
  const std::string log = ReadWholeFile(folder / "b" / "touchline.log").value_or("");
  EXPECT_NE(log.find("No save files found\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("error: No save files found"), std::string::npos) << log;
  fs::remove_all(folder);
}

TEST(ToolsReadingFilesTest, AFileLargerThanAnySaveIsRefusedWithOneLineBeforeItIsRead) {
  const fs::path folder = testing::MakeTempFolder("touchline-huge-save");
  const fs::path data = folder / "data";
  fs::create_directories(data);
  ASSERT_TRUE(WriteFileAtomically(SaveFilePath(data), "", false, nullptr));
  ASSERT_EQ(::truncate(SaveFilePath(data).c_str(), kHugeSize), 0);
  const struct {
    const char* what;
    std::string args;
  } cases[] = {
      {"--dump-save", "--dump-save " + Quoted(SaveFilePath(data))},
      {"--career-book", "--career-book " + Quoted(folder / "book.html") + " --data-dir " + Quoted(data)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = RunCommand("timeout -s KILL 30 '" TOUCHLINE_BINARY "' " + c.args);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(SaysOnOneLine(run.output, "more than the 1048576")) << run.output;
    EXPECT_EQ(run.output.find("bad_alloc"), std::string::npos) << run.output;
  }
  EXPECT_EQ(fs::file_size(SaveFilePath(data)), std::uintmax_t(kHugeSize)) << "a tool that reads changed the save";
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tl
