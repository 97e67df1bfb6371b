/*
 * Describes the two cup screens to the component registry: which members a scene can fill by name,
 * which methods can be invoked by name, and one check per type. A check reads the filled component
 * and returns the first problem as text, or empty text when the lists are usable. It also writes
 * to `field` the name of the list concerned, so the message needs no list name of its own.
 */
#include "competitions/cup_components.h"

#include <algorithm>
#include <string>

#include "career/game_data_fields.h"
#include "competitions/europa_l.h"
#include "competitions/world_crown.h"
#include "engine/core/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

// The lists the European cup draws from hold at least one club each.
std::string CheckDrawLists(const EuropaL& cup, std::string& field) {
  // Held by pointer, so no list is copied. LigueUne and Turkiye are bound below but not checked,
  // so they may be empty.
  const std::pair<const char*, const std::vector<const Team*>*> lists[] = {
      {"Premiere", &cup.Premiere}, {"ElLigo", &cup.ElLigo},
      {"SerieUn", &cup.SerieUn},   {"LigaEins", &cup.LigaEins}};
  for (const auto& [name, clubs] : lists) {
    // Set before the tests, so an early return already names the failing list.
    field = name;
    if (clubs->empty()) return "the cup draws from this list: it needs at least one club";
    if (std::count(clubs->begin(), clubs->end(), nullptr) > 0) return "a club may not be null";
  }
  return "";
}

// The world cup draws three sides besides the footballer's own, none twice.
std::string CheckNationalTeams(const WorldCrown& cup, std::string& field) {
  field = "NationalTeams";
  const auto& sides = cup.NationalTeams;
  // Three drawn sides plus the footballer's own make four.
  if (sides.size() < 4) return "the draw needs at least four national sides";
  for (std::size_t i = 0; i < sides.size(); ++i) {
    if (!sides[i]) return "a national side may not be null";
    // Compares pointers, not names, and searches only later entries: in A, B, C, B the B at 1 is
    // found again at 3. The null test comes first, so two nulls are reported as null, not as a
    // repeat.
    if (std::find(sides.begin() + long(i) + 1, sides.end(), sides[i]) != sides.end())
      return "a national side is listed twice";
  }
  return "";
}

}  // namespace

void RegisterCupComponents(ComponentRegistry& r) {
  r.Register<EuropaL>("EuropaL")
      .Field("TeamDisplayer", &EuropaL::TeamDisplayer)
      .Field("ChampionsSprite", &EuropaL::ChampionsSprite)
      .Field("EuroSprite", &EuropaL::EuroSprite)
      .Field("Premiere", &EuropaL::Premiere)
      .Field("ElLigo", &EuropaL::ElLigo)
      .Field("LigueUne", &EuropaL::LigueUne)
      .Field("SerieUn", &EuropaL::SerieUn)
      .Field("LigaEins", &EuropaL::LigaEins)
      .Field("Turkiye", &EuropaL::Turkiye)
      .Check(CheckDrawLists)
      .Action("EuroOpen", &EuropaL::EuroOpen)
      .Action("Back", &EuropaL::Back);
  r.Register<WorldCrown>("WorldCrown")
      .Field("worldCrownClicker", &WorldCrown::worldCrownClicker)
      .Field("worldCPanel", &WorldCrown::worldCPanel)
      .Field("europaClicker", &WorldCrown::europaClicker)
      .Field("europaPanel", &WorldCrown::europaPanel)
      .Field("wcBack", &WorldCrown::wcBack)
      .Field("wcl1", &WorldCrown::wcl1)
      .Field("wcl2", &WorldCrown::wcl2)
      .Field("wcl3", &WorldCrown::wcl3)
      .Field("wcl4", &WorldCrown::wcl4)
      .Field("wcf1", &WorldCrown::wcf1)
      .Field("wcf2", &WorldCrown::wcf2)
      .Field("wcc1", &WorldCrown::wcc1)
      .Field("WCBackColor", &WorldCrown::WCBackColor)
      .Field("LastFourColor", &WorldCrown::LastFourColor)
      .Field("FinalColor", &WorldCrown::FinalColor)
      .Field("ChampionColor", &WorldCrown::ChampionColor)
      .Field("NationalCupEmblem", &WorldCrown::NationalCupEmblem)
      .Field("NationalTeams", &WorldCrown::NationalTeams)
      .Field("namePlates", &WorldCrown::namePlates)
      .Check(CheckNationalTeams)
      .Action("WCOpen", &WorldCrown::WCOpen)
      .Action("Back", &WorldCrown::Back);
}

}  // namespace tl
