// A press that began before the match scene had settled is no kick: the second click of
// a double click on "Kick off" lands on the new pitch and must neither kick, nor use a
// touch, nor stop time. Through the real new-game screen and match scene.
#include <gtest/gtest.h>

#include <string>

#include "app/testing/game_harness.h"
#include "career/player.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/input_field.h"
#include "match/ball.h"
#include "engine/platform/input.h"
#include "match/trajectory_path.h"

namespace tl {
namespace {

void Type(testing::GameHarness& h, const char* field, const std::string& text) {
  h.Click(field);
  h.TypeText(text);
  h.RunFrames(1);
}

// The new-game screen filled in, then "Kick off" clicked: the tutorial match has just loaded.
void KickOffFromTheNewGameScreen(testing::GameHarness& h, int ind) {
  h.Load("MainMenu");
  h.RunFrames(1);
  h.Click("NewGame");
  h.RunFrames(1);
  h.engine().settings.Set("Ind", ind);
  Type(h, "PlayerName", "Kim");
  Type(h, "UniformNumber", "7");
  h.Click("NextButton");
  ASSERT_EQ(h.engine().CurrentScene().Name(), "MatchScene");
}

TEST(MatchSettle, APressBeforeThePitchHasSettledIsNoKick) {
  const int settleFrames = int(Input::kSettleSeconds * 60);  // 18 frames of 1/60 s
  struct Case {
    int ind;
    int pressFrame;  // frames of the match run before the press (0: the first frame's events)
    int hold;        // frames the press is held
    bool kicks;
  };
  const Case cases[] = {
      {1, 0, 1, false},  // the second click of a double click on "Kick off"
      {0, 0, 1, false},
      {1, 0, 40, false},  // pressed at once and held well past the settle time
      {1, 5, 3, false},
      {0, settleFrames - 1, 2, false},  // the last frame before the pitch settles
      {1, settleFrames + 1, 2, true},
      {0, settleFrames + 1, 2, true},
      {1, 60, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ind " + std::to_string(c.ind) + ", press after " + std::to_string(c.pressFrame) +
                 " frames, held " + std::to_string(c.hold));
    testing::GameHarness h;
    KickOffFromTheNewGameScreen(h, c.ind);
    Ball& ball = h.Get<Ball>("Ball(Clone)");
    auto& path = *h.Get<Player>("Player").Traject->Get<TrajectoryPath>();
    const Vec2 at = ball.Object().WorldPosition().xy();
    h.RunFrames(c.pressFrame);
    h.PressWorld({0, 0.5f});
    for (int i = 0; i < c.hold; ++i) {
      h.RunFrames(1);
      if (!c.kicks) {
        EXPECT_EQ(h.engine().clock.timeScale, 1) << "time runs on";
        EXPECT_FALSE(path.dotsParent->ActiveInHierarchy()) << "no aim line";
      }
      h.MoveWorld({0, 0.5f - 0.1f * float(i + 1)});
    }
    h.ReleaseWorld({0, -2});
    h.RunFrames(1);
    EXPECT_EQ(ball.touchCount, c.kicks ? 1 : 0);
    EXPECT_EQ(h.engine().clock.timeScale, 1);
    if (c.kicks) {
      EXPECT_GT(ball.rb->Velocity().y, 1) << "kicked up the pitch";
    } else {
      EXPECT_EQ(ball.rb->Velocity(), Vec2(0, 0));
      EXPECT_EQ(ball.Object().WorldPosition().xy(), at);
      // The next press, once the pitch has settled, is a kick.
      h.RunFrames(settleFrames + 1);
      h.PressWorld({0, 0.5f});
      h.RunFrames(1);
      h.ReleaseWorld({0, -2});
      h.RunFrames(1);
      EXPECT_EQ(ball.touchCount, 1);
      EXPECT_GT(ball.rb->Velocity().y, 1);
    }
  }
}

// A press still held from the scene before (here the main menu) is never seen by the
// match: neither as a press nor as the release that would be a kick.
TEST(MatchSettle, APressHeldAcrossTheLoadIsNeverAKick) {
  testing::GameHarness h;
  h.Load("MainMenu");
  h.engine().settings.Set("Tutorial", 1);
  h.engine().settings.Set("Ind", 1);
  h.RunFrames(1);
  h.PressCanvas({-500, 900});
  h.RunFrames(1);
  h.Load("MatchScene");
  Ball& ball = h.Get<Ball>("Ball(Clone)");
  h.RunFrames(60);
  EXPECT_EQ(h.engine().clock.timeScale, 1);
  h.ReleaseWorld({0, -2});
  h.RunFrames(1);
  EXPECT_EQ(ball.touchCount, 0);
  EXPECT_EQ(ball.rb->Velocity(), Vec2(0, 0));
}

}  // namespace
}  // namespace tl
