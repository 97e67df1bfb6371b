#include "app/game_components.h"

#include "career/club_data.h"
#include "career/game_data_fields.h"
#include "career/load_the_player.h"
#include "career/player.h"
#include "career/save_player.h"
#include "career/sl_manager.h"
#include "engine/engine.h"
#include "engine/ui/text_label.h"
#include "match/match_components.h"
#include "transfers/offer.h"

namespace tl {

namespace {

// The configured clubs and national sides: one shared copy per engine, read once
// and never changed while the game runs. The career record takes them on creation.
bool LoadConfiguredData(Engine& engine, std::string* error) {
  std::string why;
  GameData data = LoadGameData(engine.gameDataDir, &why);
  if (data.clubs.empty() || data.nationalTeams.empty()) {
    if (error) *error = why.empty() ? "no clubs or national sides in " + engine.gameDataDir.string() : why;
    return false;
  }
  engine.services.Emplace<GameData>(std::move(data));
  return true;
}

void RegisterCareer(ComponentRegistry& r) {
  r.Register<Player>("Player");
  r.Register<SLManager>("SLManager")
      .Action("SavePlayer", &SLManager::SavePlayer)
      .Action("LoadPlayer", &SLManager::LoadPlayer);
  r.Register<LoadThePlayer>("LoadThePlayer");
  r.Register<SavePlayer>("SavePlayer");
}

// The screen scripts the career record binds whose own rooms register nothing yet.
void RegisterBoundScripts(ComponentRegistry& r) {
  r.Register<Offer>("Offer").Field("oTeam", &Offer::oTeam).Field("oText", &Offer::oText);
}

}  // namespace

bool RegisterGame(Engine& engine, std::string* error) {
  if (!LoadConfiguredData(engine, error)) return false;
  RegisterCareer(engine.registry);
  RegisterBoundScripts(engine.registry);
  RegisterMatchComponents(engine.registry);
  return true;
}

}  // namespace tl
