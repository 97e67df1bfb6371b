// Quitting at any moment, as a player's system does it: the built game, played by its bot
// headless and in a window on a private X server, is ended by SIGTERM, SIGINT, SIGHUP, its
// window's close button or SIGKILL, at seeded moments in and out of a match. After each the
// save reads back whole, and one rule holds for all of them: a match left before full time
// is played again (the save holds the count from before it, and the next game's first
// match is that match), and a match played to full time is kept (the next game goes on
// after it).
//
// Where each ending landed is read from the game's own log, in order: "kick-off: …" when a
// match is entered, "full time: …" once it is saved as played. TOUCHLINE_SIGNALS=long plays more
// moments; the short form runs with every ctest, so in ./scripts/test.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/testing/career_check.h"
#include "app/testing/spawned_game.h"
#include "career/save_file.h"
#include "engine/testing/harness.h"
#include "engine/testing/run_command.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using testing::Child;
using testing::ReadWhole;
using testing::Spawn;
using testing::WaitUntil;

constexpr int kWindowClose = -1;  // not a signal: the window's close button

const char* Name(int how) {
  switch (how) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    case SIGKILL: return "SIGKILL";
    case kWindowClose: return "window closed";
  }
  return "?";
}

constexpr const char* kTutorial = "the tutorial match";

// Where a game stood when it ended, from its log.
struct Landing {
  bool inMatch = false;
  std::string match;    // the match entered last: "match 4" or "the tutorial match"
  std::string counted;  // the last match that counted, alike
  int kickOffs = 0;
  int fullTimes = 0;
};

Landing Where(const std::string& log) {
  Landing l;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (auto at = line.find("kick-off: "); at != std::string::npos) {
      l.inMatch = true;
      l.match = line.substr(at + 10);
      l.match = l.match.substr(0, l.match.find(" of the season"));
      ++l.kickOffs;
    } else if (auto ft = line.find("full time: "); ft != std::string::npos) {
      l.inMatch = false;
      l.counted = line.substr(ft + 11);
      l.counted = l.counted.substr(0, l.counted.find(" counts"));
      ++l.fullTimes;
    }
  }
  return l;
}

// The count of "match N".
int CountOf(const std::string& match) { return std::atoi(match.c_str() + 6); }

struct GameRun {
  bool windowed = false;
  std::string display;
};

std::vector<std::string> GameArguments(const GameRun& run, const fs::path& data, int seed) {
  std::vector<std::string> args{TOUCHLINE_BINARY, "--autoplay", "--seed", std::to_string(seed),
                                "--data-dir", data.string()};
  if (!run.windowed) args.insert(args.begin() + 1, "--headless");
  return args;
}

std::vector<std::string> GameEnvironment(const GameRun& run) {
  // The system's GL and D-Bus libraries leave a few allocations behind in every windowed
  // run, which the sanitizer build would turn into a failing exit status.
  if (!run.windowed) return {"ASAN_OPTIONS=detect_leaks=0"};
  return {"DISPLAY=" + run.display, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
          "ASAN_OPTIONS=detect_leaks=0"};
}

