// A disk that refuses the career's saves mid-career (full, or the data folder gone
// read-only), through the real game: the message on every screen and in the log, the
// previous save and its backup as they were, the game going on with the career it holds,
// and the next save point saving it once the disk takes files again.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "career/nrbf.h"
#include "career/save_file.h"
#include "career/testing/career_fixture.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/write_through.h"
#include "engine/render/text.h"
#include "engine/testing/text_fit.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using testing::CareerTest;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int Temporaries(const fs::path& folder) {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    n += entry.path().filename().string().find(".tmp.") != std::string::npos;
  return n;
}

struct RefusingDisk {
  const char* what;
  int error;           // what the system says
  FileStep step;       // where it says it
  const char* entry;   // the message shown, in the "Notices" table
  const char* logged;  // the log's words for it
};

class SaveNoticeTest : public CareerTest {
 protected:
  // The disk of the data folder: while `refusing`, every save fails at `disk.step`.
  void Refuse(const RefusingDisk& disk) {
    FileSteps& steps = engine().services.Emplace<FileSteps>();
    steps.failWith = disk.error;
    steps.before = [this, step = disk.step](FileStep s) {
      return refusing && s == step ? FileSteps::Outcome::kFail : FileSteps::Outcome::kGo;
    };
  }
  std::string Shown(const char* name) {
    GameObject* o = h().Find(name);
    return o && o->Get<TextLabel>() ? o->Get<TextLabel>()->text : std::string("<none>");
  }
  int Logged(const std::string& text) {
    int n = 0;
    for (const Log::Line& line : engine().log.Lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }
  fs::path Live() { return SaveFilePath(h().DataDir()); }
  fs::path Backup() { return SaveBackupPath(h().DataDir()); }

  bool refusing = false;
};

TEST_F(SaveNoticeTest, ARefusedSaveIsToldKeepsTheFilesAndTheCareerAndIsMadeGoodLater) {
  for (const RefusingDisk& disk : {
           RefusingDisk{"a full disk", ENOSPC, FileStep::kWrite, "SaveFailedDiskFull", "the disk is full"},
           RefusingDisk{"a full quota", EDQUOT, FileStep::kSync, "SaveFailedDiskFull", "the disk is full"},
           RefusingDisk{"a read-only folder", EROFS, FileStep::kCreate, "SaveFailedReadOnly",
                        "the data folder cannot be written"},
           RefusingDisk{"a folder without permission", EACCES, FileStep::kCreate,
                        "SaveFailedReadOnly", "the data folder cannot be written"},
           RefusingDisk{"a failing disk", EIO, FileStep::kClose, "SaveFailedOther",
                        "the disk refused the file"}}) {
    SCOPED_TRACE(disk.what);
    Start();
    refusing = false;
    CareerUnderWay();
    const int before = ClubWith("Premiere", 4.5f), after = ClubWith("Premiere", 5);
    AtClub(before);
    EnterHub();
    player().MatchCount = 2;
    EnterHub();  // a save and its (different) backup on disk
    EXPECT_EQ(h().Find("SaveProblem"), nullptr) << "a notice while saves work";
    const std::string live = Bytes(Live()), backup = Bytes(Backup());
    ASSERT_TRUE(DecodePlayerData(live, nullptr));
    ASSERT_TRUE(DecodePlayerData(backup, nullptr));
    ASSERT_NE(live, backup);

    Refuse(disk);
    refusing = true;
    player().MatchCount = 3;  // the career moves on, to another club; hub entry saves it
    AtClub(after);
    player().playerNumber = MakeText("77");
    EnterHub();
    EXPECT_EQ(Shown("SaveProblemTitle"), engine().strings.Get("Notices", "SaveFailedTitle"));
    EXPECT_EQ(Shown("SaveProblemText"), engine().strings.Get("Notices", disk.entry));
    EXPECT_EQ(Logged(std::string("career not saved (") + disk.logged + ")"), 1);
    EXPECT_EQ(Bytes(Live()), live) << "the previous save changed";
    EXPECT_EQ(Bytes(Backup()), backup) << "the backup changed";
    EXPECT_EQ(Temporaries(h().DataDir()), 0);
    EXPECT_EQ(player().MatchCount, 3);

    // The game goes on, and so does the notice, on every screen, told once in the log.
    h().Load("MainMenu");
    h().RunFrames(2);
    EXPECT_EQ(Shown("SaveProblemText"), engine().strings.Get("Notices", disk.entry));
    CareerUnderWay();
    EnterHub();
    EXPECT_EQ(player().MatchCount, 3);
    // What the screens read from the save is the career the game holds, not the older save
    // on disk (the hub's kit label shows the number of the save before this entry).
    EXPECT_EQ(Shown("PlayerNumber"), "77");
    EXPECT_EQ(Shown("SaveProblemText"), engine().strings.Get("Notices", disk.entry));
    EXPECT_EQ(Logged(std::string("career not saved (") + disk.logged + ")"), 1);
    EXPECT_EQ(Bytes(Live()), live);
    EXPECT_EQ(Bytes(Backup()), backup);

    // Space is back: the next save point saves the career the game held, and the notice goes.
    refusing = false;
    EnterHub();
    h().RunFrames(1);
    EXPECT_EQ(h().Find("SaveProblem"), nullptr) << "the notice stayed after a save succeeded";
    EXPECT_GE(Logged("career saved again after"), 1);
    auto saved = DecodePlayerData(Bytes(Live()), nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pMatchCount, 3);
    EXPECT_EQ(saved->pTeam, after);
    EXPECT_EQ(Bytes(Backup()), live) << "the backup is not the last save that reached the disk";
  }
}

TEST_F(SaveNoticeTest, TheNoticeDrawsOverTheScreenAndTakesNoPresses) {
  RefusingDisk full{"a full disk", ENOSPC, FileStep::kWrite, "SaveFailedDiskFull", ""};
  Refuse(full);
  refusing = true;
  CareerUnderWay();
  AtClub(ClubWith("Premiere", 4.5f));
  EnterHub();
  ASSERT_NE(h().Find("SaveProblem"), nullptr);
  // Made after the scene's own objects, so drawn after (over) them.
  const auto& objects = engine().Objects();
  size_t canvas = objects.size(), notice = objects.size();
  for (size_t i = 0; i < objects.size(); ++i) {
    if (objects[i]->Name() == "Canvas" && canvas == objects.size()) canvas = i;
    if (objects[i]->Name() == "SaveProblem") notice = i;
  }
  EXPECT_LT(canvas, notice);
  // The hub's buttons near it still take their presses.
  ASSERT_EQ(h().Find("Brokel"), nullptr);
  h().Click("MenuButton");
  EXPECT_NE(h().Find("Brokel"), nullptr) << "the menu did not open under the notice";
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// Every message of the banner keeps inside it, in each language and at each screen size.
TEST_F(SaveNoticeTest, EveryMessageFitsTheBannerInEveryLanguage) {
  ASSERT_TRUE(Fonts::Open(nullptr));
  RefusingDisk full{"a full disk", ENOSPC, FileStep::kWrite, "SaveFailedDiskFull", ""};
  Start();
  CareerUnderWay();
  Refuse(full);
  refusing = true;
  EnterHub();
  GameObject* title = h().Find("SaveProblemTitle");
  GameObject* body = h().Find("SaveProblemText");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(body, nullptr);
  for (const char* language : {"en", "de"}) {
    engine().SetLanguage(language);
    for (const char* entry : {"SaveFailedDiskFull", "SaveFailedReadOnly", "SaveFailedOther"})
      for (float scale : testing::kCheckedScales) {
        SCOPED_TRACE(std::string(language) + " " + entry + " at " + std::to_string(scale));
        EXPECT_EQ(testing::TextOverflow(*body, engine().strings.Get("Notices", entry), scale), "");
        EXPECT_EQ(testing::TextOverflow(*title, engine().strings.Get("Notices", "SaveFailedTitle"), scale), "");
      }
  }
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// A store behind the data folder (the browser's storage under the page's files) that keeps
// the files or refuses them after each write, as the page's storage tells it a frame later.
struct StoreBehindTheFolder : WriteThrough {
  std::optional<WriteThroughOutcome> answer;  // what the store says about the next write-through
  int requests = 0;
  std::optional<WriteThroughOutcome> pending;
  void Request() override {
    ++requests;
    pending = answer;
  }
  std::optional<WriteThroughOutcome> TakeOutcome() override {
    std::optional<WriteThroughOutcome> outcome = std::move(pending);
    pending.reset();
    return outcome;
  }
};

// The store refusing (a private window) or full (over its quota) shows the same banner as a
// disk that refuses, the game plays on, and a write it keeps again takes the banner away.
TEST_F(SaveNoticeTest, AStoreBehindTheFolderThatRefusesIsToldAsASaveThatFailed) {
  struct Case {
    const char* what;
    int error;
    const char* entry;
  };
  for (const Case& c : {Case{"a full store", ENOSPC, "SaveFailedDiskFull"},
                        Case{"a refused store", EACCES, "SaveFailedReadOnly"}}) {
    SCOPED_TRACE(c.what);
    StoreBehindTheFolder store;
    InstallWriteThrough(&store);
    Start();
    CareerUnderWay();
    store.answer = WriteThroughOutcome{true, 0, ""};
    EnterHub();
    h().RunFrames(1);
    EXPECT_GT(store.requests, 0) << "the save asked for no write-through";
    EXPECT_EQ(h().Find("SaveProblem"), nullptr);

    store.answer = WriteThroughOutcome{false, c.error, "the browser's storage: QuotaExceededError"};
    player().MatchCount = 2;
    EnterHub();
    h().RunFrames(1);
    EXPECT_EQ(Shown("SaveProblemTitle"), engine().strings.Get("Notices", "SaveFailedTitle"));
    EXPECT_EQ(Shown("SaveProblemText"), engine().strings.Get("Notices", c.entry));
    EXPECT_EQ(Logged("the data folder's storage did not keep the files"), 1);
    EXPECT_EQ(player().MatchCount, 2) << "the game did not play on";

    store.answer = WriteThroughOutcome{true, 0, ""};
    EnterHub();
    h().RunFrames(1);
    EXPECT_EQ(h().Find("SaveProblem"), nullptr) << "the banner stayed after the store kept a save";
    InstallWriteThrough(nullptr);
  }
}

}  // namespace
}  // namespace tl
