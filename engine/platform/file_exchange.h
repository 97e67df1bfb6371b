#pragma once
// Where the platform lets the player move a file between the game and the device's own
// files (in the page: a download, and a file picked from the device), it installs a
// FileExchange here; where none is installed (the desktop, whose data folder is a folder
// the player can reach) the screens offer no such move.
#include <optional>
#include <string>

namespace tl {

class FileExchange {
 public:
  virtual ~FileExchange() = default;
  /// Hands `bytes` to the device as a file named `name` (a download); false when it cannot.
  virtual bool Offer(const std::string& name, const std::string& bytes) = 0;
  /// Asks the player to pick a file; its bytes come later, from TakeChosen.
  virtual void Choose() = 0;
  /// The bytes of a file picked since the last call, if any.
  virtual std::optional<std::string> TakeChosen() = 0;
};

/// Installs `exchange` (null: none) for the whole process.
void InstallFileExchange(FileExchange* exchange);
/// The installed exchange, or null.
FileExchange* InstalledFileExchange();

}  // namespace tl
