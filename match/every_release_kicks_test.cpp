// Every release is one kick, at once: through the real "MatchScene" and the scripted
// pointer, in every set piece, on both difficulties, with and without the aiming aid. Each
// release uses exactly one touch (none for a press made before the pitch settled, which is
// no kick), kicks along the drag it ended (opposite to it, whatever its length, a zero
// length too) and is seen at once: the ball's velocity has changed when the release frame
// ends and its position by the next physics step. Nothing is held back for a later press.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/testing/game_harness.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "match/ball.h"
#include "match/testing/match_bot.h"
#include "match/touches_left.h"
#include "match/testing/scripted_draws.h"

namespace tl {
namespace {

using testing::Draws;
using testing::OpponentsAside;
using testing::With;

// Four opponents at the edges of their lines, away from a ball kicked up the middle.

// How the events of one press reach the frames.
enum class Gesture {
  Split,          // the press, a move and the release, each in a frame of its own
  OneFrame,       // press, move and release all within one frame (a quick flick)
  PressAndMove,   // the press and the whole move in one frame, the release in the next
  Held,           // the press, a slow drag over half a second, then the release
};

const char* Name(Gesture g) {
  switch (g) {
    case Gesture::Split: return "split";
    case Gesture::OneFrame: return "one frame";
    case Gesture::PressAndMove: return "press and move";
    case Gesture::Held: return "held";
  }
  return "?";
}

struct Pattern {
  float drag;      // world units from the press to the release (0: a click)
  double delay;    // seconds from the set-up to the first press
  Gesture gesture;
  int presses;     // 1: a single press; more: a quick series, two frames apart
};

class EveryReleaseKicks {
 public:
  EveryReleaseKicks(int phase, int ind, int diff) : phase_(phase), ind_(ind), diff_(diff) {
    h_.Load("MainMenu");
    h_.engine().settings.Set("Tutorial", 1);
    h_.engine().settings.Set("Ind", ind);
    h_.engine().settings.Set("Diff", diff);
    h_.engine().random.Script(With(OpponentsAside(), {0.f}));
    h_.Load("MatchScene");
    loadedAt_ = h_.engine().clock.realTime;
    ball_ = &h_.Get<Ball>("Ball(Clone)");
    if (phase == 0) return;  // the scene's load is the first shot's set-up
    testing::LetThePitchSettle(h_);
    ball_->shtLimit = phase - 1;
    // The pass: the mate far up on the left, out of the way of kicks up the middle.
    const bool cross = phase == 2 || phase == 4;
    h_.engine().random.Script(phase == 3 ? With({-1.5f, 4.5f}, With(OpponentsAside(), {0.f}))
                              : cross    ? OpponentsAside()
                                         : With(OpponentsAside(), {0.f}));
    ball_->AdvancePhase();
  }

  Ball& ball() { return *ball_; }
  testing::GameHarness& h() { return h_; }

  // What the badge's touch balls show as left.
  int TouchesShown() {
    const auto& touches = h_.Get<TouchesLeft>("Touches");
    int left = 0;
    for (int i = 1; i <= TouchesLeft::kIcons; ++i)
      if (GameObject* icon = h_.Find("Touch" + std::to_string(i)))
        if (icon->ActiveSelf() && icon->Get<Image>()->sprite == touches.full) ++left;
    return left;
  }

  // Plays `p` and checks each release as it lands.
  void Play(const Pattern& p) {
    h_.RunFrames(int(std::lround(p.delay * 60)));
    for (int i = 0; i < p.presses; ++i) {
      SCOPED_TRACE("press " + std::to_string(i + 1));
      if (ball_->shtLimit != phase_ || ball_->touchCount >= ball_->touchLimit) return;
      // Each drag points down the pitch, turning a little from press to press, so the kick
      // goes up it: the strongest is well past the bounds the kick is cut to.
      const float a = -1.5708f + 0.35f * float((i % 3) - 1);
      const Vec2 from{0.2f, 0.6f};
      const Vec2 to = from + Vec2{std::cos(a), std::sin(a)} * p.drag;
      Release(from, to, p.gesture);
      h_.RunFrames(2);
    }
  }

