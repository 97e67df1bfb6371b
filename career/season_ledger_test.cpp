// The season ledger beside the save: what a season keeps, when its figures are
// taken, a damaged or missing ledger, and a failed ledger write beside a good save.
#include "career/season_ledger.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "career/nrbf.h"
#include "career/save_file.h"
#include "career/save_system.h"
#include "career/testing/career_fixture.h"
#include "engine/core/engine.h"
#include "engine/platform/atomic_file.h"
#include "engine/testing/harness.h"

namespace tl {
namespace {

using testing::CareerTest;

// The log lines at `level` that begin with `prefix`.
int LinesStarting(const Engine& engine, Log::Level level, std::string_view prefix) {
  int n = 0;
  for (const Log::Line& line : engine.log.Lines())
    if (line.level == level && line.text.rfind(prefix, 0) == 0) ++n;
  return n;
}

// A record in the season of age `age` after `count` league matches (the age rises at the tenth).
PlayerData InSeason(int age, int count) {
  PlayerData d;
  d.pAge = count >= 10 ? age + 1 : age;
  d.pAgeCont = count >= 10;
  d.pMatchCount = count;
  d.pScore = 3.0f;
  d.pOvr = 70.0f;
  d.ppT = 20;
  d.ptP1 = 25;  // one club above
  return d;
}

TEST(SeasonLedgerTest, TheSeasonsAgeFollowsTheRiseAtTheTenthMatch) {
  struct Case {
    int age;
    bool raised;
    int count;
    int seasonAge;
  };
  const Case cases[] = {
      {18, false, 1, 18}, {18, false, 9, 18},  {18, false, 10, 18},  // the match before the rise
      {19, true, 10, 18}, {19, true, 14, 18},  {19, true, 0, 18},    // league over, then between seasons
      {19, true, 1, 19},                                             // a match into the next season
  };
  for (const Case& c : cases)
    EXPECT_EQ(SeasonAgeOf(c.age, c.raised, c.count), c.seasonAge) << c.age << " " << c.count;
}

TEST(SeasonLedgerTest, ASeasonKeepsItsFiguresAsTheyBecomeFinal) {
  SeasonLedger ledger;
  PlayerData d = InSeason(18, 3);
  d.pChampionsL = true;  // last season's place, not yet cleared in a match's own save
  d.pChampL = 2;
  d.pHasDor = 1;
  ledger.Note(d, "Leeds Yellow");
  const LedgerSeason* s = ledger.Find(18, "Leeds Yellow");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->place, 2);
  EXPECT_EQ(s->placedAfter, 3);
  EXPECT_FALSE(s->championsCup) << "cup places are taken at the league's end";

  d = InSeason(18, 10);  // the league is over: second, in the Champions Cup
  d.pChampionsL = true;
  d.pChampL = 2;
  d.pHasDor = 1;
  d.pScore = 4.5f;
  ledger.Note(d, "Leeds Yellow");
  d.ppT = 0;  // later saves: the placing stays the league's final one
  d.pMatchCount = 13;
  d.pChampL = 3;  // the final won
  d.pHasDor = 2;
  ledger.Note(d, "Leeds Yellow");
  ledger.NoteGoldenBall(18, 1, true);
  s = ledger.Find(18, "Leeds Yellow");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->rating, 4.5f);
  EXPECT_EQ(s->place, 2);
  EXPECT_EQ(s->placedAfter, 10);
  EXPECT_TRUE(s->championsCup);
  EXPECT_EQ(s->championsCupsWon, 1) << "only this season's win";
  EXPECT_TRUE(s->goldenBallWon);
  EXPECT_EQ(s->goldenBallPlace, 1);

  // Between seasons the record's figures are cleared for the next one: nothing changes.
  d.pMatchCount = 0;
  d.ptP1 = 90;
  ledger.Note(d, "Paris Bleu");
  EXPECT_EQ(ledger.Seasons().size(), 1u);
  EXPECT_EQ(ledger.Find(18, "Leeds Yellow")->place, 2);
  EXPECT_EQ(ledger.Find(18, "Paris Bleu"), nullptr);

  // The next season is a season of its own, its wins counted from its start.
  d = InSeason(19, 1);
  d.pChampL = 3;
  d.pHasDor = 2;
  ledger.Note(d, "Paris Bleu");
  ASSERT_NE(ledger.Find(19, "Paris Bleu"), nullptr);
  EXPECT_EQ(ledger.Find(19, "Paris Bleu")->championsCupsWon, 0);
  EXPECT_FALSE(ledger.Find(19, "Paris Bleu")->goldenBallWon);

