#pragma once
// A data folder kept in a store behind the file system (the browser's storage under the
// page's file system) holds a file only once the store has it. The platform of such a store
// installs itself here: every finished write of a file asks for the folder to be written
// through, and the outcome of the last write-through is there to be taken by whoever tells
// the player how saving goes. On the desktop nothing is installed and both do nothing.
#include <optional>
#include <string>

namespace tl {

struct WriteThroughOutcome {
  bool stored = true;   ///< the store has every file written before the request
  int errorNumber = 0;  ///< when not: ENOSPC (the store is full) or EACCES (it was refused)
  std::string detail;   ///< the store's own words, for the log
};

class WriteThrough {
 public:
  virtual ~WriteThrough() = default;
  /// A file of the folder was written, replaced or removed.
  virtual void Request() = 0;
  /// The outcome of a write-through finished since the last call, if any.
  virtual std::optional<WriteThroughOutcome> TakeOutcome() = 0;
};

/// Installs `store` (null: none) for the whole process.
void InstallWriteThrough(WriteThrough* store);
/// The installed store, or null.
WriteThrough* InstalledWriteThrough();
/// Asks the installed store, if any, to write the folder through.
void RequestWriteThrough();

}  // namespace tl
