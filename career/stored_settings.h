#pragma once
// The stored settings as the career takes them at start. A value outside its key's range
// (settings_keys::kRanges) is that key's fallback, said once. Whether a career is under way
// ("Tutorial") is the settings' to tell, but when they cannot (the file was missing,
// damaged and set aside, unreadable, or holds no such value or one outside it) the save
// tells: a readable save with a career in it keeps "Continue" on the main menu, so that
// "New career" (which overwrites the save) is never the only way on.
#include <filesystem>

#include "career/player_data.h"

namespace tl {

class Engine;

/// True when `record` holds a career: a name, or a match played.
bool HoldsCareer(const PlayerData& record);

/// True when the save of `folder` (player.mrd, else its backup) reads back and holds a
/// career. Reads only: nothing in the folder changes.
bool SavedCareerUnderWay(const std::filesystem::path& folder);

/// Brings the settings of `engine` into their ranges and settles "Tutorial" as above.
void SettleStoredSettings(Engine& engine);

}  // namespace tl
