// A disk that refuses the career's saves mid-career (full, or the data folder gone
// read-only), through the real game: the message on every screen and in the log, the
// previous save and its backup as they were, the game going on with the career it holds,
// and the next save point saving it once the disk takes files again.
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/mount.h>

#include <cerrno>
#include <functional>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "career/nrbf.h"
#include "career/save_file.h"
#include "career/testing/career_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "match/testing/match_bot.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/write_through.h"
#include "engine/render/text.h"
#include "engine/testing/canvas_box.h"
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
    EXPECT_EQ(h().Find("SaveProblemPanel"), nullptr) << "a notice while saves work";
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
    EXPECT_EQ(h().Find("SaveProblemPanel"), nullptr) << "the notice stayed after a save succeeded";
    EXPECT_GE(Logged("career saved again after"), 1);
    auto saved = DecodePlayerData(Bytes(Live()), nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pMatchCount, 3);
    EXPECT_EQ(saved->pTeam, after);
    EXPECT_EQ(Bytes(Backup()), live) << "the backup is not the last save that reached the disk";
  }
}

// A choice made while the disk refuses the settings' file ("Hard mode" ticked in the
// options) is kept: the banner says the file was not written while it is not, and the next
// save point, or the quit, writes it once the disk takes files again.
TEST_F(SaveNoticeTest, AChoiceTheDiskRefusedIsWrittenAtTheNextSavePointOrTheQuit) {
  struct Disk {
    const char* what;
    const char* entry;  // the banner's message
    // Makes the data folder refuse the settings' file, or take it again; false: not here.
    std::function<bool(const fs::path& data, bool refuse)> set;
  };
  const fs::path work = testing::MakeTempFolder("touchline-settings-disk");
  const fs::path mounted = work / "disk";
  fs::create_directories(mounted);
  const bool canMount = mount("tmpfs", mounted.c_str(), "tmpfs", 0, "size=1m,mode=0755") == 0;
  const Disk disks[] = {
      {"its place taken by a folder", "SaveFailedOther",
       [](const fs::path& data, bool refuse) {
         fs::remove_all(data / "settings.json");
         if (refuse) fs::create_directory(data / "settings.json");
         return true;
       }},
      {"a full disk", "SaveFailedDiskFull",
       [&](const fs::path&, bool refuse) {
         if (!canMount) return false;
         if (!refuse) return fs::remove(mounted / "filler");
         std::ofstream filler(mounted / "filler", std::ios::binary);
         const std::string block(16 * 1024, '\0');
         while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
         }
         return true;
       }},
  };
  for (const Disk& disk : disks)
    for (const bool atQuit : {false, true}) {
      SCOPED_TRACE(std::string(disk.what) + (atQuit ? ", written at the quit" : ", written at a save point"));
      const fs::path data = (std::string(disk.what) == "a full disk" ? mounted : work) / "data";
      fs::remove_all(data);
      fs::create_directories(data);
      Start(data);
      h().RunFrames(1);
      if (!disk.set(data, true)) {
        std::cout << "skipped: cannot mount a tmpfs here\n";
        continue;
      }
      h().Click("OptionsButton");
      h().RunFrames(1);
      h().Click("DiffButton");
      h().RunFrames(2);
      EXPECT_EQ(settings().Get(settings_keys::kDiff), 1);
      EXPECT_EQ(Shown("SaveProblemText"), engine().strings.Get("Notices", disk.entry));
      EXPECT_EQ(Logged("written again at the next save point"), 1);
      h().Click("DiffButton");
      h().Click("DiffButton");  // still refused: told once
      h().RunFrames(1);
      EXPECT_EQ(Logged("written again at the next save point"), 1);
      disk.set(data, false);
      if (atQuit) {
        engine().NotifyQuit();
      } else {
        CareerUnderWay();
        EnterHub();
        h().RunFrames(1);
        EXPECT_EQ(h().Find("SaveProblemPanel"), nullptr) << "the banner stayed after the file was written";
      }
      const std::string written = Bytes(data / "settings.json");
      EXPECT_NE(written.find("\"Diff\": 1"), std::string::npos) << written;
    }
  Start();  // off the folders the cases used
  if (canMount) umount2(mounted.c_str(), MNT_DETACH);
  fs::remove_all(work);
}

