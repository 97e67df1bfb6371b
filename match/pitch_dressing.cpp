/*
 * Drives three visual effects from state kept elsewhere: an animation flag sways the net, the
 * ball's score fills the stars, and the player's team tints a sprite. The net and the stars
 * prepare at scene start and then poll every frame, while the tint is set once, on creation.
 * Missing objects are skipped.
 */
#include "match/pitch_dressing.h"

#include <cmath>
#include <string>

#include "career/player.h"
#include "career/team.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animation_controller.h"
#include "engine/ui/image.h"
#include "match/ball.h"
#include "match/commentary.h"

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
  // With amplitude 0.07, back runs from 0 to 0.07 and side from -0.035 to 0.035.
  float back = amplitude * float(0.5 + 0.5 * std::sin(t));
  float side = amplitude * 0.5f * float(std::sin(t * 1.37 + 1.0));
  g->transform.scale = {restScale_.x * (1 + side), restScale_.y * (1 + back), restScale_.z};
  g->transform.position = {restPosition_.x + side * 0.2f, restPosition_.y + back * 0.3f,
                           restPosition_.z};
}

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
  // A missing ball counts as 0, and a score of 7 would still fill just five stars.
  int won = ball ? std::clamp(ball->score, 0, 5) : 0;
  // shown_ starts at -1, which no clamped score equals, so the first frame paints the stars even
  // at 0.
  if (won == shown_) return;
  shown_ = won;
  for (int i = 0; i < 5; ++i)
    if (Image* img = stars_[i].Get()) img->color = i < won ? filled : empty;
}

void KitColour::OnCreate() {
  auto* renderer = Object().Get<SpriteRenderer>();
  GameObject* p = GetEngine().FindByName("Player");
  Player* player = p ? p->Get<Player>() : nullptr;
  if (!renderer || !player) return;
  // A club takes precedence over the national side; with neither, the sprite keeps its own colour.
  if (const Team* club = player->playerTeam)
    renderer->color = Color::From255(club->r, club->g, club->b);
  else if (const NationalTeam* side = player->playerNationalTeam)
    renderer->color = Color::From255(side->r, side->g, side->b);
}

}  // namespace tl
