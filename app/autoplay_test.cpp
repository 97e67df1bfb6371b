// Whole careers played by the autoplay bot through the real scenes, headless and
// seeded: from the main menu to retirement, with the rules every season must keep
// checked on the way, and a career quit at a random moment and carried on from its
// save. The bot presses only what a person could press, so these are the game's own
// roads, not a stand-in's.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/testing/game_harness.h"
#include "career/nrbf.h"
#include "career/player.h"
#include "career/save_file.h"
#include "career/save_system.h"
#include "career/settings_keys.h"
#include "career/team.h"
#include "engine/core/engine.h"
#include "engine/ui/text_label.h"
#include "engine/platform/scratch_folder.h"

namespace tl {
namespace {

// A player data folder in memory where the system allows: a career writes hundreds of
// saves, each with its fsyncs.
struct DataFolder {
  ScratchFolder scratch{"touchline-career", ScratchPlace::kMemory};
  const std::filesystem::path path = scratch.Path();
};

/// One output line of the bot, split into its fields.
struct Line {
  std::string kind;  // "match", "season" or "autoplay:"
  std::map<std::string, std::string> fields;
  int Int(const std::string& key) const { return std::stoi(fields.at(key)); }
};

std::vector<Line> ParseLines(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream in(text);
  for (std::string raw; std::getline(in, raw);) {
    Line line;
    std::istringstream words(raw);
    words >> line.kind;
    for (std::string word; words >> word;) {
      size_t eq = word.find('=');
      if (eq == std::string::npos) continue;
      std::string key = word.substr(0, eq), value = word.substr(eq + 1);
      if (key == "club") {
        // The club's name may hold blanks: it runs to the closing quote.
        std::string rest;
        std::getline(words, rest);
        value = (value + rest);
        value = value.substr(1, value.rfind('"') - 1);
      }
      line.fields[key] = value;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

/// The league points a match earns the footballer's club, by its league, its reputation
/// and the match's stars (the points table of the rating rules).
int ClubPoints(const std::string& league, float rep, int stars) {
  auto row = [&](int five, int four, int three) {
    return stars >= 5 ? five : stars == 4 ? four : stars == 3 ? three : 0;
  };
  if (league == "Turkiye") return rep >= 4 ? row(3, 3, 1) : row(3, 1, 0);
  if (league == "Turkiye Alt" || league == "Premiere Sub") {
    if (rep >= 2.5f) return row(3, 3, 1);
    if (rep <= 2) return row(3, 1, 0);
    return 0;
  }
  if (rep >= 4.5f) return row(3, 3, 1);
  if (rep <= 4) return row(3, 1, 1);
  return 0;
}

int OthersPoints(const Player& p) {
  return p.tP1 + p.tP2 + p.tP3 + p.tP4 + p.tP5 + p.tP6 + p.tP7 + p.tP8 + p.tP9;
}

/// Watches a career frame by frame and checks what every season must keep: the save
/// after each hub entry reads back as the live record, the league points of the ten
/// clubs move as the rules say, the age rises once a season, a transfer scene follows
/// every second season and a world cup comes every fourth. It follows one career across
/// restarts (one Watch per engine run, the same watcher).
class CareerWatcher {
 public:
  /// Called after each frame of the bot.
  void AfterFrame(Engine& engine, const Autoplay& bot) {
    Player* p = Player::player(engine).Get();
    if (p) {
      if (p->isOnWorldC) worldCupSeasons_.insert(SeasonNow(*p));
      if (p->MatchCount >= 1 && p->MatchCount <= 9) seasonStartWins_ = Won{p->ChampL, p->EuroL, p->worldC};
      if (engine.CurrentScene().Name() == "Hub") CheckSummary(engine, *p);
      if (engine.CurrentScene().Name() == "Hub" && p->MatchCount >= 10) {
        if (p->championsL || p->euL) cupSeasons_.insert(SeasonNow(*p));
        if (engine.FindByName("EuroPanel")) euroPanelSeasons_.insert(SeasonNow(*p));
        if (engine.FindByName("WorldCupPanel")) worldCupPanelSeasons_.insert(SeasonNow(*p));
      }
    }
    if (bot.SceneEntries() == entries_) return;
    entries_ = bot.SceneEntries();
    const std::string scene = engine.CurrentScene().Name();
    if (!p) return;
    if (scene == "MatchScene") atMatch_ = Points{p->pT, OthersPoints(*p)};
    if (scene == "TransferScene" && !tutorialPending_) transfersAfterSeason_.push_back(seasonsEnded_);
    if (scene == "TransferScene" && tutorialPending_) tutorialPending_ = false;
    previous_ = scene;
  }

  /// Called from the scene-loaded notification right after the career record's own hub
  /// entry (which ends with the save), before any script of the hub starts.
  void HubEntered(Engine& engine) {
    if (Player* p = Player::player(engine).Get()) CheckHubEntry(engine, *p);
  }

  /// Called when the engine of one run goes (the career is quit).
  void Restart() {
    previous_.clear();
    atMatch_.reset();
    entries_ = 0;
  }

  /// A season's end line was printed.
  void SeasonEnded() { ++seasonsEnded_; }
  void NewCareer() {
    tutorialPending_ = true;
    seasonsEnded_ = 0;
    transfersAfterSeason_.clear();
    worldCupSeasons_.clear();
    worldCupPanelSeasons_.clear();
    cupSeasons_.clear();
    euroPanelSeasons_.clear();
    ageRises_.clear();
    lastAge_ = 17;
  }

  const std::vector<int>& TransfersAfterSeason() const { return transfersAfterSeason_; }
  const std::set<int>& WorldCupSeasons() const { return worldCupSeasons_; }
  const std::set<int>& WorldCupPanelSeasons() const { return worldCupPanelSeasons_; }
  const std::set<int>& CupSeasons() const { return cupSeasons_; }
  const std::set<int>& EuroPanelSeasons() const { return euroPanelSeasons_; }
  const std::map<int, int>& AgeRises() const { return ageRises_; }
  int HubEntriesChecked() const { return hubEntries_; }
  int PointChecks() const { return pointChecks_; }
  int CupMatchChecks() const { return cupMatchChecks_; }
  int SummariesChecked() const { return summaries_; }
  int GoldenBallsNamed() const { return goldenBallsNamed_; }
  int WinsListed() const { return wonListed_; }

 private:
  struct Points {
    int club, others;
  };

  static int SeasonNow(const Player& p) { return p.MatchCount >= 10 ? p.playerAge - 17 : p.playerAge - 16; }

  void CheckHubEntry(Engine& engine, const Player& p) {
    ++hubEntries_;
    // The hub entry saved the career last: the file reads back as the live record.
    LoadResult saved = LoadRecordFromFile(engine.playerDataDir, /*sync=*/false);
    ASSERT_TRUE(saved.record.has_value()) << "no save after a hub entry";
    std::istringstream file(DumpPlayerData(*saved.record)), live(DumpPlayerData(PlayerDataFrom(p)));
    for (std::string a, b; std::getline(file, a) && std::getline(live, b);)
      EXPECT_EQ(a, b) << "the save after hub entry " << hubEntries_ << " (count " << p.MatchCount
                      << ") differs from the live record";

    // The points of the match just played: for a league match the club's by the table and
    // 13 for the nine others; a cup or world cup match after the league's tenth moves none.
    // A hub entered without a match since the last one (a restart, the main menu) moves
    // nothing either.
    const Points now{p.pT, OthersPoints(p)};
    if (previous_ == "MatchScene" && atMatch_ && p.MatchCount >= 1 && p.playerTeam) {
      ++pointChecks_;
      const int stars = int(p.playerOScore);
      const std::string league = TextOr(p.playerTeam->teamLeague, "");
      const bool leagueMatch = p.MatchCount <= 10;
      EXPECT_EQ(p.pT - atMatch_->club, leagueMatch ? ClubPoints(league, p.playerTeam->teamRep, stars) : 0)
          << "club points after a " << stars << "-star match in " << league << " at count " << p.MatchCount;
      EXPECT_EQ(OthersPoints(p) - atMatch_->others, leagueMatch ? 13 : 0)
          << "the nine other clubs at count " << p.MatchCount;
      if (!leagueMatch) ++cupMatchChecks_;
    } else if (lastHub_ && lastHubCount_ != p.MatchCount && p.MatchCount >= 1 && p.MatchCount <= 10) {
      // A quit after a match's end and before its hub entry: that match's points are not
      // given after the restart (a restart never moves points).
      othersMissed_ = 13 * p.MatchCount - now.others;
      missedInSeason_ = SeasonNow(p);
    } else if (lastHub_ && lastHubCount_ == p.MatchCount) {
      ++unplayedChecks_;
      EXPECT_EQ(now.club, lastHub_->club) << "club points moved without a match at count " << p.MatchCount;
      EXPECT_EQ(now.others, lastHub_->others) << "the others moved without a match at count " << p.MatchCount;
    }
    // The ten clubs' points are those of the league matches alone: 13 a match for the nine.
    if (p.MatchCount >= 1) {
      EXPECT_EQ(now.others,
                13 * std::min(p.MatchCount, 10) - (missedInSeason_ == SeasonNow(p) ? othersMissed_ : 0))
          << "the nine other clubs at count " << p.MatchCount;
    }
    lastHub_ = now;
    lastHubCount_ = p.MatchCount;
    atMatch_.reset();

    // The age rises at the hub entry after the tenth match, by one, and only then.
    if (p.playerAge != lastAge_) {
      EXPECT_EQ(p.playerAge, lastAge_ + 1) << "the age jumped";
      EXPECT_EQ(p.MatchCount, 10) << "the age rose at count " << p.MatchCount;
      ++ageRises_[p.playerAge - 17];
      lastAge_ = p.playerAge;
    }
  }

  uint64_t entries_ = 0;
  std::string previous_;
  std::optional<Points> atMatch_;
  int seasonsEnded_ = 0;
  bool tutorialPending_ = true;
  std::vector<int> transfersAfterSeason_;
  std::set<int> worldCupSeasons_, worldCupPanelSeasons_, cupSeasons_, euroPanelSeasons_;
  std::map<int, int> ageRises_;
  int lastAge_ = 17;
  int hubEntries_ = 0, pointChecks_ = 0, cupMatchChecks_ = 0, unplayedChecks_ = 0;
  std::optional<Points> lastHub_;
  int lastHubCount_ = -1;
  int othersMissed_ = 0;  // the others' points of a match whose hub entry a quit skipped
  int missedInSeason_ = -1;
  // The season's summary: the cups won since the season began, and whether it was read.
  struct Won {
    int champions = 0, euro = 0, world = 0;
  };
  std::optional<Won> seasonStartWins_;
  int summaryReadAtAge_ = -1;
  int summaries_ = 0, goldenBallsNamed_ = 0, wonListed_ = 0;

  void CheckSummary(Engine& engine, const Player& p) {
    const GameObject* panel = engine.FindByName("EosHonours");
    if (!panel || !seasonStartWins_ || summaryReadAtAge_ == p.playerAge) return;
    const TextLabel* label = panel->Get<TextLabel>();
    if (!label) return;
    summaryReadAtAge_ = p.playerAge;
    ++summaries_;
    const std::string& text = label->text;
    auto lists = [&](const char* line) { return text.find(line) != std::string::npos; };
    SCOPED_TRACE("summary at age " + std::to_string(p.playerAge) + ": " + text);
    for (const char* won : {"Champions Cup: winners", "Euro Cup: winners", "World Cup: winners"})
      wonListed_ += int(lists(won));
    EXPECT_EQ(lists("Champions Cup: winners"), p.ChampL > seasonStartWins_->champions);
    EXPECT_EQ(lists("Euro Cup: winners"), p.EuroL > seasonStartWins_->euro);
    EXPECT_EQ(lists("World Cup: winners"), p.worldC > seasonStartWins_->world);
    // Every cup the club played is named, and so is the world cup of a world cup season.
    EXPECT_EQ(lists("Champions Cup:"), p.championsL);
    EXPECT_EQ(lists("Euro Cup:"), p.euL && !p.championsL);
    if (worldCupSeasons_.count(SeasonNow(p))) {
      EXPECT_TRUE(lists("World Cup:"));
    }
    // The golden-ball night of the season is named with its place (a night quit before
    // its end keeps none).
    if (lists("Golden ball:")) ++goldenBallsNamed_;
  }
};

/// One run of the bot on an engine of its own, as `touchline --autoplay` makes it.
struct CareerRun {
  std::string output;
  bool retired = false;
  std::string failure;
  uint64_t frames = 0;
  uint64_t sceneEntries = 0;
  std::string sceneAtEnd;
  int aid = -1, hard = -1;  // the options as the run left them
};

struct RunOptions {
  uint64_t seed = 1;
  std::optional<bool> aid, hard;
  uint64_t quitInScene = 0;  // quit in the scene entered this many times (0: play to the end)
  int quitAfterFrames = 0;   // … this many frames after its entry, or as it is left
  int seasons = 0;
};

RunOptions Seeded(uint64_t seed, int seasons = 0) {
  RunOptions o;
  o.seed = seed;
  o.seasons = seasons;
  return o;
}

CareerRun PlayCareer(const std::filesystem::path& folder, const RunOptions& o, CareerWatcher* watcher) {
  testing::HarnessOptions harnessOptions;
  harnessOptions.dataDir = folder;
  testing::GameHarness h(harnessOptions);
  h.engine().random.Seed(o.seed);
  std::ostringstream out;
  AutoplayOptions options;
  options.seed = o.seed;
  options.out = &out;
  options.aimingAid = o.aid;
  options.hard = o.hard;
  options.seasons = o.seasons;
  Autoplay bot(h.engine(), h.backend(), options);
  h.Load("MainMenu");
  // Subscribed after the career record (created by the main menu): told of a hub right
  // after the record's entry into it.
  auto hubs = h.engine().sceneLoaded.Subscribe([&](const Scene& scene, LoadSceneMode) {
    if (watcher && scene.Name() == "Hub") watcher->HubEntered(h.engine());
  });
  CareerRun run;
  size_t linesSeen = 0;
  const uint64_t limit = 60ull * 60 * 60;  // an hour of game time is far more than a career
  uint64_t enteredAt = 0;
  while (!bot.Finished() && run.frames < limit) {
    if (o.quitInScene && bot.SceneEntries() >= o.quitInScene &&
        (bot.SceneEntries() > o.quitInScene || run.frames >= enteredAt + uint64_t(o.quitAfterFrames)))
      break;
    const uint64_t entries = bot.SceneEntries();
    bot.RunFrame();
    ++run.frames;
    if (bot.SceneEntries() != entries) enteredAt = run.frames;
    if (watcher) {
      // Season ends, as the lines tell them, then what the frame showed.
      const std::string text = out.str();
      for (size_t at; (at = text.find('\n', linesSeen)) != std::string::npos; linesSeen = at + 1) {
        std::string line = text.substr(linesSeen, at - linesSeen);
        if (line.rfind("season ", 0) == 0) watcher->SeasonEnded();
      }
      watcher->AfterFrame(h.engine(), bot);
    }
    if (watcher && h.engine().CurrentScene().Name() == "NewGameStart" &&
        h.engine().settings.Get(settings_keys::kTutorial) == 0 && bot.Totals().matches == 0)
      watcher->NewCareer();
  }
  EXPECT_LT(run.frames, limit) << "the career never ended";
  h.engine().NotifyQuit();  // saves, as quitting the game does
  if (bot.Finished()) bot.Finish();
  run.output = out.str();
  run.retired = bot.Retired();
  run.failure = bot.Failure();
  run.sceneAtEnd = h.engine().CurrentScene().Name();
  run.sceneEntries = bot.SceneEntries();
  run.aid = h.engine().settings.Get(settings_keys::kInd);
  run.hard = h.engine().settings.Get(settings_keys::kDiff);
  if (watcher) watcher->Restart();
  return run;
}

/// The checks a career's lines must pass: seasons 1 to 13 each end once, in order; each
/// season's league matches count up from 1 without a hole (the first season opens with
/// the tutorial match, count 0), its cup matches after them. `allowedGaps`: league matches
/// that may be missing (the one quit while it was played).
void CheckLines(const std::vector<Line>& lines, int allowedGaps, const char* what) {
  SCOPED_TRACE(what);
  std::map<int, std::vector<int>> counts;
  std::vector<int> seasons;
  int gaps = 0;
  for (const Line& line : lines) {
    if (line.kind == "match") counts[line.Int("season")].push_back(line.Int("n"));
    if (line.kind == "season") seasons.push_back(line.Int("season"));
  }
  std::vector<int> expected;
  for (int s = 1; s <= 13; ++s) expected.push_back(s);
  EXPECT_EQ(seasons, expected) << "every season of a career from 17 to 30 ends once, in order";
  for (auto& [season, ns] : counts) {
    int next = season == 1 ? 0 : 1;
    for (int n : ns) {
      if (next > 10) {
        // The cups: a lost semifinal's back button moves the count on without a match.
        EXPECT_GE(n, next) << "season " << season << ": the cup matches count up";
      } else if (n == next + 1 && next >= 1) {
        ++gaps;  // a league match quit while it was played
      } else {
        EXPECT_EQ(n, next) << "season " << season << ": the league's matches count up without holes";
      }
      next = n + 1;
    }
    // A league of ten matches, then at most a European cup and a world cup.
    EXPECT_GE(next, 11) << "season " << season;
    EXPECT_LE(next, 16) << "season " << season;
  }
  EXPECT_LE(gaps, allowedGaps);
}

void CheckInvariants(const CareerWatcher& w) {
  // Two-season contracts: the transfer scene after the second, fourth … twelfth season.
  EXPECT_EQ(w.TransfersAfterSeason(), (std::vector<int>{2, 4, 6, 8, 10, 12}));
  // A world cup every fourth season, and its panel seen in each.
  EXPECT_EQ(w.WorldCupSeasons(), (std::set<int>{4, 8, 12}));
  EXPECT_EQ(w.WorldCupPanelSeasons(), (std::set<int>{4, 8, 12}));
  // Every European cup's panel seen.
  for (int season : w.CupSeasons())
    EXPECT_EQ(w.EuroPanelSeasons().count(season), 1u) << "season " << season;
  // The age rose once in every season.
  for (int season = 1; season <= 13; ++season)
    EXPECT_EQ(w.AgeRises().count(season) ? w.AgeRises().at(season) : 0, 1) << "season " << season;
  EXPECT_GT(w.PointChecks(), 120);
  // Every season's summary was read, and named the golden-ball place.
  EXPECT_GE(w.SummariesChecked(), 12);
  EXPECT_GE(w.GoldenBallsNamed(), w.SummariesChecked() - 1);
}

struct Kind {
  const char* name;
  std::optional<bool> aid, hard;
  uint64_t seed;
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

class WholeCareerTest : public ::testing::TestWithParam<Kind> {};

TEST_P(WholeCareerTest, ACareerRunsToRetirementAndEverySeasonKeepsItsRules) {
  const Kind& k = GetParam();
  DataFolder folder;
  CareerWatcher watcher;
  RunOptions o;
  o.seed = k.seed;
  o.aid = k.aid;
  o.hard = k.hard;
  CareerRun run = PlayCareer(folder.path, o, &watcher);
  ASSERT_EQ(run.failure, "");
  EXPECT_TRUE(run.retired);
  // The bot set the options it was asked for, through the options panel.
  if (k.aid) {
    EXPECT_EQ(run.aid, *k.aid ? 1 : 0);
  }
  if (k.hard) {
    EXPECT_EQ(run.hard, *k.hard ? 1 : 0);
  }
  std::vector<Line> lines = ParseLines(run.output);
  ASSERT_FALSE(lines.empty());
  CheckLines(lines, 0, k.name);
  CheckInvariants(watcher);

  // The closing line: thirteen seasons, retired at 30, the seasons adding up to it.
  const Line& last = lines.back();
  ASSERT_EQ(last.kind, "autoplay:");
  EXPECT_EQ(last.Int("seasons"), 13);
  EXPECT_EQ(last.Int("age"), 30);
  int matches = 0, stars = 0;
  std::map<std::string, int> won;
  for (const Line& l : lines) {
    if (l.kind == "match") ++matches, stars += l.Int("stars");
    if (l.kind == "season")
      for (const char* key : {"titles", "cups", "worldcups", "goldenballs"}) won[key] += l.Int(key);
  }
  EXPECT_EQ(last.Int("matches"), matches);
  EXPECT_EQ(last.Int("stars"), stars);
  for (const char* key : {"titles", "cups", "worldcups", "goldenballs"})
    EXPECT_EQ(last.Int(key), won[key]) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, WholeCareerTest,
    ::testing::Values(Kind{"AsTheOptionsStand", std::nullopt, std::nullopt, 11},
                      Kind{"NoAimingAid", false, false, 12}, Kind{"Hard", true, true, 13},
                      Kind{"HardWithoutAid", false, true, 14}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SeededCareersTest, TheTableHoldsLeaguePointsOnlyAndEverySummaryListsTheSeasonsWins) {
  // Seeds whose careers win and lose cups and world cups: after every hub entry the
  // ten clubs' points are those of the league matches alone, and every season's summary
  // names each cup won (CareerWatcher checks both).
  int cupMatches = 0, winsListed = 0, wins = 0;
  for (uint64_t seed = 31; seed <= 34; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    DataFolder folder;
    CareerWatcher watcher;
    CareerRun run = PlayCareer(folder.path, Seeded(seed), &watcher);
    ASSERT_EQ(run.failure, "");
    CheckInvariants(watcher);
    cupMatches += watcher.CupMatchChecks();
    winsListed += watcher.WinsListed();
    for (const Line& l : ParseLines(run.output))
      if (l.kind == "season") wins += l.Int("cups") + l.Int("worldcups");
  }
  EXPECT_GT(cupMatches, 0) << "no cup match was played: the seeds test nothing";
  EXPECT_GT(wins, 0) << "no cup was won: the seeds test nothing";
  EXPECT_EQ(winsListed, wins);
}

TEST(InterruptedCareerTest, ACareerQuitAtARandomSceneAndCarriedOnEndsLikeOneNeverInterrupted) {
  // The scenes of an uninterrupted career, to draw the moments from.
  uint64_t scenes = 0;
  {
    DataFolder folder;
    CareerWatcher watcher;
    CareerRun whole = PlayCareer(folder.path, Seeded(21), &watcher);
    ASSERT_TRUE(whole.retired) << whole.failure;
    scenes = whole.sceneEntries;
  }
  std::mt19937_64 moments(2024);
  std::set<std::string> quitIn;
  for (int attempt = 0; attempt < 5; ++attempt) {
    RunOptions o = Seeded(21);
    o.quitInScene = std::uniform_int_distribution<uint64_t>(1, scenes)(moments);
    o.quitAfterFrames = std::uniform_int_distribution<int>(0, 40)(moments);
    SCOPED_TRACE("quit in scene " + std::to_string(o.quitInScene) + " after " +
                 std::to_string(o.quitAfterFrames) + " frames");
    DataFolder folder;
    CareerWatcher watcher;
    CareerRun first = PlayCareer(folder.path, o, &watcher);
    ASSERT_EQ(first.failure, "");
    const bool inMatch = first.sceneAtEnd == "MatchScene";
    quitIn.insert(first.sceneAtEnd);
    CareerRun rest = PlayCareer(folder.path, Seeded(22 + uint64_t(attempt)), &watcher);
    ASSERT_EQ(rest.failure, "");
    EXPECT_TRUE(rest.retired);

    // The two runs' lines tell one career, less the match that was quit.
    std::vector<Line> lines = ParseLines(first.output);
    std::vector<Line> more = ParseLines(rest.output);
    // A career quit before its first hub visit is not carried on: a new one begins.
    const bool begunAgain = !more.empty() && more.front().kind == "match" && more.front().Int("n") == 0;
    if (begunAgain) lines.clear();
    std::erase_if(lines, [](const Line& l) { return l.kind == "autoplay:"; });
    lines.insert(lines.end(), more.begin(), more.end());
    CheckLines(lines, inMatch && !begunAgain ? 1 : 0, "both runs");
    CheckInvariants(watcher);
    EXPECT_EQ(lines.back().Int("age"), 30);
  }
  std::string where;
  for (const std::string& scene : quitIn) where += " " + scene;
  RecordProperty("quit_in", where);
}

TEST(AutoplayTest, ItStopsAfterTheAskedSeasonsAtTheStartOfTheNext) {
  DataFolder folder;
  CareerRun run = PlayCareer(folder.path, Seeded(5, 2), nullptr);
  ASSERT_EQ(run.failure, "");
  EXPECT_FALSE(run.retired);
  EXPECT_EQ(run.sceneAtEnd, "Hub");
  std::vector<Line> lines = ParseLines(run.output);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().Int("seasons"), 2);
  EXPECT_EQ(lines.back().Int("age"), 19);
  auto saved = LoadRecordFromFile(folder.path, false);
  ASSERT_TRUE(saved.record);
  EXPECT_EQ(saved.record->pMatchCount, 0);
  EXPECT_EQ(saved.record->pAge, 19);
}

TEST(AutoplayTest, AScreenItDoesNotKnowEndsTheRunWithAReasonInsteadOfHangingIt) {
  testing::GameHarness h;
  std::ostringstream out;
  AutoplayOptions options;
  options.seed = 3;
  options.out = &out;
  options.stallSeconds = 2;
  Autoplay bot(h.engine(), h.backend(), options);
  h.LoadText("Mystery", R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Gadget", "size": [400, 160], "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
  int frames = 0;
  while (!bot.Finished() && frames < 60 * 10) bot.RunFrame(), ++frames;
  EXPECT_TRUE(bot.Finished());
  EXPECT_NE(bot.Failure().find("nothing moved on for 2 s in Mystery"), std::string::npos) << bot.Failure();
  EXPECT_LT(frames, 60 * 3 + Autoplay::kSettleFrames + 5);
}

// Sent to the background in the middle of a match (a minimised window, a phone's home
// button), the game stops the match on its pause panel: the bot resumes it and plays on.
TEST(AutoplayTest, AMatchPausedByTheSystemIsResumedAndPlayedOn) {
  testing::GameHarness h;
  h.engine().random.Seed(4);
  std::ostringstream out;
  AutoplayOptions options;
  options.seed = 4;
  options.out = &out;
  options.seasons = 1;
  Autoplay bot(h.engine(), h.backend(), options);
  h.Load("MainMenu");
  int pauses = 0, frames = 0;
  while (!bot.Finished() && frames < 60 * 60 * 20) {
    bot.RunFrame();
    ++frames;
    // Once into the second career match, a little after its kick-off.
    if (pauses == 0 && h.engine().CurrentScene().Name() == "MatchScene" && bot.SceneEntries() > 6 &&
        frames % 97 == 0) {
      h.engine().NotifyPause(true);
      h.engine().NotifyPause(false);
      ++pauses;
    }
  }
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(bot.Failure(), "");
  EXPECT_TRUE(bot.Finished());
  EXPECT_NE(out.str().find("season season=1"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace tl
