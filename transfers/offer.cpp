#include "transfers/offer.h"

#include <string>
#include <string_view>

#include "career/player.h"
#include "career/team.h"
#include "engine/base/number_format.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {

void Offer::OnCreate() {
  if (!oText)
    if (TextLabel* own = Object().Get<TextLabel>()) oText = RefTo(own);
  player = GetEngine().FindComponent<Player>("Player");
}

void Offer::OnFrame() {
  TeamOffers();
  ShowDetails();
}

void Offer::TeamOffers() {
  TextLabel* label = oText.Get();
  if (!label) return;
  const std::string_view name =
      oTeam && oTeam->teamName ? std::string_view(*oTeam->teamName) : std::string_view();
  if (label->text != name) label->text = name;
}

void Offer::ShowDetails() {
  // Only when the club changes: the offers are drawn once per visit, so this
  // allocates at most once or twice a visit.
  if (detailsShown_ && shown_ == oTeam) return;
  detailsShown_ = true;
  shown_ = oTeam;
  Engine& engine = GetEngine();
  if (Image* image = kit.Get()) {
    image->sprite = oTeam ? engine.sprites.Find(oTeam->teamKit) : nullptr;
    image->Object().SetActive(image->sprite != nullptr);
  }
  if (TextLabel* label = details.Get())
    label->text = oTeam ? TextOr(oTeam->teamLeague, "") + "  ·  ★ " +
                              FormatFloat(oTeam->teamRep, engine.decimalSeparator)
                        : std::string();
  if (Button* button = sign.Get()) button->acceptsPresses = oTeam != nullptr;
  // Accepting an empty card would leave the career without a club.
  if (hideWhileEmpty && !oTeam) Object().SetActive(false);
}

bool Offer::Take() {
  Player* record = player.Get();
  Engine& engine = GetEngine();
  // An empty card takes no press, and the first card taken ends the visit: the hub
  // is on its way, so a second acceptance before it loads changes nothing.
  if (!record || !oTeam || !engine.PendingScene().empty()) return false;
  record->playerTeam = oTeam;
  return true;
}

void Offer::TransferAndGo() {
  if (!Take()) return;
  player->loyalty = 0;
  GetEngine().LoadScene("Hub");
}

void Offer::StayOnTeam() {
  if (!Take()) return;
  player->loyalty += 1;
  GetEngine().LoadScene("Hub");
}

}  // namespace tl
