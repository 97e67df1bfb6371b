/*
 * Ties the names that scene files use to the club components, their settable fields and the
 * actions buttons can call.
 */
#include "transfers/club_components.h"

#include "engine/core/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "transfers/c_cleats.h"
#include "transfers/player_name_kit.h"
#include "transfers/team_display.h"

namespace tl {

// Renaming a string here breaks the scenes that use it.
void RegisterClubComponents(ComponentRegistry& r) {
  r.Register<TeamDisplay>("TeamDisplay")
      .Field("tKit", &TeamDisplay::tKit)
      .Field("tName", &TeamDisplay::tName)
      .Action("TeamDisplayer", &TeamDisplay::TeamDisplayer)
      .Action("NationalTeamDisplayer", &TeamDisplay::NationalTeamDisplayer);
  r.Register<PlayerNameKit>("PlayerNameKit");
  // Registers no fields: CCleats finds its panel and the career record by object name at scene
  // start.
  r.Register<CCleats>("CCleats")
      .Action("TakeFirstDeal", &CCleats::TakeFirstDeal)
      .Action("TakeSecondDeal", &CCleats::TakeSecondDeal)
      .Action("Decline", &CCleats::Decline);
}

}  // namespace tl
