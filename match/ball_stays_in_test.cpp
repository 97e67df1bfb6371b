// A ball never leaves the walls: the strongest kicks a drag can give, in every set piece,
// toward every wall and corner, through the real "MatchScene" and the scripted pointer.
// Once the side borders stand (from the set-up of a shot or the pass, and in a cross once
// the ball has come onto the pitch) the ball stays between them unless it has gone out of
// play (which ends the set piece); it never goes past the pitch's outer boundary; and the
// set piece always ends.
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

constexpr float kBallRadius = 0.15f;
constexpr float kInnerWall = 2.12f;  // the side borders' inner faces, world units
constexpr float kOuter = 3.6f;       // the boundary round the whole pitch (x), and its ends:
constexpr float kBottom = -3.6f, kTop = 6.6f;
constexpr float kSlack = 0.03f;      // what a solid contact may let a fast ball sink in

struct Kick {
  const char* toward;
  Vec2 direction;  // of the kick (the drag goes the other way)
};

TEST(BallStaysIn, TheStrongestKicksTowardEveryWallAndCornerStayInside) {
  const Kick kicks[] = {
      {"up", {0, 1}},          {"down", {0, -1}},         {"left", {-1, 0}},
      {"right", {1, 0}},       {"up left", {-1, 1}},      {"up right", {1, 1}},
      {"down left", {-1, -1}}, {"down right", {1, -1}},   {"steep up right", {0.3f, 1}},
      {"steep up left", {-0.3f, 1}},
  };
  struct Start {
    float x;       // where a shot or the pass starts on its line
    int kicks;     // strongest kicks in a row, as fast as a finger can
  };
  const Start starts[] = {{-1.5f, 1}, {1.6f, 1}, {0.f, 3}};
  int cases = 0, outside = 0;
  for (int phase = 0; phase <= 4; ++phase)
    for (int diff : {0, 1})
      for (const Start& start : starts)
        for (const Kick& k : kicks) {
          SCOPED_TRACE("set piece " + std::to_string(phase + 1) + ", diff " + std::to_string(diff) +
                       ", from x " + std::to_string(start.x) + ", " + std::to_string(start.kicks) +
                       " kick(s) " + k.toward);
          testing::GameHarness h;
          h.Load("MainMenu");
          h.engine().settings.Set("Tutorial", 1);
          h.engine().settings.Set("Ind", 0);
          h.engine().settings.Set("Diff", diff);
          h.engine().random.Script(With(OpponentsAside(), {start.x}));
          h.Load("MatchScene");
          Ball& ball = h.Get<Ball>("Ball(Clone)");
          testing::LetThePitchSettle(h);
          if (phase > 0) {
            ball.shtLimit = phase - 1;
            const bool cross = phase == 2 || phase == 4;
            h.engine().random.Script(phase == 3 ? With({-1.5f, 4.5f}, With(OpponentsAside(), {start.x}))
                                     : cross    ? OpponentsAside()
                                                : With(OpponentsAside(), {start.x}));
            ball.AdvancePhase();
            h.RunFrames(2);
          }
          ++cases;
          bool walled = ball.fBorders->ActiveSelf();
          bool wasOut = false;
          auto check = [&] {
            const Vec2 at = ball.Object().WorldPosition().xy();
            walled = walled || ball.fBorders->ActiveSelf();
            const bool inBoundary = std::fabs(at.x) <= kOuter - kBallRadius + kSlack &&
                                    at.y >= kBottom + kBallRadius - kSlack &&
                                    at.y <= kTop - kBallRadius + kSlack;
            const bool inWalls = std::fabs(at.x) <= kInnerWall - kBallRadius + kSlack;
            // Past the walls' ends a shot or a cross is out (an out-of-play zone is entered,
            // the set piece closes); without that the ball must be between them.
            if (!inBoundary || (walled && !inWalls && !ball.onArea)) {
              if (!wasOut)
                ADD_FAILURE() << "the ball is at (" << at.x << ", " << at.y << ") in set piece "
                              << ball.shtLimit + 1;
              wasOut = true;
            }
          };
          if (phase == 2 || phase == 4) {
            // The tap, then the kicks as soon as the ball runs.
            h.PressWorld({0, 0});
            h.RunFrames(1);
            h.ReleaseWorld({0, 0});
            h.RunFrames(1);
          }
          const Vec2 from{0, 0.5f};
          const Vec2 drag = k.direction.Normalized() * -6.f;  // far past every bound
          for (int i = 0; i < start.kicks && ball.touchCount < ball.touchLimit; ++i) {
            h.PressWorld(from);
            h.RunFrames(1);
            check();
            h.MoveWorld(from + drag);
            h.RunFrames(1);
            check();
            h.ReleaseWorld(from + drag);
            h.RunFrames(1);
            check();
          }
          bool ended = false;
          for (int f = 0; f < 60 * 12 && !ended; ++f) {
            h.RunFrames(1);
            ended = ball.shtLimit != phase;
            if (!ended) check();
            // Touches left and the ball at rest: use them on the spot, as a player would.
            if (!ended && ball.rb->Speed() < 0.3f && ball.touchCount < ball.touchLimit && !ball.onArea) {
              h.PressWorld(from);
              h.RunFrames(1);
              h.ReleaseWorld(from);
              h.RunFrames(1);
            }
          }
          EXPECT_TRUE(ended) << "the set piece never ended";
          if (wasOut) ++outside;
        }
  RecordProperty("cases", cases);
  RecordProperty("outside", outside);
}

// The pass as it was played: a press at (300, 700) of the 540 × 960 window dragged to
// (330, 900). With these seeded draws of the ball's spot, the mate and the opponents the
// kick once went round a border's end and rolled on behind it, with no out called.
TEST(BallStaysIn, ThePassKickedFromTheWindowAsItWasPlayed) {
  for (uint64_t seed : {1, 21}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testing::GameHarness h;
    h.engine().random.Seed(seed);
    h.Load("MainMenu");
    h.engine().settings.Set("Tutorial", 1);
    h.engine().settings.Set("Ind", 0);
    h.engine().settings.Set("Diff", 0);
    h.Load("MatchScene");
    Ball& ball = h.Get<Ball>("Ball(Clone)");
    testing::LetThePitchSettle(h);
    ball.shtLimit = 2;
    ball.AdvancePhase();
    h.RunFrames(30);
    h.PressScreen({300, 700});
    h.RunFrames(1);
    h.MoveScreen({330, 900});
    h.RunFrames(1);
    h.ReleaseScreen({330, 900});
    float widest = 0;
    for (int f = 0; f < 60 * 4; ++f) {
      h.RunFrames(1);
      if (ball.shtLimit != 3 || ball.onArea) break;
      widest = std::fmax(widest, std::fabs(ball.Object().WorldPosition().x));
    }
    EXPECT_LE(widest, kInnerWall - kBallRadius + kSlack) << "the ball went past a border";
  }
}

}  // namespace
}  // namespace tl
