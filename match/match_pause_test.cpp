// The match's pause panel and what leaving a match early does to the career: through the
// real "MatchScene" (entered from the main menu, which creates the career record and the
// save manager), the scripted pointer and keys, and the real save file read back by a new
// engine on the same data folder.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/testing/game_harness.h"
#include "career/player.h"
#include "career/save_system.h"
#include "engine/physics/rigid_body.h"
#include "match/ball.h"
#include "match/match_pause.h"
#include "match/testing/match_bot.h"
#include "match/testing/scripted_draws.h"

namespace tl {
namespace {

using testing::Draws;
using testing::OpponentsAside;
using testing::With;

// A career at the hub after `played` league matches, entering its next match.
void EnterMatch(testing::GameHarness& h, int played, int ind = 0) {
  h.Load("MainMenu");
  h.engine().settings.Set("Tutorial", 1);
  h.engine().settings.Set("Ind", ind);
  h.engine().settings.Set("Diff", 0);
  Player& record = h.Get<Player>("Player");
  record.MatchCount = played;
  record.playerName = MakeText("Kim");
  SaveSystem::SavePlayer(record);
  h.RunFrames(2);  // the record's once-a-run reload from the save happens here
  h.engine().random.Script(With(OpponentsAside(), {0.f}));
  h.Load("MatchScene");
  testing::LetThePitchSettle(h);
}

// Sets up set piece `phase` (1 to 4) with opponents aside.
void SetUpPhase(Ball& ball, testing::GameHarness& h, int phase) {
  ball.shtLimit = phase - 1;
  const bool cross = phase == 2 || phase == 4;
  h.engine().random.Script(phase == 3 ? With({-1.5f, 4.5f}, With(OpponentsAside(), {0.f}))
                           : cross    ? OpponentsAside()
                                      : With(OpponentsAside(), {0.f}));
  ball.AdvancePhase();
}

enum class Opener { Escape, Back, AppPaused };
const char* Name(Opener o) {
  switch (o) {
    case Opener::Escape: return "Escape";
    case Opener::Back: return "back";
    case Opener::AppPaused: return "app paused";
  }
  return "?";
}

enum class Closer { ResumeButton, CloseButton, Escape };
const char* Name(Closer c) {
  switch (c) {
    case Closer::ResumeButton: return "Resume";
    case Closer::CloseButton: return "×";
    case Closer::Escape: return "Escape";
  }
  return "?";
}

void OpenPause(testing::GameHarness& h, Opener how) {
  switch (how) {
    case Opener::Escape: h.PressKey(SDLK_ESCAPE); break;
    case Opener::Back: h.PressKey(SDLK_AC_BACK); break;
    case Opener::AppPaused:
      h.engine().NotifyPause(true);
      h.engine().NotifyPause(false);
      break;
  }
  h.RunFrames(1);
}

void ClosePause(testing::GameHarness& h, Closer how) {
  switch (how) {
    case Closer::ResumeButton: h.Click("ResumeButton"); break;
    case Closer::CloseButton: h.Click("PauseClose"); break;
    case Closer::Escape:
      h.PressKey(SDLK_ESCAPE);
      h.RunFrames(1);
      break;
  }
}

// While the panel is open nothing moves on: the ball, the clock, the wait between set
// pieces, the touches; no press kicks, not even one begun before the pause; after it the
// match goes on where it stood, and the next press kicks.
TEST(MatchPause, WhilePausedTimeStandsStillAndNoPressKicks) {
  struct Case {
    int phase;
    int ind;
    Opener open;
    Closer close;
    bool rolling;       // paused while a kick is under way
    bool heldThrough;   // a press made before the pause is released during it
  };
  const Case cases[] = {
      {0, 0, Opener::Escape, Closer::ResumeButton, true, false},
      {0, 1, Opener::Back, Closer::Escape, false, true},
      {1, 0, Opener::AppPaused, Closer::CloseButton, true, true},
      {2, 0, Opener::Escape, Closer::Escape, false, false},
      {2, 1, Opener::Escape, Closer::ResumeButton, false, true},
      {3, 0, Opener::Back, Closer::ResumeButton, true, false},
      {3, 1, Opener::Escape, Closer::CloseButton, false, true},
      {4, 0, Opener::AppPaused, Closer::Escape, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("set piece " + std::to_string(c.phase + 1) + ", aid " + std::to_string(c.ind) +
                 ", opened by " + Name(c.open) + ", closed by " + Name(c.close) +
                 (c.rolling ? ", ball rolling" : "") + (c.heldThrough ? ", press held" : ""));
    testing::GameHarness h;
    EnterMatch(h, 3, c.ind);
    Ball& ball = h.Get<Ball>("Ball(Clone)");
    if (c.phase > 0) SetUpPhase(ball, h, c.phase);
    h.RunFrames(5);
    if (c.rolling) {
      h.PressWorld({0, 0.5f});
      h.RunFrames(1);
      h.MoveWorld({0, 0.2f});
      h.RunFrames(1);
      h.ReleaseWorld({0, 0.2f});
      h.RunFrames(3);
    }
    if (c.heldThrough) {
      h.PressWorld({0.3f, 0.5f});
      h.RunFrames(1);
      h.MoveWorld({0.3f, -0.5f});
      h.RunFrames(1);
    }
    const int touches = ball.touchCount;
    OpenPause(h, c.open);
    ASSERT_TRUE(h.Get<MatchPause>("PauseMenu").Paused());
    ASSERT_TRUE(h.Find("PausePanel")) << "the panel shows";
    const Vec2 at = ball.Object().WorldPosition().xy();
    const Vec2 v = ball.rb->Velocity();
    const double gameTime = h.engine().clock.gameTime;
    if (c.heldThrough) {
      h.ReleaseWorld({0.3f, -0.5f});
      h.RunFrames(1);
    }
    // A drag and release on the pitch beside the panel's window, and plenty of time.
    h.PressWorld({1.8f, -2.5f});
    h.RunFrames(1);
    h.MoveWorld({1.8f, -3.2f});
    h.RunFrames(1);
    h.ReleaseWorld({1.8f, -3.2f});
    h.RunFrames(120);
    EXPECT_EQ(ball.Object().WorldPosition().xy(), at) << "the ball stands still";
    EXPECT_EQ(ball.rb->Velocity(), v) << "and keeps its speed for later";
    EXPECT_EQ(h.engine().clock.gameTime, gameTime) << "game time stands still";
    EXPECT_EQ(ball.touchCount, touches) << "no press kicks";
    EXPECT_EQ(ball.shtLimit, c.phase) << "the set piece waits";

    ClosePause(h, c.close);
    EXPECT_FALSE(h.Get<MatchPause>("PauseMenu").Paused());
    EXPECT_FALSE(h.Find("PausePanel")) << "the panel is gone";
    EXPECT_EQ(h.engine().clock.timeScale, 1) << "time runs again";
    EXPECT_EQ(ball.touchCount, touches);
    h.RunFrames(3);
    if (c.rolling) {
      EXPECT_NE(ball.Object().WorldPosition().xy(), at) << "the kick rolls on";
    }
    if (ball.shtLimit == c.phase && ball.touchCount < ball.touchLimit) {
      h.PressWorld({0, 0.5f});
      h.RunFrames(1);
      h.ReleaseWorld({0, 0.2f});
      h.RunFrames(1);
      EXPECT_EQ(ball.touchCount, touches + 1) << "the next press is a kick again";
    }
  }
}

// Once the fifth set piece is over (the match saved, its card shown) there is nothing to
// pause: Escape leaves the card to end the match as before.
TEST(MatchPause, NoPauseOnceTheMatchIsOver) {
  testing::GameHarness h;
  EnterMatch(h, 3);
  Ball& ball = h.Get<Ball>("Ball(Clone)");
  ball.shtLimit = 4;
  h.engine().random.Script(With(OpponentsAside(), {0.f}));
  ball.AdvancePhase();
  h.RunFrames(1);
  ASSERT_GT(ball.shtLimit, 4);
  h.PressKey(SDLK_ESCAPE);
  h.RunFrames(1);
  EXPECT_FALSE(h.Get<MatchPause>("PauseMenu").Paused());
  EXPECT_TRUE(h.RunUntil([&] { return h.engine().CurrentScene().Name() == "Hub"; }, 60 * 5));
}

// The options open over the panel and change the settings there and then; Escape closes
// them first, then the panel.
TEST(MatchPause, TheOptionsOpenOverThePanel) {
  testing::GameHarness h;
  EnterMatch(h, 3, /*ind=*/0);
  h.PressKey(SDLK_ESCAPE);
  h.RunFrames(1);
  h.Click("PauseOptionsButton");
  ASSERT_TRUE(h.Find("OptionsPanel")) << "the options show";
  h.Click("IndButton");
  EXPECT_EQ(h.engine().settings.Get("Ind"), 1) << "the aiming aid is on";
  h.PressKey(SDLK_ESCAPE);
  h.RunFrames(1);
  EXPECT_FALSE(h.Find("OptionsPanel"));
  EXPECT_TRUE(h.Get<MatchPause>("PauseMenu").Paused()) << "back on the panel";
  h.PressKey(SDLK_ESCAPE);
  h.RunFrames(1);
  EXPECT_FALSE(h.Get<MatchPause>("PauseMenu").Paused());
  EXPECT_TRUE(h.Get<Player>("Player").Traject->ActiveSelf()) << "the aim line follows the aid";
  // With the aid a press now stops time, as it should.
  h.PressWorld({0, 0.5f});
  h.RunFrames(1);
  EXPECT_EQ(h.engine().clock.timeScale, 0);
  h.ReleaseWorld({0, 0.2f});
  h.RunFrames(1);
  EXPECT_EQ(h.engine().clock.timeScale, 1);
}

// A match left before full time is played again, whichever way it is left: the main menu
// from the pause panel, the app quitting or being paused and then killed, or a kill
// alone. The save read back by a new game holds the count from before the match (and its
// last rating); a match played to full time counts, also when the game quits on its card.
TEST(MatchLeftEarly, AMatchLeftBeforeFullTimeIsPlayedAgain) {
  enum class Leave { MainMenu, Quit, PausedThenKilled, Killed };
  struct Case {
    const char* name;
    Leave leave;
    int phase;      // the set piece when it is left (5: on the result card, after full time)
    bool counts;    // the match is in the save
  };
  const Case cases[] = {
      {"main menu at kick-off", Leave::MainMenu, 0, false},
      {"main menu in the pass", Leave::MainMenu, 3, false},
      {"quit at kick-off", Leave::Quit, 0, false},
      {"quit in the cross", Leave::Quit, 4, false},
      {"paused then killed", Leave::PausedThenKilled, 2, false},
      {"killed in the match", Leave::Killed, 3, false},
      {"quit on the result card", Leave::Quit, 5, true},
      {"killed on the result card", Leave::Killed, 5, true},
  };
  constexpr int kPlayed = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path folder = testing::MakeTempFolder("touchline-left-early");
    {
      testing::HarnessOptions options;
      options.dataDir = folder;
      auto h = std::make_unique<testing::GameHarness>(options);
      EnterMatch(*h, kPlayed);
      Player& record = h->Get<Player>("Player");
      ASSERT_EQ(record.MatchCount, kPlayed + 1) << "the entry raised the count";
      Ball& ball = h->Get<Ball>("Ball(Clone)");
      if (c.phase >= 1 && c.phase <= 4) SetUpPhase(ball, *h, c.phase);
      // Two points so far: a rating the match must not leave behind unless it counts.
      ball.score = 2;
      if (c.phase == 5) {
        ball.shtLimit = 4;
        h->engine().random.Script(With(OpponentsAside(), {0.f}));
        ball.AdvancePhase();
      }
      h->RunFrames(3);
      switch (c.leave) {
        case Leave::MainMenu:
          h->PressKey(SDLK_ESCAPE);
          h->RunFrames(1);
          h->Click("PauseMainMenuButton");
          ASSERT_EQ(h->engine().CurrentScene().Name(), "MainMenu");
          EXPECT_EQ(record.MatchCount, kPlayed) << "the count is given back at once";
          h->engine().NotifyQuit();
          break;
        case Leave::Quit: h->engine().NotifyQuit(); break;
        case Leave::PausedThenKilled: h->engine().NotifyPause(true); break;
        case Leave::Killed: break;
      }
    }  // the engine goes without another word: a kill
    {
      testing::HarnessOptions options;
      options.dataDir = folder;
      testing::GameHarness again(options);
      const PlayerData saved = SaveSystem::LoadPlayerOrDefault(again.engine());
      EXPECT_EQ(saved.pMatchCount, kPlayed + (c.counts ? 1 : 0));
      EXPECT_EQ(saved.pSoloScore, c.counts ? 2.f : 0.f) << "the rating of a match left early is not kept";
      // The next match is that same match again (or the one after it).
      again.Load("MainMenu");
      EXPECT_EQ(again.engine().settings.Get("Tutorial"), 1) << "the career is under way";
      again.RunFrames(2);  // the record takes the saved career
      again.Load("MatchScene");
      EXPECT_EQ(again.Get<Player>("Player").MatchCount, kPlayed + 1 + (c.counts ? 1 : 0));
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
}

}  // namespace
}  // namespace tl
