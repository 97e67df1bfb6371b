// The match's pictures with the aiming aid: a shot aimed and under way, a cross aimed,
// the pass; the careful bot plays the tutorial match from a seeded generator.
#include <gtest/gtest.h>

#include <set>
#include <string>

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

}  // namespace
}  // namespace tl