// Ends a game by `how`, `delayMs` after the moment `ready` first holds; then checks the
// save and what the next game plays first. Returns where the ending landed.
Landing EndAndCheck(const GameRun& run, const fs::path& prepared, int how, int seed,
                    const std::function<bool(const std::string& log)>& ready, int delayMs) {
  const fs::path dir = testing::MakeTempFolder("touchline-signals");
  const fs::path data = dir / "data";
  fs::copy(prepared, data, fs::copy_options::recursive);
  fs::remove(data / "touchline.lock");
  const fs::path out = dir / "game.log";
  Landing l;
  {
    Child game{Spawn(GameArguments(run, data, seed), GameEnvironment(run), out)};
    EXPECT_GT(game.pid, 0);
    EXPECT_TRUE(WaitUntil([&] { return ready(ReadWhole(out)); }, 60))
        << "the moment never came: " << ReadWhole(out);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    if (how == kWindowClose) {
      EXPECT_TRUE(testing::AskWindowToClose(run.display, "Touchline")) << "no window to close";
    } else {
      kill(game.pid, how);
    }
    const int status = game.WaitFor(30);
    // A signal that comes before the program has even begun (while it is being loaded)
    // ends it as a signal does; from its start on, a quit is a normal end.
    const bool begun = ReadWhole(out).find("touchline:") != std::string::npos;
    if (how == SIGKILL || (!begun && status == 128 + how)) {
      EXPECT_EQ(status, 128 + (how == kWindowClose ? 0 : how)) << ReadWhole(out);
    } else {
      EXPECT_EQ(status, 0) << ReadWhole(out);
    }
  }
  const std::string said = ReadWhole(out);
  l = Where(said);

  LoadResult saved = LoadRecordFromFile(data);
  EXPECT_TRUE(saved.record) << "the save does not read back\n" << said;
  if (saved.record) {
    for (const std::string& problem : testing::CareerProblems(*saved.record, testing::ConfiguredGameData()))
      ADD_FAILURE() << problem;
    if (l.inMatch && l.match != kTutorial) {
      // A kill may land in the very moment between the full-time save and its log line.
      const bool savedAtFullTime = how == SIGKILL && saved.record->pMatchCount == CountOf(l.match);
      if (savedAtFullTime) {
        l.inMatch = false;
        l.counted = l.match;
      } else {
        EXPECT_EQ(saved.record->pMatchCount, CountOf(l.match) - 1)
            << "a match left before full time is saved as not played";
      }
    }
  }
  EXPECT_FALSE(fs::exists(SaveRejectPath(data))) << "the save was set aside";

  // The next game, headless, on the same folder: the first match it enters.
  const fs::path next = dir / "next.log";
  {
    Child again{Spawn({TOUCHLINE_BINARY, "--headless", "--autoplay", "--seed", "1", "--data-dir",
                       data.string()},
                      {"ASAN_OPTIONS=detect_leaks=0"}, next)};
    EXPECT_TRUE(WaitUntil([&] { return Where(ReadWhole(next)).kickOffs > 0; }, 60)) << ReadWhole(next);
  }
  std::string firstMatch;
  {
    std::istringstream lines(ReadWhole(next));
    for (std::string line; std::getline(lines, line);)
      if (auto at = line.find("kick-off: "); at != std::string::npos) {
        firstMatch = line.substr(at + 10);
        firstMatch = firstMatch.substr(0, firstMatch.find(" of the season"));
        break;
      }
  }
  if (l.inMatch) {
    EXPECT_EQ(firstMatch, l.match) << "the match left before full time is played again";
  } else if (!l.counted.empty()) {
    EXPECT_NE(firstMatch, l.counted) << "a match played to full time is kept";
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return l;
}

bool LongForm() {
  const char* form = std::getenv("TOUCHLINE_SIGNALS");
  return form && std::string(form) == "long";
}

// A career three matches into its first season, made by the bot (headless, seeded).
fs::path PrepareCareer() {
  const fs::path dir = testing::MakeTempFolder("touchline-signals-career");
  const auto made = testing::RunCommand(std::string(TOUCHLINE_BINARY) +
                                        " --headless --autoplay --seed 7 --frames 4000 --data-dir " +
                                        testing::Quoted(dir) + " 2>&1");
  EXPECT_EQ(made.status, 0) << made.output;
  return dir;
}

TEST(QuitSignals, HeadlessAtSeededMomentsAMatchLeftBeforeFullTimeIsPlayedAgain) {
  const fs::path career = PrepareCareer();
  std::mt19937 seeded(30);
  const int perSignal = LongForm() ? 20 : 4;
  int inMatch = 0, outOfMatch = 0;
  for (int how : {SIGTERM, SIGINT, SIGHUP, SIGKILL})
    for (int i = 0; i < perSignal; ++i) {
      // Every other ending at a moment from the start, from the first frames to deep in
      // the next matches; the others just after a kick-off (the bot plays a match in about
      // 40 ms headless).
      const bool afterKickOff = i % 2 == 1;
      const int delayMs = afterKickOff ? std::uniform_int_distribution<int>(0, 25)(seeded)
                                       : std::uniform_int_distribution<int>(5, 600)(seeded);
      SCOPED_TRACE(std::string(Name(how)) + " " + std::to_string(delayMs) + " ms after " +
                   (afterKickOff ? "a kick-off" : "the start"));
      auto ready = [afterKickOff](const std::string& log) { return !afterKickOff || Where(log).inMatch; };
      const Landing l = EndAndCheck({}, career, how, 100 + i, ready, delayMs);
      (l.inMatch ? inMatch : outOfMatch) += 1;
    }
  RecordProperty("in_a_match", inMatch);
  RecordProperty("out_of_a_match", outOfMatch);
  EXPECT_GT(inMatch, 0) << "no ending landed in a match";
  std::error_code ec;
  fs::remove_all(career, ec);
}

TEST(QuitSignals, InAWindowAMatchLeftBeforeFullTimeIsPlayedAgain) {
#ifndef TOUCHLINE_HAVE_X11
  GTEST_SKIP() << "built without X11";
#else
  if (!testing::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  const fs::path career = PrepareCareer();
  const fs::path logs = testing::MakeTempFolder("touchline-signals-x");
  testing::XServer x(logs / "xvfb.log");
  ASSERT_FALSE(x.display.empty()) << ReadWhole(logs / "xvfb.log");
  const GameRun run{true, x.display};
  std::mt19937 seeded(31);
  struct Ending {
    int how;
    bool duringMatch;
  };
  // The short form: every way of quitting once, the window's close button in and out of a
  // match; the long form: each in and out of a match, three times over.
  std::vector<Ending> endings = {{SIGTERM, true}, {SIGINT, false}, {SIGHUP, true},
                                 {kWindowClose, true}, {kWindowClose, false}};
  if (LongForm()) {
    endings.clear();
    for (int round = 0; round < 3; ++round)
      for (int how : {SIGTERM, SIGINT, SIGHUP, kWindowClose})
        for (bool duringMatch : {true, false}) endings.push_back({how, duringMatch});
  }
  int seed = 200;
  for (const Ending& e : endings) {
    // In a match: once the bot has entered one, a seeded while into it. Out of one: in the
    // hub, where the bot looks round before its next match.
    const int delayMs = e.duringMatch ? std::uniform_int_distribution<int>(200, 3000)(seeded)
                                      : std::uniform_int_distribution<int>(0, 300)(seeded);
    SCOPED_TRACE(std::string(Name(e.how)) + (e.duringMatch ? " in a match" : " in the hub") +
                 ", " + std::to_string(delayMs) + " ms on");
    const bool duringMatch = e.duringMatch;
    auto ready = [duringMatch](const std::string& log) {
      return duringMatch ? Where(log).inMatch : log.find("Scene Hub loaded") != std::string::npos;
    };
    const Landing l = EndAndCheck(run, career, e.how, seed++, ready, delayMs);
    EXPECT_EQ(l.inMatch, e.duringMatch) << "the ending landed elsewhere than meant";
  }
  x.Stop();
  std::error_code ec;
  fs::remove_all(career, ec);
  fs::remove_all(logs, ec);
#endif
}

}  // namespace
}  // namespace tl