 private:
  void Release(Vec2 from, Vec2 to, Gesture g) {
    // The settle rule: a press that lands within its seconds of the scene's first frame is
    // no kick (the press reaches the game in the next frame run).
    const bool counts =
        h_.engine().clock.realTime - loadedAt_ >= SettledPointer::kSettleSeconds - 1e-9;
    switch (g) {
      case Gesture::Split:
        h_.PressWorld(from);
        h_.RunFrames(1);
        h_.MoveWorld(to);
        h_.RunFrames(1);
        break;
      case Gesture::OneFrame:
        h_.PressWorld(from);
        h_.MoveWorld(to);
        break;
      case Gesture::PressAndMove:
        h_.PressWorld(from);
        h_.MoveWorld(to);
        h_.RunFrames(1);
        break;
      case Gesture::Held:
        h_.PressWorld(from);
        h_.RunFrames(1);
        for (int f = 1; f <= 30; ++f) {
          h_.MoveWorld(from + (to - from) * (float(f) / 30.f));
          h_.RunFrames(1);
        }
        break;
    }
    // The phase may have been closed meanwhile (the ball, still rolling from an earlier
    // kick, reached a trigger): then the release kicks nothing, as input is closed.
    const bool open = ball_->shtLimit == phase_ && ball_->touchCount < ball_->touchLimit;
    const int before = ball_->touchCount;
    const bool tap = (phase_ == 2 || phase_ == 4) && before == 0;
    const Vec2 velocityBefore = ball_->rb->Velocity();
    h_.ReleaseWorld(to);
    h_.RunFrames(1);
    const Vec2 velocityAfter = ball_->rb->Velocity();
    const bool advanced = ball_->shtLimit != phase_;
    if (!open) return;
    if (!counts) {
      EXPECT_EQ(ball_->touchCount, before) << "a press before the pitch settled is no kick";
      EXPECT_EQ(velocityAfter, velocityBefore);
      EXPECT_EQ(h_.engine().clock.timeScale, 1);
      return;
    }
    if (advanced) {
      // Only the last touch may end the phase at once: a kick that leaves the ball at
      // rest (a click with the aiming aid, which stops the ball at the press).
      EXPECT_EQ(before + 1, ball_->touchLimit) << "the phase ended before its last touch";
      EXPECT_EQ(ball_->touchCount, 0);
      return;
    }
    if (ball_->onArea) return;  // a trigger closed the phase in this frame's physics
    EXPECT_EQ(ball_->touchCount, before + 1) << "one release, one touch";
    EXPECT_EQ(h_.engine().clock.timeScale, 1) << "time runs after the release";
    const Vec2 drag = to - from;
    if (tap) {
      EXPECT_NEAR(std::fabs(velocityAfter.x), ball_->cSpeed, 1e-3f) << "the tap starts the run";
    } else {
      const Vec2 cut{std::clamp(-drag.x, ball_->minPower.x, ball_->maxPower.x),
                     std::clamp(-drag.y, ball_->minPower.y, ball_->maxPower.y)};
      EXPECT_NEAR(ball_->force.x, cut.x, 1e-3f) << "the kick follows the whole drag";
      EXPECT_NEAR(ball_->force.y, cut.y, 1e-3f) << "the kick follows the whole drag";
      if (ind_ == 1 || velocityBefore.Length() < 1e-4f) {
        // From rest (the aid stops the ball at the press): the kick is the new velocity.
        const Vec2 expected = cut * ball_->power;
        const float speed = std::min(expected.Length(), ball_->topSpeed);
        EXPECT_NEAR(velocityAfter.Length(), speed, 0.05f) << "the impulse is in at once";
      }
    }
    // Seen at once: the next physics step (at most two frames of 1/60 s away) moves it.
    const Vec2 at = ball_->Object().WorldPosition().xy();
    const bool kicked = velocityAfter.Length() > 1e-3f;
    h_.RunFrames(2);
    if (ball_->shtLimit == phase_ && !ball_->onArea) {
      const float moved = (ball_->Object().WorldPosition().xy() - at).Length();
      if (kicked) {
        EXPECT_GT(moved, 0) << "the ball moves at once";
      } else {
        EXPECT_EQ(moved, 0) << "a kick of nothing moves nothing";
      }
      EXPECT_EQ(TouchesShown(), ball_->touchLimit - ball_->touchCount) << "the badge shows it";
    }
  }

