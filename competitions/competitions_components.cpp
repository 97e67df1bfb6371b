/*
 * Ties the component name "RankTable" and its six field names, as scene data spells them, to the
 * members of the C++ type, so renaming a string here breaks the scenes using it.
 */
#include "competitions/competitions_components.h"

#include "competitions/rank_table.h"
#include "engine/core/component_registry.h"
#include "engine/ui/text_label.h"

namespace tl {

void RegisterCompetitionsComponents(ComponentRegistry& r) {
  r.Register<RankTable>("RankTable")
      .Field("lTable", &RankTable::lTable)
      .Field("nTable", &RankTable::nTable)
      .Field("pTable", &RankTable::pTable)
      .Field("tableBackColor", &RankTable::tableBackColor)
      .Field("ownRowBand", &RankTable::ownRowBand)
      .Field("leagueLabel", &RankTable::leagueLabel);
}

}  // namespace tl
