// The save system through the real engine: files it cannot read, the backup,
// and the save manager's saves on pause, resume and quit.
#include "career/save_system.h"

#include <gtest/gtest.h>

#include "career/nrbf.h"
#include "career/save_file.h"
#include "career/sl_manager.h"
#include "career/testing/career_fixture.h"
#include "engine/platform/atomic_file.h"

namespace tl {
namespace {

using testing::CareerTest;

std::string Bytes(const std::filesystem::path& file) { return ReadWholeFile(file).value_or(""); }

PlayerData RecordIn(const std::filesystem::path& file) {
  return DecodePlayerData(Bytes(file), nullptr).value_or(PlayerData{});
}

PlayerData ACareer(int matchCount) {
  PlayerData d;
  d.pName = MakeText("Ana");
  d.pNumber = MakeText("9");
  d.pKitNumber = d.pNumber;
  d.pMatchCount = matchCount;
  d.pTeam = 11;
  d.pScore = 3.5f;
  return d;
}

TEST_F(CareerTest, FilesThatCannotBeReadGiveNothingAndTheDefaultFile) {
  const std::string good = EncodePlayerData(ACareer(4));
  std::string foreign = good;
  const auto at = foreign.find("PlayerData");
  ASSERT_NE(at, std::string::npos);
  foreign.replace(at, 10, "PlayerDatb");  // a well-formed stream of another class
  std::string corrupt = good;
  corrupt[0] = '\x7f';
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"cut before the end record", good.substr(0, good.size() - 1)},
      {"corrupt", corrupt},
      {"another class", foreign},
      {"empty", ""},
      {"not a stream at all", "{\"pName\": \"Ana\"}"},
  };
  const auto folder = h().DataDir();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(SaveBackupPath(folder));
    ASSERT_TRUE(WriteFileAtomically(SaveFilePath(folder), c.bytes, false, nullptr));
    settings().Set("Tutorial", 1);
    engine().log.Clear();
    EXPECT_FALSE(SaveSystem::LoadPlayer(engine()));
    EXPECT_EQ(engine().log.Count(Log::Level::Error, "No save files found"), 1);
    EXPECT_EQ(settings().Get("Tutorial"), 0);
    EXPECT_EQ(Bytes(SaveRejectPath(folder)), c.bytes);  // kept aside for a look
    EXPECT_TRUE(SameValues(RecordIn(SaveFilePath(folder)), PlayerData{}));
    EXPECT_EQ(SaveSystem::LoadPlayerOrDefault(engine()).pAge, 17);
  }
}

TEST_F(CareerTest, AnUnreadableSaveIsReplacedByItsBackup) {
  const auto folder = h().DataDir();
  std::string error;
  ASSERT_TRUE(SaveRecordToFile(folder, ACareer(4), false, &error)) << error;
  ASSERT_TRUE(SaveRecordToFile(folder, ACareer(5), false, &error)) << error;
  ASSERT_EQ(RecordIn(SaveBackupPath(folder)).pMatchCount, 4);
  const std::string good = Bytes(SaveFilePath(folder));
  ASSERT_TRUE(WriteFileAtomically(SaveFilePath(folder), good.substr(0, 40), false, nullptr));
  settings().Set("Tutorial", 1);
  engine().log.Clear();

  auto record = SaveSystem::LoadPlayer(engine());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->pMatchCount, 4);
  EXPECT_EQ(record->pKitNumber.get(), record->pNumber.get());
  EXPECT_EQ(engine().log.Count(Log::Level::Error, "No save files found"), 0);
  EXPECT_EQ(settings().Get("Tutorial"), 1);
  EXPECT_EQ(RecordIn(SaveFilePath(folder)).pMatchCount, 4);
  EXPECT_TRUE(std::filesystem::exists(SaveRejectPath(folder)));

  // A missing save with a good backup comes back the same way.
  std::filesystem::remove(SaveFilePath(folder));
  record = SaveSystem::LoadPlayer(engine());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->pMatchCount, 4);
}

TEST_F(CareerTest, ARestartWithAnUnreadableSaveAndNoBackupStartsOver) {
  const auto folder = testing::MakeTempFolder("touchline-career");
  Start(folder);
  settings().Set("Tutorial", 1);
  ASSERT_TRUE(WriteFileAtomically(SaveFilePath(folder), "garbage", false, nullptr));
  std::filesystem::remove(SaveBackupPath(folder));
  Start(folder);
  h().RunFrames(3);  // the reload is skipped: "Tutorial" is 0 again
  EXPECT_EQ(engine().log.Count(Log::Level::Error, "No save files found"), 1);
  EXPECT_EQ(settings().Get("Tutorial"), 0);
  EXPECT_EQ(player().playerTeamIndex, 0);
  EXPECT_TRUE(player().nameAssign);
  // The reload waits for the new career's first hub visit instead.
  player().playerNumber = MakeText("9");
  h().Load("Hub");  // first visit: "Tutorial" becomes 1 and the career is saved
  player().playerNumber = MakeText("10");
  h().RunFrames(1);
  EXPECT_FALSE(player().nameAssign);
  EXPECT_EQ(TextOr(player().playerNumber, ""), "9");
  Start();
  std::filesystem::remove_all(folder);
}

TEST_F(CareerTest, EachSaveKeepsThePreviousGoodSaveAsBackup) {
  CareerUnderWay();
  Player& p = player();
  p.MatchCount = 3;
  SaveSystem::SavePlayer(p);
  p.MatchCount = 4;
  SaveSystem::SavePlayer(p);
  const auto folder = h().DataDir();
  EXPECT_EQ(RecordIn(SaveFilePath(folder)).pMatchCount, 4);
  EXPECT_EQ(RecordIn(SaveBackupPath(folder)).pMatchCount, 3);
  EXPECT_FALSE(std::filesystem::exists(SaveFilePath(folder).string() + ".tmp"));
}

TEST_F(CareerTest, TheSaveManagerSavesOnPauseResumeAndQuit) {
  CareerUnderWay();
  Player& p = player();
  const auto folder = h().DataDir();
  p.MatchCount = 3;
  engine().NotifyPause(true);
  EXPECT_EQ(RecordIn(SaveFilePath(folder)).pMatchCount, 3);
  p.MatchCount = 4;
  engine().NotifyPause(false);  // resuming saves again
  EXPECT_EQ(RecordIn(SaveFilePath(folder)).pMatchCount, 4);
  EXPECT_EQ(RecordIn(SaveBackupPath(folder)).pMatchCount, 3);
  p.MatchCount = 5;
  engine().NotifyQuit();
  EXPECT_EQ(RecordIn(SaveFilePath(folder)).pMatchCount, 5);
}

TEST_F(CareerTest, TheSaveManagerIsASingleInstanceThatLivesOn) {
  SLManager* first = SLManager::slmanager(engine()).Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->player.Get(), &player());
  h().Load("Hub");
  EXPECT_EQ(SLManager::slmanager(engine()).Get(), first);
  EXPECT_EQ(player().slManager.Get(), first);
  h().Load("MainMenu");
  h().RunFrames(1);
  EXPECT_EQ(SLManager::slmanager(engine()).Get(), first);
  int managers = 0;
  for (const auto& o : engine().Objects()) managers += o->Get<SLManager>() != nullptr;
  EXPECT_EQ(managers, 1);
}

}  // namespace
}  // namespace tl
