#pragma once
// Where things live: the player's data folder (save file, settings, log) and
// the game's own data files.
#include <filesystem>
#include <optional>
#include <string>

namespace tl {

/// A data folder that is there but takes no file (a full disk, a read-only one), for the
/// window to say so: the folder and the error number (errno) of the refused write.
struct UnwritableFolder {
  std::filesystem::path folder;
  int errorNumber = 0;
};

/// The player's data folder: `fromCommandLine`, else $TOUCHLINE_DATA_DIR, else the
/// platform's per-user app folder. Created when missing; nothing and `error` when it
/// cannot be created or written (and then, when it is there but cannot be written,
/// `unwritable` says which folder and why).
std::optional<std::filesystem::path> ResolvePlayerDataFolder(
    const std::optional<std::string>& fromCommandLine, std::string* error,
    UnwritableFolder* unwritable = nullptr);

/// The same folder for a command that only reads there: nothing is created, probed or
/// written, so a folder that is missing or not writable is still named (its reader then says
/// what it finds). Nothing and `error` only when no folder can be named at all.
std::optional<std::filesystem::path> FindPlayerDataFolder(
    const std::optional<std::string>& fromCommandLine, std::string* error);

/// The per-user app folder, without creating it. On Linux and its kin by the XDG rules:
/// $XDG_DATA_HOME/Touchline/Touchline, else $HOME/.local/share/Touchline/Touchline, where
/// an empty or relative value counts as unset; nothing and `error` when neither is left
/// (the game then needs --data-dir or $TOUCHLINE_DATA_DIR).
std::optional<std::filesystem::path> PerUserDataFolder(std::string* error);

/// The game's data files: `fromCommandLine`, else data/ beside the executable (a build
/// folder links its source tree's data there), else the installed data seen from the
/// executable's folder (../share/touchline/data), else the install path the game was
/// configured with. The executable's folder is where the running program really is;
/// `executable` (argv[0]) only when the system cannot tell. Nothing when none has scenes.
std::optional<std::filesystem::path> ResolveGameDataFolder(
    const std::optional<std::string>& fromCommandLine, const std::filesystem::path& executable);

}  // namespace tl
