// The save system through the real engine: files it cannot read, the backup,
// and the save manager's saves on pause, resume and quit.
#include "career/save_system.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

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
    for (const auto& name : SaveRejectPaths(folder)) std::filesystem::remove(name);
    ASSERT_TRUE(WriteFileAtomically(SaveFilePath(folder), c.bytes, false, nullptr));
    settings().Set("Tutorial", 1);
    engine().log.Clear();
    EXPECT_FALSE(SaveSystem::LoadPlayer(engine()));
    EXPECT_EQ(engine().log.Count(Log::Level::Info, "No save files found"), 1);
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
  EXPECT_EQ(engine().log.Count(Log::Level::Info, "No save files found"), 0);
  EXPECT_EQ(settings().Get("Tutorial"), 1);
  EXPECT_EQ(RecordIn(SaveFilePath(folder)).pMatchCount, 4);
  EXPECT_TRUE(std::filesystem::exists(SaveRejectPath(folder)));

  // A missing save with a good backup comes back the same way.
  std::filesystem::remove(SaveFilePath(folder));
  record = SaveSystem::LoadPlayer(engine());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->pMatchCount, 4);
}

// True when an error line of the log holds every one of `parts`.
bool LoggedError(const Engine& engine, std::initializer_list<std::string> parts) {
  for (const Log::Line& line : engine.log.Lines()) {
    if (line.level != Log::Level::Error) continue;
    bool all = true;
    for (const std::string& part : parts) all = all && line.text.find(part) != std::string::npos;
    if (all) return true;
  }
  return false;
}

TEST_F(CareerTest, AnUnreadableSaveThatCannotBeSetAsideIsNeverWrittenOver) {
  const auto folder = h().DataDir();
  const auto live = SaveFilePath(folder);
  const auto backup = SaveBackupPath(folder);
  const struct {
    const char* what;
    bool goodBackup;
  } cases[] = {{"with a good backup", true}, {"without a backup", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(backup);
    if (c.goodBackup) {
      ASSERT_TRUE(WriteFileAtomically(backup, EncodePlayerData(ACareer(4)), false, nullptr));
    }
    ASSERT_TRUE(WriteFileAtomically(live, "garbage", false, nullptr));
    for (const auto& name : SaveRejectPaths(folder)) std::filesystem::create_directories(name / "in the way");
    settings().Set("Tutorial", 1);
    engine().log.Clear();

    auto record = SaveSystem::LoadPlayer(engine());
    EXPECT_EQ(Bytes(live), "garbage");
    EXPECT_TRUE(LoggedError(engine(), {SaveRejectPath(folder).string(), "left as it is"}));
    ASSERT_EQ(record.has_value(), c.goodBackup);
    if (c.goodBackup) {
      EXPECT_EQ(record->pMatchCount, 4);
      EXPECT_EQ(settings().Get("Tutorial"), 1);
    } else {
      // The first-run path, with the default record saved where the next load reads it.
      EXPECT_EQ(engine().log.Count(Log::Level::Info, "No save files found"), 1);
      EXPECT_EQ(settings().Get("Tutorial"), 0);
      EXPECT_TRUE(SameValues(RecordIn(backup), PlayerData{}));
    }

    // The career's saves go to the backup too, and say so.
    CareerUnderWay();
    player().MatchCount = 7;
    SaveSystem::SavePlayer(player());
    EXPECT_EQ(Bytes(live), "garbage");
    EXPECT_EQ(RecordIn(backup).pMatchCount, 7);
    EXPECT_TRUE(LoggedError(engine(), {"saved as " + backup.string()}));
    record = SaveSystem::LoadPlayer(engine());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->pMatchCount, 7);
    EXPECT_EQ(Bytes(live), "garbage");
    for (const auto& name : SaveRejectPaths(folder)) std::filesystem::remove_all(name);
  }
}

TEST_F(CareerTest, ARestartWithAnUnreadableSaveAndNoBackupStartsOver) {
  const auto folder = testing::MakeTempFolder("touchline-career");
  Start(folder);
  settings().Set("Tutorial", 1);
  ASSERT_TRUE(WriteFileAtomically(SaveFilePath(folder), "garbage", false, nullptr));
  std::filesystem::remove(SaveBackupPath(folder));
  Start(folder);
  h().RunFrames(3);  // the reload is skipped: "Tutorial" is 0 again
  EXPECT_EQ(engine().log.Count(Log::Level::Info, "No save files found"), 1);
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
  EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(SaveFilePath(folder))));
}

// A step the test runs inside a frame.
class InFrame : public Component {
 public:
  void OnFrame() override {
    if (step) step();
  }
  std::function<void()> step;
};

