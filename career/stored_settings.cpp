/*
 * Brings stored settings back into their allowed ranges, then settles the Tutorial setting from
 * the save when the store can't tell it. The range pass comes first because it can find Tutorial
 * itself unusable.
 */
#include "career/stored_settings.h"

#include "career/nrbf.h"
#include "career/save_file.h"
#include "career/settings_keys.h"
#include "engine/core/engine.h"
#include "engine/platform/atomic_file.h"

namespace tl {

static_assert(settings_keys::kAgeCeiling == kCountCeiling,
              "a counted final's age reaches as far as the save's counters");

// Any one sign is enough, so a nameless record with a match played still counts.
bool HoldsCareer(const PlayerData& record) {
  return (record.pName && !record.pName->empty()) || record.pMatchCount > 0 ||
         record.pAge > 17 || record.pSeasonCheck > 0;
}

bool SavedCareerUnderWay(const std::filesystem::path& folder) {
  // The first file that decodes decides; the backup is consulted only when the main save can't be
  // read or decoded.
  for (const std::filesystem::path& file : {SaveFilePath(folder), SaveBackupPath(folder)}) {
    FileRead read = ReadFileWithin(file, kLargestSave);
    if (!read.bytes) continue;
    if (std::optional<PlayerData> record = DecodePlayerData(*read.bytes, nullptr))
      return HoldsCareer(*record);
  }
  return false;
}

void SettleStoredSettings(Engine& engine) {
  using settings_keys::kTutorial;
  Settings& settings = engine.settings;
  // Tutorial counts as unknown when the settings weren't read or lack the key.
  bool tutorialUntold = settings.OpenFound() != Settings::Found::kRead || !settings.Has(kTutorial);
  for (const settings_keys::KeyRange& range : settings_keys::kRanges) {
    if (!settings.Has(range.key)) continue;
    const int value = settings.Get(range.key);
    if (value >= range.lowest && value <= range.highest) continue;
    const std::string said = "settings: \"" + std::string(range.key) + "\" " +
                             std::to_string(value) + " is outside " + std::to_string(range.lowest) +
                             " to " + std::to_string(range.highest);
    if (range.key == kTutorial) {
      tutorialUntold = true;
      engine.log.Error(said + "; taken from the save");
      // A stored 5, say, becomes 0 here and then 1 below if the save holds a career.
      settings.Set(kTutorial, range.fallback);
      continue;
    }
    engine.log.Error(said + ", taken as " + std::to_string(range.fallback));
    settings.Set(range.key, range.fallback);
  }
  // A valid stored Tutorial is never overridden by the save.
  if (!tutorialUntold || engine.playerDataDir.empty()) return;
  if (SavedCareerUnderWay(engine.playerDataDir)) {
    if (settings.Get(kTutorial) != 1)
      engine.log.Info("settings: \"Tutorial\" taken as 1: the save holds a career under way");
    settings.Set(kTutorial, 1);
  }
}

}  // namespace tl
