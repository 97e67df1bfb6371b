#include "career/save_system.h"

#include "career/player.h"
#include "career/save_file.h"
#include "career/settings_keys.h"
#include "engine/core/engine.h"

namespace tl {

void SaveSystem::SavePlayer(const Player& player) {
  Engine& engine = player.GetEngine();
  std::string error;
  if (!SaveRecordToFile(engine.playerDataDir, PlayerDataFrom(player), /*sync=*/true, &error))
    engine.log.Error("career not saved: " + error);
}

std::optional<PlayerData> SaveSystem::LoadPlayer(Engine& engine) {
  LoadResult result = LoadRecordFromFile(engine.playerDataDir);
  for (const std::string& line : result.errors) engine.log.Error(line);
  if (result.record) {
    if (result.outcome == LoadResult::Outcome::RestoredFromBackup)
      engine.log.Info("career restored from " + SaveBackupPath(engine.playerDataDir).string());
    return std::move(result.record);
  }

  engine.log.Error("No save files found");
  engine.settings.Set(settings_keys::kTutorial, 0);
  // The default file holds a record with construction defaults only. This record is
  // part of no scene: it claims no live instance and subscribes to nothing.
  const Player fresh;
  std::string error;
  if (!SaveRecordToFile(engine.playerDataDir, PlayerDataFrom(fresh), /*sync=*/true, &error))
    engine.log.Error("default save not written: " + error);
  return std::nullopt;
}

PlayerData SaveSystem::LoadPlayerOrDefault(Engine& engine) {
  if (auto record = LoadPlayer(engine)) return std::move(*record);
  return PlayerData{};
}

}  // namespace tl
