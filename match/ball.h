#pragma once
// Ball: the match ball's script. It runs the match's five phases and counts
// the points won; the career record reads `score` every frame of the match.
#include "engine/component.h"

namespace tl {

class Ball : public Component {
 public:
  int score = 0;  ///< points won in this match, 0 to 5
};

}  // namespace tl
