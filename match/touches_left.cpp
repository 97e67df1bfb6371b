/*
 * Turns the ball's touch counters into a row of icons. The ball and the icons are looked up once,
 * at scene start; every frame then works out a limit and a remaining count from the ball, and the
 * row is repainted only when one of them has changed.
 */
#include "match/touches_left.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/styles.h"
#include "engine/ui/image.h"
#include "match/ball.h"
#include "match/commentary.h"

namespace tl {

void TouchesLeft::OnSceneStart() {
  Engine& e = GetEngine();
  if (GameObject* b = e.FindByName(kBallName))
    if (auto* ball = b->Get<Ball>()) ball_ = b->RefTo(ball);
  for (int i = 0; i < kIcons; ++i)
    if (GameObject* icon = Object().FindChild("Touch" + std::to_string(i + 1)))
      if (auto* img = icon->Get<Image>()) icons_[i] = icon->RefTo(img);
}

void TouchesLeft::OnFrame() {
  const Ball* ball = ball_.Get();
  if (!ball) return;
  const int limit = std::clamp(ball->touchLimit, 0, kIcons);
  const bool open = ball->shtLimit <= 4;
  const int left = open ? std::clamp(ball->touchLimit - ball->touchCount, 0, limit) : 0;
  // Both shown values start at -1, which no clamped count can equal, so the first frame with a
  // ball paints the row.
  if (limit == shownLimit_ && left == shownLeft_) return;
  shownLimit_ = limit;
  shownLeft_ = left;
  // The row is centred on the group whatever the number of touches.
  const float first = -spacing * float(limit - 1) * 0.5f;
  // With a spacing of 56, two icons sit at -28 and 28, and four run from -84 to 84.
  for (int i = 0; i < kIcons; ++i) {
    Image* img = icons_[i].Get();
    if (!img) continue;
    GameObject& icon = img->Object();
    icon.SetActive(i < limit);
    icon.transform.position.x = first + spacing * float(i);
    const bool unused = i < left;
    img->sprite = unused ? full : empty;
    img->color = unused ? look::kTextPrimary : look::kTextSecondary;
  }
}

}  // namespace tl
