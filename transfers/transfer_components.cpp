/*
 * Ties string names to component types, their members and their methods, with one chained Register
 * call per component. Fields are bound through member pointers and actions through method
 * pointers, so renaming a C++ member leaves its string name as it was.
 */
#include "transfers/transfer_components.h"

#include "career/game_data_fields.h"
#include "engine/core/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "transfers/c_cleats.h"
#include "transfers/offer.h"
#include "transfers/player_name_kit.h"
#include "transfers/team_display.h"
#include "transfers/transfer_hint.h"

namespace tl {

// TeamDisplay lists tKit and tName but not player or tNameBack, which its OnCreate looks up by
// name.
void RegisterTransferComponents(ComponentRegistry& r) {
  r.Register<Offer>("Offer")
      .Field<const Team*>("oTeam", &Offer::oTeam)
      .Field("oText", &Offer::oText)
      .Field("kit", &Offer::kit)
      .Field("details", &Offer::details)
      .Field("sign", &Offer::sign)
      .Field("hideWhileEmpty", &Offer::hideWhileEmpty)
      .Action("TeamOffers", &Offer::TeamOffers)
      .Action("TransferAndGo", &Offer::TransferAndGo)
      .Action("StayOnTeam", &Offer::StayOnTeam);
  // The flag picks the situation that shows the hint; a hint that leaves it unset keeps the
  // default, true.
  r.Register<TransferHint>("TransferHint").Field("tutorial", &TransferHint::tutorial);
  // The hub's club banner, kit labels and boot deal.
  r.Register<TeamDisplay>("TeamDisplay")
      .Field("tKit", &TeamDisplay::tKit)
      .Field("tName", &TeamDisplay::tName)
      .Action("TeamDisplayer", &TeamDisplay::TeamDisplayer)
      .Action("NationalTeamDisplayer", &TeamDisplay::NationalTeamDisplayer);
  r.Register<PlayerNameKit>("PlayerNameKit");
  r.Register<CCleats>("CCleats")
      .Action("TakeFirstDeal", &CCleats::TakeFirstDeal)
      .Action("TakeSecondDeal", &CCleats::TakeSecondDeal)
      .Action("Decline", &CCleats::Decline);
}

}  // namespace tl