  testing::GameHarness h_;
  Ball* ball_ = nullptr;
  double loadedAt_ = 0;  // seconds of real time when the match scene was loaded
  int phase_, ind_, diff_;
};

TEST(EveryReleaseKicks, InEverySetPieceEachReleaseIsOneTouchAndOneKickAtOnce) {
  constexpr float kStrongest = 6;  // past every bound of the kick
  const std::vector<Pattern> patterns = {
      {0.f, 0.1, Gesture::Split, 1},       {0.4f, 1.0, Gesture::Split, 1},
      {0.4f, 1.0, Gesture::OneFrame, 1},   {0.4f, 1.0, Gesture::PressAndMove, 1},
      {1.2f, 0.5, Gesture::Held, 1},       {kStrongest, 3.0, Gesture::OneFrame, 1},
      {kStrongest, 0.1, Gesture::PressAndMove, 1}, {0.f, 1.0, Gesture::OneFrame, 1},
      {2.5f, 3.0, Gesture::Split, 1},      {0.4f, 0.1, Gesture::OneFrame, 4},
      {0.f, 0.5, Gesture::Split, 4},       {1.2f, 1.0, Gesture::PressAndMove, 4},
      {kStrongest, 0.5, Gesture::Split, 4}, {0.15f, 3.0, Gesture::OneFrame, 4},
  };
  for (int phase = 0; phase <= 4; ++phase)
    for (int diff : {0, 1})
      for (int ind : {0, 1})
        for (const Pattern& p : patterns) {
          SCOPED_TRACE("set piece " + std::to_string(phase + 1) + ", diff " + std::to_string(diff) +
                       ", aid " + std::to_string(ind) + ": drag " + std::to_string(p.drag) +
                       " after " + std::to_string(p.delay) + " s, " + Name(p.gesture) + " x" +
                       std::to_string(p.presses));
          EveryReleaseKicks match(phase, ind, diff);
          match.Play(p);
        }
}

// The issue's own pattern: hard, aid off, the pass set up, a 0.4-unit drag made a second
// later and then a click. The drag kicks at once with one touch, the click is the second.
TEST(EveryReleaseKicks, ASoftDragInThePassKicksAtOnceAndTheClickAfterItIsTheNextTouch) {
  for (Gesture g : {Gesture::Split, Gesture::OneFrame, Gesture::PressAndMove}) {
    SCOPED_TRACE(Name(g));
    EveryReleaseKicks match(/*phase=*/3, /*ind=*/0, /*diff=*/1);
    Ball& ball = match.ball();
    testing::GameHarness& h = match.h();
    h.RunFrames(60);
    const Vec2 start = ball.Object().WorldPosition().xy();
    match.Play({0.4f, 0, g, 1});
    EXPECT_EQ(ball.touchCount, 1);
    EXPECT_EQ(match.TouchesShown(), 1);
    EXPECT_GT(ball.Object().WorldPosition().y, start.y + 0.05f) << "the soft drag kicked";
    // A second later, a click: the second touch, and a kick of nothing.
    h.RunFrames(60);
    const Vec2 before = ball.Object().WorldPosition().xy();
    h.PressWorld({0.2f, 0.6f});
    h.ReleaseWorld({0.2f, 0.6f});
    h.RunFrames(1);
    EXPECT_EQ(ball.force, Vec2(0, 0)) << "the click does not carry the drag";
    EXPECT_EQ(ball.touchCount + (ball.shtLimit == 3 ? 0 : 2), 2);
    EXPECT_LT((ball.Object().WorldPosition().xy() - before).Length(), 0.05f);
  }
}

}  // namespace
}  // namespace tl
