/*
 * Turns the player's match count and league points into one translated line, and rewrites the
 * label only when either number differs from the pair last written.
 */
#include "menus/season_line.h"

#include "career/player.h"
#include "engine/core/engine.h"
#include "engine/ui/text_label.h"

namespace tl {

std::string SeasonProgressText(StringTables& words, int matchCount, int points) {
  const std::string pts =
      words.Translate(points == 1 ? "{n} pt" : "{n} pts", {{"n", std::to_string(points)}});
  if (matchCount <= 0) return words.Translate("New season · first match next");
  if (matchCount < kLeagueMatches)
    return words.Translate("Match {n} of {total} · {points}",
                           {{"n", std::to_string(matchCount)},
                            {"total", std::to_string(kLeagueMatches)},
                            {"points", pts}});
  // Counts past the league's last match land here too, so count 12 with 31 points still reads
  // "League over · 31 pts".
  return words.Translate("League over · {points}", {{"points", pts}});
}

void SeasonLine::OnSceneStart() { Write(); }

void SeasonLine::OnFrame() {
  const Player* p = Player::player(GetEngine()).Get();
  if (p && (p->MatchCount != shownCount_ || p->pT != shownPoints_)) Write();
}

void SeasonLine::Write() {
  TextLabel* label = Object().Get<TextLabel>();
  const Player* p = GetEngine().FindComponent<Player>("Player").Get();
  // Leaving before the shown values are stored keeps them different from the player's, so OnFrame
  // tries again on a later frame.
  if (!label || !p) return;
  label->text = SeasonProgressText(GetEngine().strings, p->MatchCount, p->pT);
  shownCount_ = p->MatchCount;
  shownPoints_ = p->pT;
}

}  // namespace tl
