#pragma once
// SaveStatus: how the career's saves are going, for the screens to tell the player. The
// save system keeps it among its engine's services; a save that fails (a full disk, a
// data folder that became read-only) sets the problem, the next one that succeeds clears
// it. While saves fail the game goes on with the career it holds and tries again at every
// save point (hub entry, the end of a match, pause and quit).
#include <cerrno>
#include <cstdint>
#include <string>

namespace tl {

struct SaveStatus {
  enum class Problem {
    kNone,      ///< the last save was written
    kDiskFull,  ///< no room left on the disk (or over the user's quota)
    kReadOnly,  ///< the data folder cannot be written (read-only, no permission)
    kOther,     ///< any other failure of the disk or the file system
  };

  /// The problem a failed save's error number (errno) stands for.
  static Problem ProblemFor(int errorNumber) {
    switch (errorNumber) {
      case ENOSPC:
      case EDQUOT: return Problem::kDiskFull;
      case EROFS:
      case EACCES:
      case EPERM: return Problem::kReadOnly;
      default: return Problem::kOther;
    }
  }

  Problem problem = Problem::kNone;  ///< why the last save failed; kNone once one succeeds
  std::string detail;                ///< the last failure, as logged
  int failedSaves = 0;               ///< saves failed since the last one written
  std::uint64_t changes = 0;         ///< rises whenever `problem` changes
};

/// A career file a load found damaged or missing, for the main menu to tell the player once
/// (the log says it at once). The save system keeps it among its engine's services.
struct DamagedSave {
  enum class Kind {
    kNone,             ///< nothing to tell
    kRestored,         ///< the damaged file was set aside; the backup took its place
    kNotRestored,      ///< the damaged file was set aside; no good backup: no career
    kReadFromBackup,   ///< the damaged file could not be set aside; the backup was read
    kMissingRestored,  ///< the file was missing; the backup took its place
  };
  Kind kind = Kind::kNone;
  std::string keptAs;  ///< the name the damaged file is kept under ("player.mrd.bad")
  bool told = false;   ///< the main menu has said it
};

}  // namespace tl