  // What the file holds reads back the same.
  std::string error;
  std::optional<SeasonLedger> back = SeasonLedger::FromJson(ledger.ToJson(), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->ToJson(), ledger.ToJson());
}

TEST(SeasonLedgerTest, ADamagedLedgerIsNoLedgerAndAMissingOneIsEmpty) {
  const char* damaged[] = {
      "",
      "{\"seasons\": [",
      "[1, 2]",
      "{\"version\": 1}",
      "{\"version\": 7, \"seasons\": []}",
      "{\"version\": 1, \"seasons\": [3]}",
      "{\"version\": 1, \"seasons\": [{\"club\": \"Leeds Yellow\"}]}",
      "{\"version\": 1, \"seasons\": [{\"age\": 18, \"club\": 5}]}",
      "{\"version\": 1, \"seasons\": [{\"age\": 18, \"club\": \"A\"}, {\"age\": 18, \"club\": \"B\"}]}",
  };
  std::filesystem::path folder = testing::MakeTempFolder("touchline-ledger");
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(SeasonLedger::FromJson(text, &error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(WriteFileAtomically(SeasonLedger::PathIn(folder), text, false, nullptr));
    error.clear();
    EXPECT_TRUE(SeasonLedger::Read(folder, &error).Seasons().empty());
    EXPECT_NE(error.find("seasons.json"), std::string::npos) << error;
  }
  // Numbers out of reach are left out, the season kept.
  std::string error;
  auto odd = SeasonLedger::FromJson(
      "{\"version\": 1, \"seasons\": [{\"age\": 18, \"club\": \"A\", \"rating\": 9, \"place\": 0}]}", &error);
  ASSERT_TRUE(odd) << error;
  ASSERT_EQ(odd->Seasons().size(), 1u);
  EXPECT_FALSE(odd->Seasons()[0].rating);
  EXPECT_FALSE(odd->Seasons()[0].place);

  std::filesystem::remove(SeasonLedger::PathIn(folder));
  error.clear();
  EXPECT_TRUE(SeasonLedger::Read(folder, &error).Seasons().empty());
  EXPECT_EQ(error, "") << "no ledger is not a fault";
  std::filesystem::remove_all(folder);
}

TEST_F(CareerTest, EachSaveNotesTheSeasonAndALedgerThatCannotBeWrittenLeavesTheSaveAlone) {
  CareerUnderWay();
  Player& p = player();
  p.MatchCount = 4;
  SaveSystem::SavePlayer(p);
  const std::filesystem::path folder = h().DataDir();
  std::string error;
  SeasonLedger ledger = SeasonLedger::Read(folder, &error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(ledger.Seasons().size(), 1u);
  EXPECT_EQ(ledger.Seasons()[0].age, p.playerAge);
  EXPECT_EQ(ledger.Seasons()[0].placedAfter, 4);
  // A save that changes none of the season's figures leaves the file as it is.
  struct stat before{}, after{};
  ASSERT_EQ(stat(SeasonLedger::PathIn(folder).c_str(), &before), 0);
  SaveSystem::SavePlayer(p);
  ASSERT_EQ(stat(SeasonLedger::PathIn(folder).c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the ledger was written again unchanged";

  // A damaged ledger is started afresh, with a log line, and the save is as ever.
  ASSERT_TRUE(WriteFileAtomically(SeasonLedger::PathIn(folder), "{oops", false, nullptr));
  p.MatchCount = 5;
  engine().log.Clear();
  SaveSystem::SavePlayer(p);
  EXPECT_EQ(LinesStarting(engine(), Log::Level::Info, "season ledger ignored and started afresh"), 1);
  EXPECT_EQ(SeasonLedger::Read(folder, &error).Seasons().at(0).placedAfter, 5);

  // A ledger that cannot be written (a folder in its place): the save is written all the same.
  std::filesystem::remove(SeasonLedger::PathIn(folder));
  std::filesystem::create_directories(SeasonLedger::PathIn(folder) / "in the way");
  p.MatchCount = 6;
  engine().log.Clear();
  SaveSystem::SavePlayer(p);
  EXPECT_EQ(LinesStarting(engine(), Log::Level::Info, "season ledger not written"), 1);
  EXPECT_EQ(LinesStarting(engine(), Log::Level::Error, ""), 0);
  auto saved = DecodePlayerData(ReadWholeFile(SaveFilePath(folder)).value_or(""), nullptr);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->pMatchCount, 6);
}

}  // namespace
}  // namespace tl
