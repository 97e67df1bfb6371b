#pragma once
// TouchesLeft: the touches left in the current set piece, beside the "n/5"
// badge, as a row of small balls that empty one by one as the player kicks (a
// cross's tap uses one too). Once the phase is closed (a trigger was reached, or
// the match is over) they all show empty. It changes nothing in how a match is
// played.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class Ball;
class Image;
struct Sprite;

/// On the badge's touches group: its children "Touch1" … "Touch4" show the touches left.
class TouchesLeft : public Component {
 public:
  const Sprite* full = nullptr;   ///< a touch still to use; set in the scene
  const Sprite* empty = nullptr;  ///< a touch used; set in the scene
  float spacing = 56;             ///< canvas units from one ball's centre to the next

  /// Finds the ball and the icons.
  void OnSceneStart() override;
  /// Shows the touches left when they have changed.
  void OnFrame() override;

  static constexpr int kIcons = 4;  ///< the most touches a set piece has

 private:
  Ref<Ball> ball_;
  Ref<Image> icons_[kIcons];
  int shownLimit_ = -1, shownLeft_ = -1;
};

}  // namespace tl
