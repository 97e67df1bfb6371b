#include "app/game_components.h"

#include "art/art_components.h"
#include "awards/awards_components.h"
#include "career/club_data.h"
#include "career/club_sprites.h"
#include "career/game_data_fields.h"
#include "career/load_the_player.h"
#include "career/player.h"
#include "career/save_player.h"
#include "career/settings_keys.h"
#include "career/sl_manager.h"
#include "competitions/competitions_components.h"
#include "competitions/cup_components.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "match/match_components.h"
#include "menus/ads.h"
#include "menus/continue_set.h"
#include "menus/credits.h"
#include "menus/next_button.h"
#include "menus/scene_agent.h"
#include "transfers/transfer_components.h"

namespace tl {

namespace {

// The configured clubs and national sides: one shared copy per engine, read once
// and never changed while the game runs, with their kits and emblems. The career
// record takes them on creation.
bool LoadConfiguredData(Engine& engine, std::string* error) {
  std::string why;
  GameData data = LoadGameData(engine.gameDataDir, &why);
  if (data.clubs.empty() || data.nationalTeams.empty()) {
    if (error) *error = why.empty() ? "no clubs or national sides in " + engine.gameDataDir.string() : why;
    return false;
  }
  const GameData& shared = engine.services.Emplace<GameData>(std::move(data));
  AddClubSprites(engine.sprites, shared);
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

// The main menu, the new-game screen and the options.
void RegisterMenus(ComponentRegistry& r) {
  r.Register<SceneAgent>("SceneAgent").Action("SceneByName", &SceneAgent::SceneByName);
  r.Register<Ads>("Ads");
  r.Register<ContinueSet>("ContinueSet").Field("ccontinue", &ContinueSet::ccontinue);
  r.Register<NextButton>("NextButton")
      .Field("nameText", &NextButton::nameText)
      .Field("numberText", &NextButton::numberText)
      .Field("butt", &NextButton::butt);
  r.Register<Credits>("Credits")
      .Field("cred", &Credits::cred)
      .Field("op", &Credits::op)
      .Field("AudioOnOffCheck", &Credits::AudioOnOffCheck)
      .Field("IndOnOffCheck", &Credits::IndOnOffCheck)
      .Field("DiffOnOffCheck", &Credits::DiffOnOffCheck)
      .Field("audText", &Credits::audText)
      .Field("Indic", &Credits::Indic)
      .Field("diff", &Credits::diff)
      .Action("CredOpen", &Credits::CredOpen)
      .Action("OpOpen", &Credits::OpOpen)
      .Action("MBack", &Credits::MBack)
      .Action("Indicator", &Credits::Indicator)
      .Action("Mute", &Credits::Mute)
      .Action("Diff", &Credits::Diff);
}

}  // namespace

bool RegisterGame(Engine& engine, std::string* error) {
  if (!LoadConfiguredData(engine, error)) return false;
  RegisterArtComponents(engine.registry);
  RegisterCareer(engine.registry);
  RegisterMatchComponents(engine.registry);
  RegisterTransferComponents(engine.registry);
  RegisterCompetitionsComponents(engine.registry);
  RegisterCupComponents(engine.registry);
  RegisterAwardsComponents(engine.registry);
  RegisterMenus(engine.registry);
  // A game left muted starts muted, whichever scene it starts in; the options panel
  // takes its flag from the same setting.
  engine.audio.PauseAll(engine.settings.Get(settings_keys::kVolume) == 1);
  return true;
}

}  // namespace tl
