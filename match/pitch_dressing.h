#pragma once
// The match's look, apart from the rules: the net's ripple, the stars of the
// result badge and the mate's kit colour. None of them changes how a match is
// played.
#include "engine/core/component.h"
#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tl {

class Ball;
class Image;

/// On the net: while its animation flag "onGoal" is on, the net's grid sways.
class NetRipple : public Component {
 public:
  Ref<GameObject> grid;  ///< the drawing of the net; set in the scene
  float amplitude = 0.07f;  ///< largest stretch, a fraction of the net's size
  float frequency = 3.2f;   ///< ripples per second of game time

  void OnSceneStart() override;
  void OnFrame() override;

 private:
  Vec3 restPosition_;
  Vec3 restScale_{1, 1, 1};
};

/// On the result badge: its children "Star1" … "Star5" fill with the ball's score.
class ScoreStars : public Component {
 public:
  Color filled = Color::From255(255, 196, 0);  ///< a star won
  Color empty = Color::From255(52, 72, 104);   ///< a star still to win

  void OnSceneStart() override;
  void OnFrame() override;

 private:
  Ref<Ball> ball_;
  Ref<Image> stars_[5];
  int shown_ = -1;
};

/// On the mate: tints its sprite in the club's colour, or the national side's first
/// colour while there is no club yet (the tutorial match).
class KitColour : public Component {
 public:
  void OnCreate() override;
};

}  // namespace tl
