#include "career/save_system.h"

#include <chrono>

#include "career/player.h"
#include "career/save_file.h"
#include "career/save_times.h"
#include "career/settings_keys.h"
#include "engine/core/engine.h"

namespace tl {
namespace {

// Saves `record`, logging a failure (after `failure`) and a save that had to go to the backup.
void Save(Engine& engine, const PlayerData& record, const char* failure) {
  std::string error, note;
  if (!SaveRecordToFile(engine.playerDataDir, record, /*sync=*/true, &error, &note))
    engine.log.Error(std::string(failure) + ": " + error);
  else if (!note.empty())
    engine.log.Error(note);
}

}  // namespace

void SaveSystem::SavePlayer(const Player& player) {
  Engine& engine = player.GetEngine();
  SaveTimes* times = engine.services.Find<SaveTimes>();
  const auto start = times ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
  Save(engine, PlayerDataFrom(player), "career not saved");
  if (times) {
    ++times->saves;
    times->seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
}

std::optional<PlayerData> SaveSystem::LoadPlayer(Engine& engine) {
  LoadResult result = LoadRecordFromFile(engine.playerDataDir);
  for (const std::string& line : result.errors) engine.log.Error(line);
  if (result.record) {
    const std::filesystem::path backup = SaveBackupPath(engine.playerDataDir);
    if (result.outcome == LoadResult::Outcome::RestoredFromBackup)
      engine.log.Info("career restored from " + backup.string());
    if (result.outcome == LoadResult::Outcome::ReadFromBackup)
      engine.log.Info("career read from " + backup.string());
    // A file may hold any value; the career only ever sees values it could have reached.
    const std::filesystem::path read = result.outcome == LoadResult::Outcome::ReadFromBackup
                                           ? backup
                                           : SaveFilePath(engine.playerDataDir);
    for (const std::string& line : ClampToReach(*result.record))
      engine.log.Error("save file " + read.string() + " holds " + line);
    return std::move(result.record);
  }

  engine.log.Error("No save files found");
  engine.settings.Set(settings_keys::kTutorial, 0);
  // The default file holds a record with construction defaults only. This record is
  // part of no scene: it claims no live instance and subscribes to nothing.
  const Player fresh;
  Save(engine, PlayerDataFrom(fresh), "default save not written");
  return std::nullopt;
}

PlayerData SaveSystem::LoadPlayerOrDefault(Engine& engine) {
  if (auto record = LoadPlayer(engine)) return std::move(*record);
  return PlayerData{};
}

}  // namespace tl
