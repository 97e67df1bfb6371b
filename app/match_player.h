#pragma once
// MatchPlayer: how the autoplay bot plays a match. It looks at the pitch as a person
// does — where the ball is and how it moves, where the opponents and the mate stand,
// whether the ball glows for a cross — and plays each set piece with the finger:
// a tap to start a cross, then drags and releases from anywhere on the pitch, aimed
// at the widest gap of the goal or at the mate. Its aim is good, not perfect: each
// match it has a form of the day that sets how far its drags stray, so its ratings
// vary as a real player's do. With the aiming aid on, its press stops the ball and it
// aims at leisure; with the aid off, it allows for the ball's own run.
#include <cstdint>
#include <random>

#include "engine/base/math.h"

namespace tl {

class Ball;
class Engine;
class PointerHand;

class MatchPlayer {
 public:
  MatchPlayer(Engine& engine, PointerHand& hand, std::mt19937_64& random)
      : engine_(engine), hand_(hand), random_(random) {}

  /// A new match: draws the form of the day.
  void Begin();
  /// While the hand is idle: plans the next gesture, if the pitch asks for one.
  void Plan();

  /// Degrees: the spread of the aim in this match (standard deviation).
  float AimSpread() const { return spread_; }

  /// Drags shorter than this are no kick a person makes (world units).
  static constexpr float kMinDrag = 0.4f;

 private:
  void Tap(const Ball& ball);
  void Kick(const Ball& ball, bool aid);
  Vec2 ToScreen(Vec2 world) const;
  /// The smallest distance from the straight path `a`→`b` to an opponent (world units).
  float Clearance(Vec2 a, Vec2 b) const;
  /// Where to send the ball from `at`: the goal's widest gap, or the mate; with the pace
  /// it wants (world units per second) and the path's clearance (world units), when asked.
  Vec2 Target(const Ball& ball, Vec2 at, float* speed, float* clearance) const;

  Engine& engine_;
  PointerHand& hand_;
  std::mt19937_64& random_;
  float spread_ = 3;  // degrees
  float lengthSpread_ = 0.05f;
};

}  // namespace tl