// A frame reads the save once and keeps what it read and what the game saved for the rest of
// the frame; between frames the file may change under the game (a tool, a restore) and the
// next frame reads it again.
TEST_F(CareerTest, LoadsSeeTheFileAsItIsBetweenFramesAndTheGamesOwnSaveWithinOne) {
  CareerUnderWay();
  const auto folder = h().DataDir();
  engine().registry.Register<InFrame>("InFrame");
  auto& probe = static_cast<InFrame&>(engine().CreateObject("Probe")->AddComponent(
      std::make_unique<InFrame>(), &engine().registry.Find("InFrame")->name));
  std::vector<int> seen;
  auto load = [&] { seen.push_back(SaveSystem::LoadPlayerOrDefault(engine()).pMatchCount); };
  ASSERT_TRUE(SaveRecordToFile(folder, ACareer(7), true, nullptr));
  probe.step = [&] {
    load();
    load();
    player().MatchCount = 8;
    SaveSystem::SavePlayer(player());
    load();
  };
  h().RunFrames(1);
  ASSERT_TRUE(SaveRecordToFile(folder, ACareer(9), true, nullptr));
  probe.step = load;
  h().RunFrames(1);
  std::filesystem::remove(SaveFilePath(folder));  // gone: the backup (8) comes back
  h().RunFrames(1);
  EXPECT_EQ(seen, (std::vector<int>{7, 7, 8, 9, 8}));
  EXPECT_EQ(SaveSystem::LoadPlayerOrDefault(engine()).pMatchCount, 8) << "between frames";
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

// A record whose every Int32 member is `number` and every Single `single`.
PlayerData EveryNumberAt(std::int32_t number, float single) {
  PlayerData d = ACareer(0);
  for (const MemberInfo& m : kPlayerDataMembers) {
    if (m.kind == MemberKind::Int32) d.*m.int32 = number;
    if (m.kind == MemberKind::Single) d.*m.single = single;
  }
  return d;
}

TEST_F(CareerTest, AnyNumberASaveHoldsIsTakenAsTheNearestOneACareerReaches) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr int kTop = kCountCeiling;
  struct Expected {
    int matchCount, age, contract, yearsSinceWorldCup, loyalty, pT, tP1, hasDor;
    float playerScore, ovr;
  };
  struct Case {
    const char* what;
    PlayerData saved;
    Expected afterReload;  // as the restart reads the file
    Expected afterHub;     // after a match and the hub entry that follows it
  };
  PlayerData tenthMatchNext = EveryNumberAt(kMax, kInf);
  tenthMatchNext.pMatchCount = 9;  // the hub after the next match takes the age step
  const Case cases[] = {
      {"every number at its highest, the tenth match next", tenthMatchNext,
       {9, kTop, 2, kTop, kTop, kTop, kTop, kTop, 5, 100},
       // Age, contract and world cup years go one on; the other clubs gain their row.
       {10, kTop + 1, 3, kTop + 1, kTop, kTop, kTop + 3, kTop, 2.5f, 100}},
      {"every number at its highest, floats not a number", EveryNumberAt(kMax, std::nanf("")),
       {kTop, kTop, 2, kTop, kTop, kTop, kTop, kTop, 0, 0},
       // Past the league's tenth match: a cup step, which moves no league points.
       {kTop + 1, kTop, 2, kTop, kTop, kTop, kTop, kTop, 0, 0}},
      {"every number at its lowest", EveryNumberAt(kMin, -kInf),
       {0, 17, 0, 0, 0, 0, 0, 0, 0, 0},
       {1, 17, 0, 0, 0, 0, 3, 0, 0, 0}},
      {"every number just below what a career reaches", EveryNumberAt(-1, -0.5f),
       {0, 17, 0, 0, 0, 0, 0, 0, 0, 0},
       {1, 17, 0, 0, 0, 0, 3, 0, 0, 0}},
  };
  auto expect = [](const Player& p, const Expected& e) {
    EXPECT_EQ(p.MatchCount, e.matchCount);
    EXPECT_EQ(p.playerAge, e.age);
    EXPECT_EQ(p.Contract, e.contract);
    EXPECT_EQ(p.yearsSinceWorldCup, e.yearsSinceWorldCup);
    EXPECT_EQ(p.loyalty, e.loyalty);
    EXPECT_EQ(p.pT, e.pT);
    EXPECT_EQ(p.tP1, e.tP1);
    EXPECT_EQ(p.hasDor, e.hasDor);
    EXPECT_EQ(p.playerScore, e.playerScore);
    EXPECT_EQ(p.ovr, e.ovr);
  };
  const auto folder = testing::MakeTempFolder("touchline-career");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(SaveBackupPath(folder));
    const std::string bytes = EncodePlayerData(c.saved);
    ASSERT_TRUE(WriteFileAtomically(SaveFilePath(folder), bytes, false, nullptr));
    Start(folder);  // a restart with a career under way
    settings().Set("Tutorial", 1);
    Start(folder);
    h().RunFrames(1);  // the reload
    ASSERT_FALSE(player().nameAssign);
    expect(player(), c.afterReload);
    const std::string clampLine = "save file " + SaveFilePath(folder).string() +
                                  " holds pMatchCount " + std::to_string(c.saved.pMatchCount) +
                                  ", taken as " + std::to_string(c.afterReload.matchCount);
    EXPECT_EQ(engine().log.Count(Log::Level::Error, clampLine) > 0,
              c.saved.pMatchCount != c.afterReload.matchCount);
    EXPECT_EQ(Bytes(SaveFilePath(folder)), bytes);  // reading never rewrites the file

    // The score the ball holds: none of the five set pieces played; the match is called
    // at full time as its ball does after the fifth (one left before it is played again).
    h().Load("MatchScene");
    h().RunFrames(1);
    EXPECT_EQ(player().MatchCount, c.afterHub.matchCount);
    player().MatchPlayedToFullTime();
    Script({0});  // the other clubs' row of points: the first, 3 for the first of them
    engine().random.SetStrict(false);  // the hub's news and fan posts draw freely after it
    h().Load("Hub");
    h().RunFrames(1);
    expect(player(), c.afterHub);
    // The hub's save writes what the career holds, which the next start reads unchanged.
    const PlayerData saved = RecordIn(SaveFilePath(folder));
    EXPECT_EQ(saved.pMatchCount, c.afterHub.matchCount);
    EXPECT_EQ(saved.pAge, c.afterHub.age);
  }
  Start();
  std::filesystem::remove_all(folder);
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
