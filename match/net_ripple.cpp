/*
 * Sways a net drawing while its animation flag is on. Position and scale are computed afresh from
 * the rest pose saved at scene start, so the sway never accumulates and switching off restores the
 * pose exactly.
 */
#include "match/net_ripple.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/animation_controller.h"

namespace tl {

void NetRipple::OnSceneStart() {
  if (GameObject* g = grid.Get()) {
    restPosition_ = g->transform.position;
    restScale_ = g->transform.scale;
  }
}

void NetRipple::OnFrame() {
  GameObject* g = grid.Get();
  auto* anim = Object().Get<AnimationController>();
  if (!g || !anim) return;
  if (!anim->GetBool("onGoal")) {
    g->transform.position = restPosition_;
    g->transform.scale = restScale_;
    return;
  }
  // Two waves a little out of step: the net bulges back and sways sideways.
  double t = GetEngine().clock.gameTime * 2 * 3.14159265358979 * frequency;
  // The sine is shifted into 0 to 1, so with amplitude 0.07 the height grows by at most 7% and
  // never shrinks.
  float back = amplitude * float(0.5 + 0.5 * std::sin(t));
  float side = amplitude * 0.5f * float(std::sin(t * 1.37 + 1.0));
  g->transform.scale = {restScale_.x * (1 + side), restScale_.y * (1 + back), restScale_.z};
  g->transform.position = {restPosition_.x + side * 0.2f, restPosition_.y + back * 0.3f,
                           restPosition_.z};
}

}  // namespace tl
