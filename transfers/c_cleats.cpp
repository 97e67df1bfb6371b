#include "transfers/c_cleats.h"

#include "career/player.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"

namespace tl {

void CCleats::OnSceneStart() {
  Engine& engine = GetEngine();
  player = engine.FindComponent<Player>("Player");
  sponsorship = engine.FindRef("Sponsorship");
  if (GameObject* panel = sponsorship.Get()) panel->SetActive(false);
  Player* p = player.Get();
  if (!p || p->playerAge < 19 || p->MatchCount != 0) return;
  if (p->ovr >= 85) {
    if (GameObject* panel = sponsorship.Get()) panel->SetActive(true);
  } else {
    p->cleater = 0;  // a deal is kept only by an overall of 85 or more
  }
}

void CCleats::TakeFirstDeal() { Take(1, 5); }

void CCleats::TakeSecondDeal() { Take(6, 9); }

void CCleats::Decline() {
  if (GameObject* panel = sponsorship.Get()) panel->SetActive(false);
}

void CCleats::Take(int lo, int hi) {
  Engine& engine = GetEngine();
  if (Player* p = player.Get()) {
    p->cleater = engine.random.Range(lo, hi);
    // The new boots show at once; the record shows them again on every hub entry.
    if (GameObject* o = engine.FindByName("Cleats"))
      if (SpriteRenderer* boots = o->Get<SpriteRenderer>())
        if (std::size_t(p->cleater) < p->cleatsIm.size()) boots->sprite = p->cleatsIm[std::size_t(p->cleater)];
  }
  if (GameObject* panel = sponsorship.Get()) panel->SetActive(false);
}

}  // namespace tl
