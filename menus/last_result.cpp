#include "menus/last_result.h"

#include <string>

#include "career/match_stakes.h"
#include "career/player.h"
#include "career/settings_keys.h"
#include "career/team.h"
#include "engine/base/number_format.h"
#include "engine/core/engine.h"
#include "engine/render/look.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/text_metrics.h"

namespace tl {
namespace {

constexpr float kMoveGap = 16;      // canvas units between the result line and its move
constexpr float kLineSize = 44;     // the league line: points and place
constexpr float kLongLineSize = 34; // a cup round's line, which may take two lines

void Others(const Player& p, int (&out)[9]) {
  const int values[9] = {p.tP1, p.tP2, p.tP3, p.tP4, p.tP5, p.tP6, p.tP7, p.tP8, p.tP9};
  for (int i = 0; i < 9; ++i) out[i] = values[i];
}

int Sum(const int (&v)[9]) {
  int s = 0;
  for (int x : v) s += x;
  return s;
}

std::string Ordinal(StringTables& words, int n) {
  const int lastTwo = n % 100, last = n % 10;
  const char* form = "{n}th";
  if (lastTwo < 11 || lastTwo > 13) {
    if (last == 1) form = "{n}st";
    else if (last == 2) form = "{n}nd";
    else if (last == 3) form = "{n}rd";
  }
  return words.Translate(form, {{"n", std::to_string(n)}});
}

bool Active(const Ref<GameObject>& o) {
  const GameObject* g = o.Get();
  return g && g->ActiveInHierarchy();
}

}  // namespace

int LastResult::PlaceFor(int points, const int (&others)[9]) {
  int place = 1;
  for (int other : others) place += other >= points;
  return place;
}

void LastResult::OnCreate() {
  Engine& engine = GetEngine();
  const Player* p = Player::player(engine).Get();
  if (!p) return;
  readBefore_ = true;
  firstVisit_ = engine.settings.Get(settings_keys::kTutorial) == 0;
  tutorialStars_ = p->m2;
  int others[9];
  Others(*p, others);
  placeBefore_ = PlaceFor(p->pT, others);
  othersBefore_ = Sum(others);
  overallBefore_ = p->ovr;
}

GameObject* LastResult::Tile() const { return Object().FindChild("LastResultTile"); }

TextLabel* LastResult::Label(const char* name) const {
  GameObject* tile = Tile();
  GameObject* o = tile ? tile->FindChild(name) : nullptr;
  return o ? o->Get<TextLabel>() : nullptr;
}

void LastResult::OnSceneStart() {
  Engine& engine = GetEngine();
  StringTables& words = engine.strings;
  const Player* p = Player::player(engine).Get();
  if (!p || !readBefore_) return;
  if (TextLabel* rating = seasonRating.Get())
    rating->text = words.Translate("Rating {rating}", {{"rating", FormatFloat(p->playerScore, engine.decimalSeparator)}});

  const int step = p->MatchCount;
  hasResult_ = firstVisit_ || step > 0;
  if (!hasResult_) return;
  GameObject* tile = Tile();
  const int stars = int(firstVisit_ ? tutorialStars_ : p->soloScore);
  for (int i = 0; i < 5; ++i)
    if (GameObject* star = tile ? tile->FindChild("LastStar" + std::to_string(i + 1)) : nullptr)
      if (Image* img = star->Get<Image>()) img->color = i < stars ? look::kAccent : look::kPanelLine;

  // A hub entered again without a match (the main menu, the options) shows the last
  // match as it stands; the place moves only at the entry that counted the match.
  int others[9];
  Others(*p, others);
  const bool counted = Sum(others) != othersBefore_;
  const MatchStakes stakes = StakesOf(*p, stars, firstVisit_);
  std::string line, move;
  Color moveColor = look::kTextSecondary;
  if (stakes.stage == MatchStage::League) {
    const int place = PlaceFor(p->pT, others);
    const std::string pts = words.Translate(stakes.points == 1 ? "{n} pt" : "{n} pts",
                                            {{"n", std::to_string(stakes.points)}});
    line = stakes.points == 0
               ? words.Translate("No points · {place}", {{"place", Ordinal(words, place)}})
               : words.Translate("+{points} · {place}", {{"points", pts}, {"place", Ordinal(words, place)}});
    if (counted) {
      const int by = placeBefore_ - place;
      move = by > 0 ? "▲" + std::to_string(by) : by < 0 ? "▼" + std::to_string(-by) : "=";
      moveColor = by > 0 ? look::kSuccess : by < 0 ? look::kFailure : look::kTextSecondary;
    }
  } else if (stakes.stage != MatchStage::Other && (p->matchCheck || firstVisit_)) {
    // A cup step reached by a cup panel's back button is no match: only a match entry says.
    line = DescribeStakes(stakes, words);
  }
  if (TextLabel* l = Label("LastResultLine")) {
    l->text = line;
    l->fontSize = stakes.stage == MatchStage::League ? kLineSize : kLongLineSize;
  }
  if (TextLabel* m = Label("LastResultMove")) {
    m->text = move;
    m->color = moveColor;
    if (const TextLabel* l = Label("LastResultLine")) {
      // Just after the line: the line is left-aligned from its box's left edge.
      const GameObject& lo = l->Object();
      const float left = lo.transform.position.x - lo.transform.size.x * 0.5f;
      const float width = MeasureTextWidth(l->text, l->fontSize, l->bold);
      Vec3& at = m->Object().transform.position;
      at.x = left + width + kMoveGap + m->Object().transform.size.x * 0.5f;
    }
  }
  // After the ninth match the overall is taken anew from the season's rating.
  std::string why;
  if (step == 9 && p->playerTeam) {
    why = words.Translate("Overall {before} → {after}: rated {rating} against the club's {level}",
                          {{"before", FormatFloat(overallBefore_, engine.decimalSeparator)},
                           {"after", FormatFloat(p->ovr, engine.decimalSeparator)},
                           {"rating", FormatFloat(p->playerScore, engine.decimalSeparator)},
                           {"level", FormatFloat(p->playerTeam->teamRep, engine.decimalSeparator)}});
  }
  if (TextLabel* w = Label("LastResultWhy")) w->text = why;
}

void LastResult::OnFrame() {
  // The notices share the tile's place: while one shows, the tile waits.
  const bool notice = Active(loan) || Active(trophyNotice) || Active(numberNotice);
  GameObject* tile = Tile();
  const bool shown = hasResult_ && !notice;
  if (tile && tile->ActiveSelf() != shown) tile->SetActive(shown);
}

}  // namespace tl
