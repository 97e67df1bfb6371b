#pragma once
// A careful player for whole-match runs (tests, benchmarks, screenshots): taps each
// cross, stops the ball with the aiming aid when it is in front of goal, aims a
// thumb's drag (2.5 world units) at whichever part of the goal, or at the mate, has
// the widest gap between the opponents, and taps the result card away. It can also
// let chosen phases go, to end a match with a given number of stars.
#include <cmath>
#include <functional>
#include <limits>

#include "engine/physics/rigid_body.h"
#include "app/testing/game_harness.h"
#include "match/ball.h"
#include "match/result_card.h"
#include "engine/platform/input.h"

namespace tl::testing {

/// Runs the frames after the match scene's load in which a press is no kick yet.
inline void LetThePitchSettle(GameHarness& h) {
  h.RunFrames(int(std::ceil(Input::kSettleSeconds * 60)) + 1);
}

class MatchBot {
 public:
  explicit MatchBot(GameHarness& h) : h_(h) {}

  /// Called at every kick while the pointer is held at its full drag (the aim line shows).
  std::function<void(int phase)> whileAiming;
  /// Called once per phase after the kick, while the ball is under way.
  std::function<void(int phase)> afterKick;
  /// Asked in every frame of a phase (0 to 4): true lets that phase go without a point.
  /// Each touch is then a press and release on the spot, made while the ball is at rest
  /// (a cross is tapped and left to roll out first), so the phase ends with its touches
  /// used and no trigger reached.
  std::function<bool(int phase)> letGo;
  /// Called after every frame the bot runs while the match scene is still loaded.
  std::function<void()> eachFrame;

  /// Called once when the result card has opened and settled, before the bot taps it.
  std::function<void()> atResult;
  /// Called at the start of each phase, once it has been set up.
  std::function<void(int phase)> atPhase;

  /// Plays until the match scene is left (or `maxFrames` pass); returns the stars won.
  int Play(int maxFrames = 60 * 120) {
    Ball* ball = &h_.Get<Ball>("Ball(Clone)");
    int stars = 0;
    int reported = -1, begun = -1;
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (h_.engine().CurrentScene().Name() != "MatchScene") break;
      stars = ball->score;
      if (ball->shtLimit > 4) {
        // The result card: read it, then tap it away once a tap counts.
        ResultCard* card = h_.engine().FindComponent<ResultCard>("ResultCard").Get();
        if (card && card->IsOpen() && !card->Done()) {
          Frames(int(std::ceil(card->settleSeconds * 60)) + 1);
          if (atResult) atResult();
          Tap();
          continue;
        }
        Frames(1);
        continue;
      }
      if (atPhase && begun != ball->shtLimit) {
        begun = ball->shtLimit;
        atPhase(begun);
      }
      bool open = ball->touchCount < ball->touchLimit;
      bool cross = ball->shtLimit == 2 || ball->shtLimit == 4;
      Vec2 at = ball->Object().WorldPosition().xy();
      if (open && cross && ball->touchCount == 0) {
        Tap();
        continue;
      }
      bool rest = ball->rb->Speed() < 0.3f;
      if (letGo && ball->shtLimit <= 4 && letGo(ball->shtLimit)) {
        if (open && rest) Touch({0, 0.5f});
        else Frames(1);
        continue;
      }
      bool inFront = cross && std::abs(at.x) < 0.5f;
      if (open && ball->shtLimit <= 4 && (rest || inFront)) {
        KickFrom(*ball, at);
        if (afterKick && reported != ball->shtLimit) {
          Frames(12);
          afterKick(ball->shtLimit);
        }
        reported = ball->shtLimit;
        continue;
      }
      Frames(1);
    }
    return stars;
  }

 private:
  // Runs `n` frames, telling `eachFrame` after each one spent in the match.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      h_.RunFrames(1);
      if (eachFrame && h_.engine().CurrentScene().Name() == "MatchScene") eachFrame();
    }
  }

  void Tap() { Touch({0, 0}); }

  // A press and a release at the same world point, one frame each.
  void Touch(Vec2 at) {
    h_.PressWorld(at);
    Frames(1);
    h_.ReleaseWorld(at);
    Frames(1);
  }

  // The clearance of the straight path from `a` to `b` past every opponent.
  float Clearance(Vec2 a, Vec2 b) {
    float best = std::numeric_limits<float>::max();
    Vec2 d = b - a;
    float len2 = d.x * d.x + d.y * d.y;
    for (GameObject* o : h_.engine().FindAllByTag("Opposition")) {
      Vec2 p = o->WorldPosition().xy();
      float t = len2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2 : 0;
      t = std::fmax(0.f, std::fmin(1.f, t));
      Vec2 q = a + d * t;
      best = std::fmin(best, (p - q).Length());
    }
    return best;
  }

  void KickFrom(Ball& ball, Vec2 at) {
    Vec2 target{0, 5.2f};
    float length = 2.5f;
    if (GameObject* mate = h_.Find("Mate(Clone)"); mate && ball.shtLimit == 3) {
      target = mate->WorldPosition().xy();
      length = 1.7f;
    } else {
      float widest = -1;
      for (float x : {-0.55f, -0.3f, 0.f, 0.3f, 0.55f}) {
        float c = Clearance(at, {x, 4.9f});
        if (c > widest + 0.02f) widest = c, target = {x, 5.2f};
      }
    }
    Vec2 drag = (target - at).Normalized() * length;
    h_.PressWorld({0, 0.5f});
    Frames(1);
    h_.MoveWorld(Vec2{0, 0.5f} - drag * 0.5f);
    Frames(1);
    h_.MoveWorld(Vec2{0, 0.5f} - drag);
    Frames(1);
    if (whileAiming) whileAiming(ball.shtLimit);
    h_.ReleaseWorld(Vec2{0, 0.5f} - drag);
    Frames(1);
  }

  GameHarness& h_;
};

}  // namespace tl::testing
