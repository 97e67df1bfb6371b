/*
 * Stops and restarts the match by setting the clock's timeScale to 0 or 1, switching paused_ and
 * the panel along with it. Escape, the buttons and OnPause share Open and Resume, so a repeated
 * call does nothing.
 */
#include "match/match_pause.h"

#include "engine/core/engine.h"
#include "match/ball.h"
#include "match/commentary.h"

namespace tl {

void MatchPause::OnCreate() {
  if (GameObject* p = panel.Get()) p->SetActive(false);
}

void MatchPause::OnSceneStart() {
  if (GameObject* b = GetEngine().FindByName(kBallName))
    if (auto* ball = b->Get<Ball>()) ball_ = b->RefTo(ball);
}

// shtLimit counts from 0: 4 is still the fifth set piece, 5 means over. Without a ball the match
// never counts as over.
bool MatchPause::MatchOver() const {
  const Ball* ball = ball_.Get();
  return ball && ball->shtLimit > 4;
}

void MatchPause::OnFrame() {
  Engine& e = GetEngine();
  for (Key key : e.input.PendingKeys()) {
    if (key != Key::Escape) continue;
    if (!paused_) {
      Open();
    } else if (GameObject* o = options.Get(); o && o->ActiveSelf()) {
      o->SetActive(false);  // back from the options to the panel
    } else {
      Resume();
    }
  }
}

// Returning to the foreground does not resume; the panel stays until the player closes it.
void MatchPause::OnPause(bool paused) {
  if (paused) Open();
}

void MatchPause::Open() {
  if (paused_ || MatchOver()) return;
  paused_ = true;
  if (GameObject* p = panel.Get()) p->SetActive(true);
  GetEngine().clock.timeScale = 0;
}

void MatchPause::Resume() {
  if (!paused_) return;
  paused_ = false;
  if (GameObject* o = options.Get()) o->SetActive(false);
  if (GameObject* p = panel.Get()) p->SetActive(false);
  GetEngine().clock.timeScale = 1;
}

void MatchPause::MainMenu() {
  if (!paused_) return;
  // The career record gives back what this match's entry changed when the menu loads.
  GetEngine().LoadScene("MainMenu");
}

}  // namespace tl
