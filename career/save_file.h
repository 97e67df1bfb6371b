#pragma once
// The save file in the player's data folder: "<folder>/player.mrd", with
// "player.mrd.bak" (the previous good save) and "player.mrd.bad" (an unreadable
// save set aside). Saving never leaves a torn file; loading never hands out a
// record from a file it could not read, and falls back to the backup. An
// unreadable save is never overwritten unless it has been set aside first.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "career/player_data.h"

namespace tl {

struct WriteOptions;

/// "<folder>/player.mrd".
std::filesystem::path SaveFilePath(const std::filesystem::path& folder);
/// "<folder>/player.mrd.bak": a copy of the save that was replaced last.
std::filesystem::path SaveBackupPath(const std::filesystem::path& folder);
/// "<folder>/player.mrd.bad": the first save that could not be read; later ones are kept
/// beside it as player.mrd.bad.2 … player.mrd.bad.<kKeptRejects>.
std::filesystem::path SaveRejectPath(const std::filesystem::path& folder);

/// The largest save file read: a career's own save is a few kilobytes, and one of a
/// hundred seasons with every text at its longest stays far below this.
inline constexpr std::uintmax_t kLargestSave = 1u << 20;
/// How many unreadable saves are kept aside; with all names taken the last is replaced.
inline constexpr int kKeptRejects = 5;

/// Every name an unreadable save of `folder` may be kept under, first to last.
std::vector<std::filesystem::path> SaveRejectPaths(const std::filesystem::path& folder);

/// Where the save of `folder` is written: player.mrd itself, or, when player.mrd is a
/// symbolic link, the file it leads to (the career is saved through the link, never by
/// replacing the link with a file of its own, which would leave the link's file behind
/// with the old career). `link` (optional) is set when it is a link.
std::filesystem::path SaveWriteTarget(const std::filesystem::path& folder, bool* link = nullptr);

/// Writes `record` as the save file, atomically. When the file being replaced
/// reads back as a record it becomes player.mrd.bak (a hard link: a second
/// name, no bytes copied; a copy where the file system has no links) once the new
/// bytes are written, just before they replace it; if that fails the save is not
/// replaced. A file there that does not read back is first
/// set aside as player.mrd.bad; when it cannot be, it is left as it is and the
/// record goes to player.mrd.bak instead (where the next load finds it), and `note`
/// (optional) says so. `options.sync` = fsync the new file and the folder (one each).
/// Returns false and fills `error` on failure, leaving the previous files in place (errno
/// then holds the failed call's error number: ENOSPC for a full disk).
bool SaveRecordToFile(const std::filesystem::path& folder, const PlayerData& record,
                      const WriteOptions& options, std::string* error, std::string* note = nullptr);
/// The same, removing the leftovers of crashed writers.
bool SaveRecordToFile(const std::filesystem::path& folder, const PlayerData& record, bool sync,
                      std::string* error, std::string* note = nullptr);

/// What a load found.
struct LoadResult {
  enum class Outcome {
    Loaded,              // player.mrd read
    RestoredFromBackup,  // player.mrd missing or unreadable; the backup was put in its place
    ReadFromBackup,      // player.mrd unreadable and not movable: left as it is, backup read
    Missing,             // no save and no good backup
    Unreadable,          // player.mrd unreadable and no good backup
    NoAccess,            // player.mrd (or the backup it needs) cannot be opened: a permission
                         // or the disk, not a damaged file; nothing was moved or written
  };
  /// The record; present exactly for Loaded, RestoredFromBackup and ReadFromBackup.
  std::optional<PlayerData> record;
  Outcome outcome = Outcome::Missing;
  /// Where an unreadable player.mrd was put aside (empty when nothing was).
  std::filesystem::path setAsideAs;
  /// Problems met on the way, one line each, for the caller to log as errors.
  std::vector<std::string> errors;
  /// What the player should know besides (the save is a link), for the log.
  std::vector<std::string> notes;
};

/// Reads the save in `folder`. A save that cannot be opened (its permission, a disk fault)
/// is no damaged save: it is left as it is, nothing is written, and NoAccess says so. A
/// save read and found malformed (or too large, or not a file) is renamed to player.mrd.bad;
/// then (as for a missing save) a good player.mrd.bak is copied into place and
/// its record returned. An unreadable save that cannot be renamed is left as it
/// is: the backup's record is returned without being copied over it. `sync`
/// applies to the restored copy. The record is the file's, values unchecked.
LoadResult LoadRecordFromFile(const std::filesystem::path& folder, bool sync = true);

/// `touchline --dump-save FILE`: prints the record's 61 lines to `out` and
/// returns 0, or prints one line saying why to `err` and returns 1.
int DumpSaveFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace tl
