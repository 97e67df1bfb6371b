#pragma once
// FolderLock: one game at a time on a player's data folder. Two games writing one folder
// would overwrite each other's career, so the game holds an advisory lock (flock) on
// "touchline.lock" in the folder for as long as it runs. The system releases it when the
// process ends in any way (a crash, a kill), so a folder is never left locked by a game that
// is gone. The file holds the holder's process id, for the message of the one refused.
// Tools that only read (--dump-save) take no lock.
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace tl {

class FolderLock {
 public:
  enum class Outcome {
    kHeld,   ///< the folder is ours until this lock goes
    kBusy,   ///< another live process holds it
    kError,  ///< the lock file cannot be made or locked (the folder's file system, permissions,
             ///< a folder, link or pipe under its name): the game must not start on the folder
  };

  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  /// The lock file of `folder`: "<folder>/touchline.lock".
  static std::filesystem::path PathFor(const std::filesystem::path& folder);

  /// Tries to take the lock of `folder` without waiting. kBusy fills `holder` (0 when the
  /// holder's id cannot be read); kError fills `error`.
  Outcome Acquire(const std::filesystem::path& folder, pid_t* holder, std::string* error);
  /// Gives the lock back (also done when the lock goes, or the process ends).
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace tl
