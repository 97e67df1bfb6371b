// The career record's life: one live instance across scenes, the first-launch
// settings, the rival names, the default save file, and the reload from it.
#include "career/player.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "career/nrbf.h"
#include "career/save_file.h"
#include "career/save_system.h"
#include "career/sl_manager.h"
#include "career/testing/career_fixture.h"
#include "engine/platform/atomic_file.h"

namespace tl {
namespace {

using testing::CareerTest;

int CountObjectsNamed(const Engine& engine, std::string_view name) {
  int n = 0;
  for (const auto& o : engine.Objects())
    if (o->Name() == name && !o->MarkedForRemoval()) ++n;
  return n;
}

TEST_F(CareerTest, TheRecordLivesOnAcrossScenesAndASecondOneRemovesItself) {
  Player& first = player();
  first.m2 = 3.5f;
  first.hasDor = 2;
  EnterMatch();
  EXPECT_EQ(&player(), &first);
  h().Load("MainMenu");  // the first scene again: its own record and manager go
  EXPECT_EQ(CountObjectsNamed(engine(), "Player"), 1);
  EXPECT_EQ(CountObjectsNamed(engine(), "SaveLoadManager"), 1);
  h().RunFrames(1);
  ASSERT_EQ(Player::player(engine()).Get(), &first);
  EXPECT_EQ(first.m2, 3.5f);
  EXPECT_EQ(first.hasDor, 2);
  EXPECT_EQ(first.footNames.size(), 15u);  // the second instance's names went with it
  int records = 0;
  for (const auto& o : engine().Objects()) records += o->Get<Player>() != nullptr;
  EXPECT_EQ(records, 1);
  // Only the survivor still answers scene loads.
  EnterMatch();
  EXPECT_TRUE(first.matchScene);
  EXPECT_EQ(engine().log.Count(Log::Level::Info, "Scene MatchScene loaded (Single)"), 2);
}

TEST_F(CareerTest, FirstLaunchWritesTheDefaultSettingsOnce) {
  EXPECT_EQ(settings().Get("Ind"), 1);
  EXPECT_EQ(settings().Get("Diff"), 0);
  EXPECT_EQ(settings().Get("FirstTime"), 1);

  const auto folder = testing::MakeTempFolder("touchline-career");
  Start(folder);
  settings().Set("Ind", 0);
  settings().Set("Diff", 1);
  settings().Set("Tutorial", 1);  // a career under way: the main menu leaves "Ind" alone
  Start(folder);
  EXPECT_EQ(settings().Get("Ind"), 0);
  EXPECT_EQ(settings().Get("Diff"), 1);
  EXPECT_EQ(settings().Get("FirstTime"), 1);
  Start();
  std::filesystem::remove_all(folder);
}

TEST_F(CareerTest, RivalNamesInTheirOrder) {
  const char* expected[] = {"Velorinho", "Bertolan", "Quevedra",  "Lombrezzi", "Solvanta",
                            "Kreuvel",   "Trovelho", "Guaspeta",  "Thibarel",  "Ventorio",
                            "Pelmasso",  "Crayle",   "Wendrick",  "Brannhof",  "Keldorf"};
  ASSERT_EQ(player().footNames.size(), 15u);
  for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(*player().footNames[i], expected[i]) << i;
}

TEST_F(CareerTest, ConfiguredListsComeFromTheGameData) {
  const GameData* data = engine().services.Find<GameData>();
  ASSERT_NE(data, nullptr);
  ASSERT_GE(player().teamList.size(), kMinimumClubCount);
  EXPECT_EQ(player().teamList.size(), data->clubs.size());
  EXPECT_EQ(player().teamList[0], &data->clubs[0]);
  EXPECT_EQ(player().nationalTeams.size(), data->nationalTeams.size());
  EXPECT_EQ(player().cleatsIm.size(), 10u);
  EXPECT_EQ(player().jerseyIm.size(), 3u);
}

TEST_F(CareerTest, AFirstRunLogsTheMissingSaveOnceAndWritesTheDefaultFile) {
  EXPECT_EQ(engine().log.Count(Log::Level::Info, "No save files found"), 1);
  EXPECT_EQ(settings().Get("Tutorial"), 0);
  auto bytes = ReadWholeFile(SaveFilePath(h().DataDir()));
  ASSERT_TRUE(bytes);
  auto record = DecodePlayerData(*bytes, nullptr);
  ASSERT_TRUE(record);
  EXPECT_TRUE(SameValues(*record, PlayerData{}));
  EXPECT_EQ(record->pAge, 17);
  EXPECT_FALSE(record->pName);
  // The record built from a fresh career record is the default record.
  const Player fresh;
  EXPECT_TRUE(SameValues(PlayerDataFrom(fresh), PlayerData{}));
  // Later loads find the file.
  h().RunFrames(3);
  h().Load("NewGameStart");
  h().Load("MainMenu");
  EXPECT_EQ(engine().log.Count(Log::Level::Info, "No save files found"), 1);
}

// A record whose every member differs from the default, each number within what a
// career reaches (so the load takes it as it is).
PlayerData DistinctRecord() {
  PlayerData d;
  const double steps = double(kPlayerDataMemberCount + 1);
  for (std::size_t i = 0; i < kPlayerDataMemberCount; ++i) {
    const MemberInfo& m = kPlayerDataMembers[i];
    switch (m.kind) {
      // Distinct, and short enough for every text a career writes (a shirt number has two).
      case MemberKind::String: d.*m.text = MakeText(std::to_string(i)); break;
      case MemberKind::Single:
        d.*m.single = float(m.reach.lowest + (m.reach.highest - m.reach.lowest) * double(i + 1) / steps);
        break;
      case MemberKind::Int32:
        d.*m.int32 = std::clamp(101 + int(i), int(m.reach.lowest), int(m.reach.highest));
        break;
      case MemberKind::Boolean: d.*m.boolean = true; break;
    }
  }
  return d;
}

TEST_F(CareerTest, EverySavedFieldGoesToItsMemberAndComesBack) {
  const PlayerData source = DistinctRecord();
  Player& p = player();
  RestoreSavedFields(p, source);
  p.playerTeamIndex = source.pTeam;  // the one member the reload leaves to main-menu entry
  p.playerTeam = nullptr;            // without a club the index alone is saved
  EXPECT_TRUE(SameValues(PlayerDataFrom(p), source));
}

TEST_F(CareerTest, TheReloadRestoresEveryMemberButTheClubOncePerRun) {
  const auto folder = testing::MakeTempFolder("touchline-career");
  Start(folder);
  PlayerData saved = DistinctRecord();
  saved.pTeam = 5;
  saved.pntIndex = 2;
  saved.pCleater = 3;
  saved.pjSp = 1;
  saved.pKitNumber = saved.pNumber;  // the kit number is the chosen number
  std::string error;
  ASSERT_TRUE(SaveRecordToFile(folder, saved, false, &error)) << error;
  settings().Set("Tutorial", 1);

  Start(folder);  // a restart with a career under way
  Player& p = player();
  EXPECT_EQ(p.playerTeamIndex, 5);  // main-menu entry read the club index
  EXPECT_TRUE(p.nameAssign);
  h().RunFrames(1);
  EXPECT_FALSE(p.nameAssign);
  PlayerData now = PlayerDataFrom(p);
  EXPECT_TRUE(SameValues(now, saved));
  EXPECT_EQ(p.kitNumber.get(), p.playerNumber.get());  // still the very same text object
  EXPECT_EQ(p.playerTeam, p.teamList[5]);

  // The reload happens once: a later change to the file is not read back.
  p.MatchCount = 3;
  PlayerData other = saved;
  other.pMatchCount = 9;
  ASSERT_TRUE(SaveRecordToFile(folder, other, false, &error)) << error;
  h().RunFrames(5);
  EXPECT_EQ(p.MatchCount, 3);

  // The club index is not the reload's: pTeam in the file does not move it.
  other.pTeam = 9;
  ASSERT_TRUE(SaveRecordToFile(folder, other, false, &error)) << error;
  p.nameAssign = true;
  h().RunFrames(1);
  EXPECT_EQ(p.playerTeamIndex, 5);
  Start();
  std::filesystem::remove_all(folder);
}

TEST_F(CareerTest, FieldsThatAreNotSavedStartFromConstructionAfterARestart) {
  const auto folder = testing::MakeTempFolder("touchline-career");
  Start(folder);
  CareerUnderWay();
  Player& p = player();
  p.playerOScore = 4;
  p.m1 = 3;
  p.o1 = 70;
  p.onLoan = true;
  p.matching = false;
  p.statWriter = true;
  p.matchCheck = true;
  p.cList = {1, 2, 3};
  p.playerScore = 3.5f;
  SLManager::slmanager(engine())->SavePlayer();

  Start(folder);
  h().RunFrames(1);
  const Player& q = player();
  EXPECT_EQ(q.playerScore, 3.5f);  // saved
  EXPECT_EQ(q.playerOScore, 0);
  EXPECT_EQ(q.m1, 0);
  EXPECT_EQ(q.o1, 0);
  EXPECT_FALSE(q.onLoan);
  EXPECT_TRUE(q.matching);
  EXPECT_FALSE(q.statWriter);
  EXPECT_FALSE(q.matchCheck);
  EXPECT_TRUE(q.cList.empty());
  Start();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tl