// The place of everything drawn, in drawing order (roots in order, each before its
// children), hidden objects included: they may show while the banner does.
std::vector<const GameObject*> DrawingOrder(const Engine& engine) {
  std::vector<const GameObject*> order;
  for (const auto& root : engine.Objects())
    if (!root->Parent())
      std::as_const(*root).VisitTree([&](const GameObject& o) {
        order.push_back(&o);
        return true;
      });
  return order;
}

const GameObject* Named(const std::vector<const GameObject*>& order, const std::string& name) {
  for (const GameObject* o : order)
    if (o->Name() == name && !o->MarkedForRemoval()) return o;
  return nullptr;
}

size_t Index(const std::vector<const GameObject*>& order, const GameObject* o) {
  return size_t(std::find(order.begin(), order.end(), o) - order.begin());
}

TEST_F(SaveNoticeTest, TheNoticeDrawsOverTheScreenAndTakesNoPresses) {
  RefusingDisk full{"a full disk", ENOSPC, FileStep::kWrite, "SaveFailedDiskFull", ""};
  Refuse(full);
  refusing = true;
  CareerUnderWay();
  AtClub(ClubWith("Premiere", 4.5f));
  EnterHub();
  ASSERT_NE(h().Find("SaveProblemPanel"), nullptr);
  // Drawn after (over) the club banner whose place it takes.
  const auto order = DrawingOrder(engine());
  EXPECT_LT(Index(order, Named(order, "TeamNameBack")), Index(order, Named(order, "SaveProblemPanel")));
  // The hub's buttons near it still take their presses.
  ASSERT_EQ(h().Find("Brokel"), nullptr);
  h().Click("MenuButton");
  EXPECT_NE(h().Find("Brokel"), nullptr) << "the menu did not open under the notice";
}

