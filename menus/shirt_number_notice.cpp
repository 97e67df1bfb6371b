/*
 * Settles in the first frame, and not again, whether the notice is needed. It compares the number
 * worn with the number chosen as text, and fills the two labels by child name; a missing label is
 * passed over.
 */
#include "menus/shirt_number_notice.h"

#include <string>

#include "career/player.h"
#include "career/team.h"
#include "engine/core/engine.h"
#include "engine/ui/text_label.h"

namespace tl {

void ShirtNumberNotice::OnSceneStart() {
  if (GameObject* n = notice.Get()) n->SetActive(false);
}

void ShirtNumberNotice::OnFrame() {
  if (decided_) return;
  // Set before the checks, so a first frame without a player, notice or club still uses up the one
  // decision.
  decided_ = true;
  Engine& engine = GetEngine();
  const Player* p = Player::player(engine).Get();
  GameObject* n = notice.Get();
  if (!p || !n || p->MatchCount != 0 || !p->playerTeam) return;
  const std::string worn = TextOr(p->kitNumber, "");
  const std::string chosen = TextOr(p->playerNumber, "");
  // An unset number reads as empty and shows nothing; 7 against 7 stops here, 56 against 7 goes
  // on.
  if (worn.empty() || chosen.empty() || worn == chosen) return;
  n->SetActive(true);
  if (GameObject* t = n->FindChild("NumberNoticeText"))
    if (TextLabel* label = t->Get<TextLabel>())
      label->text = engine.strings.Translate("No. {worn} at {club}: your {chosen} was taken",
                                             {{"worn", worn},
                                              {"club", TextOr(p->playerTeam->teamName, "")},
                                              {"chosen", chosen}});
  if (GameObject* b = n->FindChild("NumberBadge"))
    if (GameObject* t = b->FindChild("NumberBadgeLabel"))
      if (TextLabel* label = t->Get<TextLabel>()) label->text = worn;
}

}  // namespace tl
