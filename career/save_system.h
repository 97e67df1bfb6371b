#pragma once
// SaveSystem: saves the career record to "player.mrd" in the player's data
// folder and reads it back. Each save writes the file whole and atomically,
// keeping the previous good save as "player.mrd.bak"; each load reads the file
// afresh, falls back to the backup when the file is unreadable or missing, and
// otherwise writes a default save file and returns nothing.
#include <optional>

#include "career/player_data.h"

namespace tl {

class Engine;
class Player;

/// The save record built from the career record's fields (the record's own constructor).
PlayerData PlayerDataFrom(const Player& player);
/// Copies every saved member but `pTeam` back into the career record (the reload).
void RestoreSavedFields(Player& player, const PlayerData& record);

class SaveSystem {
 public:
  /// Builds a PlayerData from `player` and writes the save file of its engine's data
  /// folder. A failed write is logged and leaves the previous file and its backup in
  /// place; the engine's SaveStatus says why until a save succeeds, and until then its
  /// loads read the record that could not be written. A FileSteps among the engine's
  /// services (tests) is consulted at every step of the write.
  static void SavePlayer(const Player& player);

  /// Reads the save file of `engine`'s data folder (or the record of a save that failed,
  /// while saves fail), every number clamped into the
  /// values a career reaches (each value changed is logged; the file stays as it is).
  /// Nothing when neither the file nor its backup holds a record: then "No save files
  /// found" is logged, the setting "Tutorial" becomes 0 and a default save file is written.
  static std::optional<PlayerData> LoadPlayer(Engine& engine);

  /// Where the data folder is written through to a store behind the file system (the
  /// browser's storage in the page): takes the store's last outcome and notes it as a
  /// save's, so that a store that is full or refused shows as a save that failed (and the
  /// game plays on), and the next write it keeps clears that. Nothing without a store.
  static void NoteWriteThrough(Engine& engine);

  /// LoadPlayer, with the default record (pTeam 0, pAge 17, texts absent) for nothing.
  static PlayerData LoadPlayerOrDefault(Engine& engine);
};

}  // namespace tl
