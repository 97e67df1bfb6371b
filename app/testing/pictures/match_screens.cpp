// The match's pictures with the aiming aid: a shot aimed and under way, a cross aimed,
// the pass; the careful bot plays the tutorial match from a seeded generator.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "app/testing/game_harness.h"
#include "app/testing/pictures/pictures.h"
#include "match/testing/match_bot.h"

namespace tl {
namespace {

using testing::GameHarness;

TEST(MatchScreens, AShotACrossAndThePassWithTheAimingAid) {
  GameHarness h;
  ASSERT_TRUE(h.engine().LoadSceneNow("MainMenu")) << h.engine().FatalError();
  h.engine().settings.Set("Tutorial", 1);
  h.engine().settings.Set("Ind", 1);
  h.engine().random.Seed(3);
  ASSERT_TRUE(h.engine().LoadSceneNow("MatchScene")) << h.engine().FatalError();
  std::set<std::string> taken;
  auto shoot = [&](const char* file) {
    pictures::Shoot(h.engine(), file);
    taken.insert(file);
  };
  testing::MatchBot bot(h);
  bot.whileAiming = [&](int phase) {
    if (phase == 2) shoot("match-cross-aim.png");
    if (phase == 0) shoot("match-shot-aim.png");
  };
  bot.afterKick = [&](int phase) {
    if (phase == 0) shoot("match-shot.png");
    if (phase == 3) {
      h.RunFrames(20);
      shoot("match-pass.png");
    }
  };
  bot.Play();
  for (const char* file : {"match-shot.png", "match-shot-aim.png", "match-cross-aim.png", "match-pass.png"})
    EXPECT_TRUE(taken.count(file)) << "the match ended before " << file << " was taken";
}

// The tutorial match of a new career for a side in red: the pitch just after a double
// click on "Kick off" (no kick, every touch left, the hint), the mate in the pass, the
// cross from the right before its tap, and the result card.
TEST(MatchScreens, TheTutorialMatchOfASideInRed) {
  GameHarness h;
  ASSERT_TRUE(h.engine().LoadSceneNow("MainMenu")) << h.engine().FatalError();
  h.RunFrames(1);
  h.Click("NewGame");
  h.RunFrames(1);
  for (auto [field, text] : {std::pair{"PlayerName", "Leo Marchetti"}, {"UniformNumber", "10"}}) {
    h.Click(field);
    h.TypeText(text);
    h.RunFrames(1);
  }
  h.Click("NationalTeamSelect");
  h.Click("Item 6");  // Danmark: red and white
  h.RunFrames(1);
  h.engine().random.Seed(7);
  const Vec2 kickOff = h.Find("NextButton")->WorldPosition().xy();
  h.Click("NextButton");
  // The second click of a double click lands on the new pitch.
  h.PressCanvas(kickOff);
  h.RunFrames(1);
  h.ReleaseCanvas(kickOff);
  h.RunFrames(10);
  std::set<std::string> taken;
  auto shoot = [&](const char* file) {
    pictures::Shoot(h.engine(), file);
    taken.insert(file);
  };
  shoot("match-tutorial.png");
  testing::MatchBot bot(h);
  bot.atPhase = [&](int phase) {
    h.RunFrames(2);
    if (phase == 3) shoot("match-mate.png");
    if (phase == 4) shoot("match-cross-right.png");
  };
  bot.atResult = [&] { shoot("match-result.png"); };
  bot.Play();
  for (const char* file : {"match-mate.png", "match-cross-right.png", "match-result.png"})
    EXPECT_TRUE(taken.count(file)) << "the tutorial match ended before " << file << " was taken";
}

// The pause panel, opened by Escape while the pass is played: time stands still under it.
TEST(MatchScreens, ThePausePanelOverThePass) {
  GameHarness h;
  ASSERT_TRUE(h.engine().LoadSceneNow("MainMenu")) << h.engine().FatalError();
  h.engine().settings.Set("Tutorial", 1);
  h.engine().random.Seed(3);
  ASSERT_TRUE(h.engine().LoadSceneNow("MatchScene")) << h.engine().FatalError();
  bool shot = false;
  testing::MatchBot bot(h);
  bot.atPhase = [&](int phase) {
    if (phase != 3 || shot) return;
    h.RunFrames(30);
    h.PressKey(SDLK_ESCAPE);
    h.RunFrames(2);
    pictures::Shoot(h.engine(), "match-pause.png");
    shot = true;
    h.Click("PauseOptionsButton");
    h.RunFrames(1);
    pictures::ShootMore(h.engine(), "match-pause-options.png");
    h.PressKey(SDLK_ESCAPE);  // the options, then the panel
    h.RunFrames(1);
    h.PressKey(SDLK_ESCAPE);
    h.RunFrames(1);
  };
  bot.Play();
  EXPECT_TRUE(shot) << "the match ended before the pass";
}

// The pause panel in German, over the first shot.
TEST(MatchScreens, ThePausePanelInGerman) {
  testing::HarnessOptions options;
  options.language = "de";
  GameHarness h(options);
  ASSERT_TRUE(h.engine().LoadSceneNow("MainMenu")) << h.engine().FatalError();
  h.engine().settings.Set("Tutorial", 1);
  h.engine().random.Seed(3);
  ASSERT_TRUE(h.engine().LoadSceneNow("MatchScene")) << h.engine().FatalError();
  h.RunFrames(30);
  h.PressKey(SDLK_ESCAPE);
  h.RunFrames(2);
  pictures::ShootMore(h.engine(), "de-match-pause.png");
}

}  // namespace
}  // namespace tl
