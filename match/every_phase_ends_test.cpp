// Whatever the timing of the presses, every phase of a match ends and the match leaves
// its scene: through the real "MatchScene", with the scripted pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/testing/game_harness.h"
#include "engine/physics/rigid_body.h"
#include "match/ball.h"
#include "match/testing/match_bot.h"
#include "match/testing/scripted_draws.h"

namespace tl {
namespace {

using testing::Draws;
using testing::OpponentsAside;
using testing::With;

// Four opponents at the edges of their lines, well away from a ball kicked up the middle.

void EnterCareerMatch(testing::GameHarness& h, int ind, int diff) {
  h.Load("MainMenu");
  h.engine().settings.Set("Tutorial", 1);
  h.engine().settings.Set("Ind", ind);
  h.engine().settings.Set("Diff", diff);
  h.Load("MatchScene");
}

bool InMatch(testing::GameHarness& h) { return h.engine().CurrentScene().Name() == "MatchScene"; }

// A press made during the wait after the pass and released once the cross from the right
// is set up is that cross's tap. The press that shows the goal area and the out zones was
// never seen, so the tap's release shows them: the ball cannot reach the net unseen.
TEST(EveryPhaseEnds, APressHeldFromThePassIntoTheRightCrossStillLetsTheCrossEnd) {
  testing::GameHarness h;
  h.engine().random.Script(With(OpponentsAside(), {0.f}));
  EnterCareerMatch(h, /*ind=*/0, /*diff=*/0);
  Ball& ball = h.Get<Ball>("Ball(Clone)");
  testing::LetThePitchSettle(h);
  // The pass: the mate straight ahead of the ball.
  ball.shtLimit = 2;
  h.engine().random.Script(With({0.f, 3.6f}, With(OpponentsAside(), {0.f})));
  ball.AdvancePhase();
  ASSERT_EQ(ball.shtLimit, 3);
  h.RunFrames(1);
  h.PressWorld({0, 0.5f});
  h.RunFrames(1);
  h.MoveWorld({0, 0.5f - 1.6f});
  h.RunFrames(1);
  h.ReleaseWorld({0, 0.5f - 1.6f});
  h.RunFrames(1);
  ASSERT_TRUE(h.RunUntil([&] { return ball.score == 1; }, 240)) << "the pass reaches the mate";

  // Pressed during the wait, held through the cross's set-up, released on the cross.
  h.PressWorld({0, 0});
  h.RunFrames(1);
  h.engine().random.Script(OpponentsAside());
  ASSERT_TRUE(h.RunUntil([&] { return ball.shtLimit == 4; }, 70));
  h.RunFrames(2);
  ASSERT_FALSE(ball.goalArea->ActiveSelf()) << "the pass hid the goal area";
  h.ReleaseWorld({0, 0});
  h.RunFrames(1);
  ASSERT_EQ(ball.touchCount, 1) << "the release is the cross's tap";
  EXPECT_TRUE(ball.goalArea->ActiveSelf());
  EXPECT_TRUE(ball.outColl->ActiveSelf());

  // Kicked at the goal from in front of it: a point, and the match goes on to its end.
  ASSERT_TRUE(h.RunUntil([&] { return ball.Object().WorldPosition().x < 0.3f; }, 120));
  Vec2 at = ball.Object().WorldPosition().xy();
  Vec2 drag = (Vec2{0, 5.2f} - at).Normalized() * 2.5f;
  h.PressWorld(at);
  h.RunFrames(1);
  h.ReleaseWorld(at - drag);
  h.RunFrames(1);
  ASSERT_TRUE(h.RunUntil([&] { return ball.score == 2 || !InMatch(h); }, 240));
  h.engine().random.Script(With(OpponentsAside(), {0.f}));
  EXPECT_TRUE(h.RunUntil([&] { return !InMatch(h); }, 60 * 10)) << "the cross ended the match";
}

// Presses and releases at many different moments, from a quick tap to a press held over
// several seconds, with and without the aiming aid, on both difficulties: the match always
// reaches the next scene.
TEST(EveryPhaseEnds, TheMatchEndsWhateverTheTimingOfThePresses) {
  struct Case {
    int ind, diff;
    int offset;  // frames before the first press
    int period;  // frames from one press to the next
    int hold;    // frames from a press to its release
    float drag;  // world units of each drag (its direction turns from press to press)
    uint64_t seed;
  };
  const Case cases[] = {
      {0, 0, 0, 2, 1, 0.f, 1},      {0, 0, 1, 3, 1, 0.3f, 2},    {1, 0, 0, 2, 1, 0.f, 3},
      {0, 0, 5, 17, 3, 1.2f, 4},    {1, 0, 7, 23, 11, 2.5f, 5},  {0, 1, 3, 31, 29, 2.f, 6},
      {1, 1, 2, 45, 44, 1.5f, 7},   {0, 0, 11, 61, 60, 2.5f, 8}, {0, 0, 0, 97, 90, 0.8f, 9},
      {1, 0, 13, 127, 100, 3.f, 10}, {0, 1, 29, 181, 150, 1.f, 11}, {0, 0, 4, 240, 200, 2.5f, 12},
      {1, 1, 9, 300, 299, 0.5f, 13}, {0, 0, 17, 70, 65, 1.8f, 14}, {0, 0, 60, 130, 125, 2.2f, 15},
  };
  constexpr int kBudget = 60 * 240;  // four minutes of play at most
  for (const Case& c : cases) {
    SCOPED_TRACE("ind " + std::to_string(c.ind) + " diff " + std::to_string(c.diff) + " offset " +
                 std::to_string(c.offset) + " period " + std::to_string(c.period) + " hold " +
                 std::to_string(c.hold) + " seed " + std::to_string(c.seed));
    testing::GameHarness h;
    h.engine().random.Seed(c.seed);
    EnterCareerMatch(h, c.ind, c.diff);
    Ball& ball = h.Get<Ball>("Ball(Clone)");
    const Vec2 pressAt{0.3f, 0.5f};
    Vec2 releaseAt = pressAt;
    int presses = 0, frame = 0;
    for (; frame < kBudget && InMatch(h); ++frame) {
      int t = frame - c.offset;
      if (t >= 0 && t % c.period == 0) {
        // Each drag aims at the goal from where the ball is, a little off to one side or
        // the other in turn, as a player would.
        Vec2 to = Vec2{0, 5.2f} - ball.Object().WorldPosition().xy();
        float a = std::atan2(to.y, to.x) + 0.2f * float((presses++ % 3) - 1);
        releaseAt = pressAt - Vec2{std::cos(a), std::sin(a)} * c.drag;
        h.PressWorld(pressAt);
      } else if (t >= 0 && t % c.period == c.hold) {
        h.ReleaseWorld(releaseAt);
      } else if (t >= 0 && t % c.period < c.hold) {
        h.MoveWorld(pressAt + (releaseAt - pressAt) * (float(t % c.period) / float(c.hold)));
      }
      h.RunFrames(1);
    }
    EXPECT_FALSE(InMatch(h)) << "stuck in phase " << ball.shtLimit << " with "
                             << ball.touchCount << "/" << ball.touchLimit
                             << " touches, on area " << ball.onArea;
    EXPECT_EQ(h.engine().clock.timeScale, 1) << "time runs in the next scene";
  }
}

}  // namespace
}  // namespace tl
