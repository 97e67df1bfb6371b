#include "app/game_components.h"

#include "art/art_components.h"
#include "awards/awards_components.h"
#include "career/career_components.h"
#include "career/club_data.h"
#include "career/club_sprites.h"
#include "career/settings_keys.h"
#include "career/stored_settings.h"
#include "competitions/competitions_components.h"
#include "competitions/cup_components.h"
#include "engine/core/engine.h"
#include "match/match_components.h"
#include "menus/menus_components.h"
#include "menus/save_notice.h"
#include "menus/sight_options.h"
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

}  // namespace

bool RegisterGame(Engine& engine, std::string* error) {
  if (!LoadConfiguredData(engine, error)) return false;
  // The stored settings in their ranges, and whether a career is under way, before the
  // first screen reads them.
  SettleStoredSettings(engine);
  RegisterArtComponents(engine.registry);
  RegisterCareerComponents(engine.registry);
  RegisterMatchComponents(engine.registry);
  RegisterTransferComponents(engine.registry);
  RegisterCompetitionsComponents(engine.registry);
  RegisterCupComponents(engine.registry);
  RegisterAwardsComponents(engine.registry);
  RegisterMenusComponents(engine.registry);
  // Every screen tells the player when the career cannot be saved.
  SaveNotice::Install(engine);
  // A game left muted starts muted, whichever scene it starts in; the options panel
  // takes its flag from the same setting.
  engine.audio.PauseAll(engine.settings.Get(settings_keys::kVolume) == 1);
  // Larger text, when chosen, from the first screen on.
  SightOptions::ApplyTextScale(engine);
  return true;
}

}  // namespace tl
