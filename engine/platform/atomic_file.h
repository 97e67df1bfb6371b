#pragma once
// Whole-file writes that never leave a torn file behind: the bytes go to a
// temporary file of this process beside the target ("<file>.tmp.<process id>"),
// are flushed (and, when asked, fsynced), and the temporary is renamed over the
// target. A crash at any moment leaves the old or the new file, and two
// processes writing one file never share a temporary, so neither can tear the
// other's write. Temporaries left by processes that are gone are removed.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

/// Writes `bytes` to `path` atomically. Returns false and fills `error` on failure;
/// the previous file is then left untouched. `sync` = fsync the file and its folder.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, bool sync,
                         std::string* error);

/// The temporary file this process writes `path` through: "<path>.tmp.<process id>".
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

/// Reads a whole regular file; nothing when it does not exist or cannot be read.
/// `error` (optional) says why when something exists at `path` but could not be read
/// (a folder, a device, no permission, a read error); it is empty for a missing file.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::string* error = nullptr);

/// The files of `folder` whose names end in `extension` (".json"), sorted by name; none
/// when the folder does not exist.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder,
                                           std::string_view extension);

}  // namespace tl