// On every screen a player meets while saves fail, the banner hides nothing he needs there:
// its box overlaps none of the screen's controls, texts and play, unless that one is drawn
// after it (a panel opening over the screen, the tutorial's hint, the result card), and its
// messages keep inside it in each language.
TEST_F(SaveNoticeTest, TheBannerHidesNothingThePlayerNeedsOnAnyScreen) {
  ASSERT_TRUE(Fonts::Open(nullptr));
  struct Screen {
    const char* scene;
    std::vector<std::string> needed;
  };
  const Screen screens[] = {
      {"Hub",
       {"MenuButton", "SeasonCaption", "SeasonLine", "OverallTile", "GoldenBallTile", "BootsTile",
        "League", "TrophyButton", "NewsButton", "StatsButton", "Europa", "WorldCup", "TrophyNotice",
        "Loan", "Retire", "Next", "StatisticsPanel", "Brokel", "Sponsorship", "Joueurd'Or",
        "EndOfSeason", "LeaguePanel", "TrophyRoom", "NewsPanel", "EuroPanel", "WorldCupPanel"}},
      {"MatchScene", {"CommentaryStrip", "ScoreBadge", "FTutorial", "ResultCard"}},
      {"MainMenu",
       {"Title", "MenuButtons", "Continue", "NewGame", "OptionsButton", "CreditsButton", "Version",
        "OptionsPanel", "CreditsPanel", "SaveDamageNote"}},
      {"NewGameStart",
       {"BackButton", "Heading", "Subheading", "PlayerNameCaption", "PlayerName",
        "UniformNumberCaption", "UniformNumber", "NationalTeamSelectCaption", "NationalTeamSelect",
        "NextButton"}},
  };
  RefusingDisk full{"a full disk", ENOSPC, FileStep::kWrite, "SaveFailedDiskFull", ""};
  Refuse(full);
  refusing = true;
  CareerUnderWay();
  AtClub(ClubWith("Premiere", 4.5f));
  EnterHub();  // a save fails
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.scene);
    if (std::string(screen.scene) == "MatchScene") EnterMatch();
    else h().Load(screen.scene);
    h().RunFrames(2);
    const GameObject* banner = h().Find("SaveProblemPanel");
    ASSERT_NE(banner, nullptr);
    const testing::CanvasBox shown = testing::BoxOf(*banner);
    const auto order = DrawingOrder(engine());
    for (const std::string& name : screen.needed) {
      SCOPED_TRACE(name);
      const GameObject* o = Named(order, name);
      ASSERT_NE(o, nullptr);
      if (Index(order, o) > Index(order, banner)) continue;  // drawn over the banner
      EXPECT_FALSE(shown.Overlaps(testing::BoxOf(*o)));
    }
    for (const char* language : {"en", "de"}) {
      engine().SetLanguage(language);
      for (const char* entry : {"SaveFailedDiskFull", "SaveFailedReadOnly", "SaveFailedOther"})
        for (float scale : testing::kCheckedScales) {
          SCOPED_TRACE(std::string(language) + " " + entry);
          EXPECT_EQ(testing::TextOverflow(*h().Find("SaveProblemText"),
                                          engine().strings.Get("Notices", entry), scale), "");
        }
      EXPECT_EQ(testing::TextOverflow(*h().Find("SaveProblemTitle"),
                                      engine().strings.Get("Notices", "SaveFailedTitle"), 1.0f), "");
    }
    engine().SetLanguage("en");
  }
}

// In a match the play stays clear of the banner: the ball, the mate and the opponents
// where each phase sets them up, while the player aims.
TEST_F(SaveNoticeTest, TheBannerInAMatchLeavesThePlayClear) {
  RefusingDisk full{"a full disk", ENOSPC, FileStep::kWrite, "SaveFailedDiskFull", ""};
  Refuse(full);
  refusing = true;
  CareerUnderWay();
  AtClub(ClubWith("Premiere", 4.5f));
  EnterHub();
  engine().random.Seed(3);
  h().Load("MatchScene");
  h().RunFrames(2);
  const GameObject* banner = h().Find("SaveProblemPanel");
  ASSERT_NE(banner, nullptr);
  const testing::CanvasBox shown = testing::BoxOf(*banner);
  const Camera* camera = nullptr;
  for (const auto& o : engine().Objects())
    if (!camera && o->Get<Camera>()) camera = o->Get<Camera>();
  ASSERT_NE(camera, nullptr);
  int looked = 0;
  testing::MatchBot bot(h());
  bot.whileAiming = [&](int phase) {
    for (const auto& o : engine().Objects()) {
      if (!o->ActiveInHierarchy() || o->MarkedForRemoval()) continue;
      const std::string& name = o->Name();
      if (name.rfind("Ball", 0) != 0 && name.rfind("Mate", 0) != 0 && name.rfind("Opponent", 0) != 0)
        continue;
      const Vec2 c = engine().screen.ScreenToCanvas(
          camera->WorldToScreen(engine().screen, o->WorldPosition().xy()));
      // Its disc and a little shadow, in canvas units.
      const SpriteRenderer* look = o->Get<SpriteRenderer>();
      const float r = ((look ? look->size.x / 2 : 0.3f) + 0.03f) * 960 / 5.33f;
      SCOPED_TRACE("phase " + std::to_string(phase) + ": " + name);
      EXPECT_FALSE(shown.Overlaps({c.x - r, c.x + r, c.y - r, c.y + r})) << c.x << ", " << c.y;
      ++looked;
    }
  };
  bot.Play();
  EXPECT_GT(looked, 5);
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
