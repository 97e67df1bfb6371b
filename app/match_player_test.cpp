// The bot's match play through the real match scene (no stand-in): its drags must keep
// scoring in every kind of set piece, with the aiming aid on and off, normal and hard.
// If the match changes so that the bot's drags stop scoring, these fail.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "app/match_player.h"
#include "app/pointer_hand.h"
#include "app/testing/game_harness.h"
#include "career/player.h"
#include "career/settings_keys.h"
#include "match/ball.h"

namespace tl {
namespace {

struct Setting {
  const char* name;
  int aid;   // "Ind"
  int hard;  // "Diff"
  double atLeast;  // mean stars a match, at least
};

class MatchPlayerTest : public ::testing::TestWithParam<Setting> {};

/// Plays `matches` career matches in the real match scene; the points won per phase.
struct Played {
  std::array<int, 5> byPhase{};
  int stars = 0;
  int matches = 0;
  int minStars = 5, maxStars = 0;
};

Played Play(const Setting& setting, int matches, uint64_t seed) {
  testing::GameHarness h;
  h.engine().random.Seed(seed);
  h.Load("MainMenu");
  h.RunFrames(1);
  h.engine().settings.Set(settings_keys::kTutorial, 1);
  h.engine().settings.Set(settings_keys::kInd, setting.aid);
  h.engine().settings.Set(settings_keys::kDiff, setting.hard);
  Player::player(h.engine())->nameAssign = false;

  std::mt19937_64 random(seed);
  PointerHand hand(h.engine());
  MatchPlayer player(h.engine(), hand, random);
  Played played;
  for (int m = 0; m < matches; ++m) {
    h.Load("MatchScene");
    player.Begin();
    Ball* ball = &h.Get<Ball>("Ball(Clone)");
    int score = 0;
    // A person waits for the pitch to settle before the first touch.
    for (int frame = 0; frame < 60 * 120 && h.engine().CurrentScene().Name() == "MatchScene"; ++frame) {
      hand.Step();
      const int phase = ball->shtLimit;
      h.RunFrames(1);
      if (h.engine().CurrentScene().Name() != "MatchScene") break;
      if (ball->score > score) {
        played.byPhase[size_t(std::min(phase, 4))] += ball->score - score;
        score = ball->score;
      }
      if (frame > 30 && !hand.Busy()) player.Plan();
    }
    EXPECT_NE(h.engine().CurrentScene().Name(), "MatchScene") << "match " << m << " never ended";
    hand.Cancel();
    played.stars += score;
    played.minStars = std::min(played.minStars, score);
    played.maxStars = std::max(played.maxStars, score);
    ++played.matches;
  }
  return played;
}

TEST_P(MatchPlayerTest, TheBotsDragsScoreInEverySetPiece) {
  const Setting& s = GetParam();
  Played p = Play(s, 24, 2024);
  const double mean = double(p.stars) / p.matches;
  RecordProperty("mean_stars", std::to_string(mean));
  EXPECT_GE(mean, s.atLeast) << s.name << ": points by set piece " << p.byPhase[0] << " " << p.byPhase[1]
                              << " " << p.byPhase[2] << " " << p.byPhase[3] << " " << p.byPhase[4];
  for (int phase = 0; phase < 5; ++phase)
    EXPECT_GT(p.byPhase[size_t(phase)], 0) << s.name << ": no point in set piece " << phase + 1;
  // Good but not perfect: the ratings spread.
  EXPECT_LT(p.minStars, p.maxStars) << s.name;
  EXPECT_LT(mean, 4.95) << s.name;
}

INSTANTIATE_TEST_SUITE_P(Settings, MatchPlayerTest,
                         ::testing::Values(Setting{"AidNormal", 1, 0, 3.0}, Setting{"AidHard", 1, 1, 2.5},
                                           Setting{"NoAidNormal", 0, 0, 3.0},
                                           Setting{"NoAidHard", 0, 1, 2.0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace tl
