/*
 * Binds strings to component types, their fields and their button actions, so that scene data can
 * refer to them by name. The strings are the contract with the scenes: a C++ member can be renamed
 * freely if its string stays, but a changed string no longer matches the scenes that use it.
 */
#include "menus/hub_components.h"

#include "engine/core/component_registry.h"
#include "engine/ui/text_label.h"
#include "menus/canvas_sprite.h"
#include "menus/end_of_season.h"
#include "menus/on_clicker.h"
#include "menus/season_line.h"
#include "menus/season_table.h"

namespace tl {

void RegisterHubComponents(ComponentRegistry& r) {
  r.Register<OnClicker>("OnClicker")
      .Field("TeamDisplayer", &OnClicker::TeamDisplayer)
      .Action("Newz", &OnClicker::Newz)
      .Action("Brokel", &OnClicker::Brokel)
      .Action("Statisticz", &OnClicker::Statisticz)
      .Action("LeaguePan", &OnClicker::LeaguePan)
      .Action("Trophie", &OnClicker::Trophie)
      .Action("Retire", &OnClicker::Retire)
      .Action("ClosePanel", &OnClicker::ClosePanel)
      .Action("eosNext", &OnClicker::eosNext);
  // No fields are bound, because this component finds the career record itself and fills its
  // summary when the panel shows.
  r.Register<EndOfSeason>("EndOfSeason");
  r.Register<SeasonTable>("SeasonTable")
      .Field("ages", &SeasonTable::ages)
      .Field("clubs", &SeasonTable::clubs)
      .Field("overalls", &SeasonTable::overalls)
      .Field("empty", &SeasonTable::empty)
      .Field("maxRows", &SeasonTable::maxRows)
      .Field("clubWidth", &SeasonTable::clubWidth)
      .Field("top", &SeasonTable::top);
  r.Register<SeasonLine>("SeasonLine");
  r.Register<CanvasSprite>("CanvasSprite");
}

}  // namespace tl
