/*
 * Looks up the ball and the star images once at scene start, then compares the clamped score each
 * frame and recolours only on a change.
 */
#include "match/score_stars.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/styles.h"
#include "engine/ui/image.h"
#include "match/ball.h"
#include "match/commentary.h"

namespace tl {

void ScoreStars::OnSceneStart() {
  Engine& e = GetEngine();
  if (GameObject* b = e.FindByName(kBallName))
    if (auto* ball = b->Get<Ball>()) ball_ = b->RefTo(ball);
  for (int i = 0; i < 5; ++i)
    if (GameObject* s = Object().FindChild("Star" + std::to_string(i + 1)))
      if (auto* img = s->Get<Image>()) stars_[i] = s->RefTo(img);
}

void ScoreStars::OnFrame() {
  Ball* ball = ball_.Get();
  int won = ball ? std::clamp(ball->score, 0, 5) : 0;
  // shown_ starts at -1, outside 0 to 5, so the first frame paints the stars even at score 0.
  if (won == shown_) return;
  shown_ = won;
  for (int i = 0; i < 5; ++i)
    if (Image* img = stars_[i].Get()) img->color = i < won ? look::kAccent : look::kPanelLine;
}

}  // namespace tl
