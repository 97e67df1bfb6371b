/*
 * Until the card opens, each frame compares the ball's score with the last one seen and, on a
 * rise, may copy the commentary text as the best line. Open takes one last look, stamps the real
 * time and fills the labels from the kept line and the career. From then on a frame reads only the
 * pointer and the clock, until the card is done. A label or star that the panel lacks is skipped.
 */
#include "match/result_card.h"

#include <algorithm>
#include <string>

#include "career/match_stakes.h"
#include "career/player.h"
#include "career/settings_keys.h"
#include "engine/core/engine.h"
#include "engine/render/styles.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "match/ball.h"
#include "match/commentary.h"

namespace tl {
namespace {

// How hard the set piece of phase `shtLimit` is: the crosses, then the pass, then the shots.
int Difficulty(int shtLimit) {
  // Points in phases 0, 2 and 3 rank 0, 2 and 1, so the line from phase 2 is kept.
  switch (shtLimit) {
    case 2:
    case 4:
      return 2;
    case 3:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void ResultCard::OnSceneStart() {
  Engine& e = GetEngine();
  if (GameObject* b = e.FindByName(kBallName))
    if (auto* ball = b->Get<Ball>()) ball_ = b->RefTo(ball);
  if (GameObject* c = e.FindByName("Commentary"))
    if (auto* label = c->Get<TextLabel>()) commentary_ = c->RefTo(label);
  if (GameObject* p = panel.Get()) p->SetActive(false);
}

void ResultCard::OnFrame() {
  if (!open_) {
    FollowTheMatch();
    return;
  }
  if (done_) return;
  Engine& e = GetEngine();
  const double shown = e.clock.realTime - openedAt_;
  const Pointer& p = e.input.GamePointer();
  // The press itself must come after the settling time: pressed at 0.2 s and released at 0.4 s
  // does nothing, pressed at 0.35 s it closes the card. The 1e-9 absorbs rounding in the clock's
  // difference, which could otherwise cost an extra frame.
  if (p.pressed && shown >= settleSeconds - 1e-9) tapBegun_ = true;
  if ((p.released && tapBegun_) || shown >= holdSeconds - 1e-9) done_ = true;
}

void ResultCard::FollowTheMatch() {
  const Ball* ball = ball_.Get();
  if (!ball || ball->score == seenScore_) return;
  // The goal and pass comments are written in the same step as the point, before this frame.
  if (ball->score > seenScore_) {
    int rank = Difficulty(ball->shtLimit);
    // bestRank_ starts at -1, so even a rank 0 point is taken. Without a commentary label it stays
    // -1.
    if (rank >= bestRank_ && commentary_) {
      bestRank_ = rank;
      bestLine_ = commentary_->text;
    }
  }
  seenScore_ = ball->score;
}

GameObject* ResultCard::Part(const std::string& name) const {
  GameObject* p = panel.Get();
  GameObject* box = p ? p->FindChild("CardBox") : nullptr;
  return box ? box->FindChild(name) : nullptr;
}

TextLabel* ResultCard::Label(const char* name) const {
  GameObject* o = Part(name);
  return o ? o->Get<TextLabel>() : nullptr;
}

void ResultCard::Open(int score) {
  if (open_) return;
  Engine& e = GetEngine();
  // Must come before open_ is set and the labels are filled: OnFrame stops following the score
  // once the card is open.
  FollowTheMatch();
  open_ = true;
  openedAt_ = e.clock.realTime;
  GameObject* p = panel.Get();
  if (!p) {
    done_ = true;  // nothing to show: the match leaves at once
    return;
  }
  p->SetActive(true);
  const int won = std::clamp(score, 0, 5);
  for (int i = 0; i < 5; ++i)
    if (GameObject* star = Part("CardStar" + std::to_string(i + 1)))
      if (auto* img = star->Get<Image>()) img->color = i < won ? look::kAccent : look::kPanelLine;
  if (TextLabel* t = Label("CardScore")) t->text = std::to_string(won) + "/5";
  // Decided by whether a line was kept, not by `score`.
  const bool scored = bestRank_ >= 0;
  if (TextLabel* t = Label("CardCaption")) t->text = e.strings.Translate(scored ? bestCaption : lastCaption);
  if (TextLabel* t = Label("CardMoment"))
    t->text = scored ? bestLine_ : (commentary_ ? commentary_->text : std::string());
  // What the match meant, from the rules the hub entry is about to apply to it.
  const Player* career = Player::player(e).Get();
  const bool tutorial = e.settings.Get(settings_keys::kTutorial) == 0;
  const MatchStakes stakes = career ? StakesOf(*career, won, tutorial) : MatchStakes{};
  if (TextLabel* t = Label("CardStakes")) t->text = DescribeStakes(stakes, e.strings);
  if (TextLabel* t = Label("CardRating"))
    t->text = career ? DescribeRating(RatingAfter(career->m2, won, tutorial), tutorial, e.strings,
                                      e.decimalSeparator)
                     : std::string();
}

}  // namespace tl
