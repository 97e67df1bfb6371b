#include "menus/season_line.h"

#include "career/player.h"
#include "engine/core/engine.h"
#include "engine/ui/text_label.h"

namespace tl {

namespace {
constexpr int kLeagueMatches = 10;
}  // namespace

std::string SeasonProgressText(int matchCount, int points) {
  const std::string pts = std::to_string(points) + (points == 1 ? " pt" : " pts");
  if (matchCount <= 0) return "New season · first match next";
  if (matchCount < kLeagueMatches)
    return "Match " + std::to_string(matchCount) + " of " + std::to_string(kLeagueMatches) + " · " + pts;
  return "League over · " + pts;
}

void SeasonLine::OnSceneStart() {
  TextLabel* label = Object().Get<TextLabel>();
  const Player* p = GetEngine().FindComponent<Player>("Player").Get();
  if (label && p) label->text = SeasonProgressText(p->MatchCount, p->pT);
}

}  // namespace tl
