#pragma once
// ScoreStars: the five stars of the "n/5" result badge, filled as the ball's
// score rises, in the game's look (a star won in the accent gold, one still to
// win in the panel line colour).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class Ball;
class Image;

/// On the result badge: its children "Star1" … "Star5" fill with the ball's score.
class ScoreStars : public Component {
 public:
  /// Finds the ball and the five stars.
  void OnSceneStart() override;
  /// Colours the stars when the score has changed.
  void OnFrame() override;

 private:
  Ref<Ball> ball_;
  Ref<Image> stars_[5];
  int shown_ = -1;
};

}  // namespace tl
