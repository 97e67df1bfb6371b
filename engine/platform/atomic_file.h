#pragma once
// Whole-file writes that never leave a torn file behind: the bytes go to a
// temporary file of this process beside the target ("<file>.tmp.<process id>"),
// are flushed (and, when asked, fsynced), and the temporary is renamed over the
// target. A crash at any moment leaves the old or the new file, and two
// processes writing one file never share a temporary, so neither can tear the
// other's write. Temporaries left by processes that are gone are removed.
//
// A file can also be kept under a second name without copying its bytes
// (LinkAtomically): a hard link through a temporary name, renamed over the target.
//
// Every step that changes the disk asks a FileSteps first, when one is given, so that a
// test can make any step fail, or stop the whole sequence there as a crash would.
#include <cerrno>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

/// The steps that change the disk, in the order a write takes them.
enum class FileStep {
  kRename,      ///< an existing file moved to another name (set aside)
  kLink,        ///< a second name for an existing file, under a temporary name
  kCreate,      ///< the temporary file
  kWrite,       ///< its bytes
  kSync,        ///< fsync of the temporary
  kClose,
  kReplace,     ///< the rename of the temporary over the target
  kSyncFolder,  ///< fsync of the folder (the rename made lasting)
};
/// The name of a step, for messages.
const char* ToString(FileStep step);

/// For tests: consulted before every step that changes the disk.
struct FileSteps {
  enum class Outcome {
    kGo,     ///< the step runs
    kFail,   ///< the step fails as a system call can (with `failWith`); the write cleans up
    kCrash,  ///< the process stops there: nothing after it runs, nothing is cleaned up
    kUnsupported,  ///< the file system has no such operation (EPERM, as vfat answers a link)
  };
  std::function<Outcome(FileStep)> before;
  int failWith = EIO;  ///< the error number of a failed step (ENOSPC: a full disk, EROFS …)
};

/// How a write goes.
struct WriteOptions {
  bool sync = false;             ///< fsync the file and its folder
  bool removeLeftovers = true;   ///< remove the temporaries crashed writers left beside it
  const FileSteps* steps = nullptr;
  /// Runs once the new bytes are in the temporary (written, synced, closed) and before it
  /// replaces the target; false (with the error filled) abandons the write. A save keeps its
  /// backup here, so a disk too full for the new file leaves the old files as they were.
  std::function<bool(std::string* error)> beforeReplace;
};

/// Writes `bytes` to `path` atomically. Returns false and fills `error` on failure;
/// the previous file is then left untouched, and errno holds the failed call's error number.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const WriteOptions& options, std::string* error);
/// The same; `sync` = fsync the file and its folder.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, bool sync,
                         std::string* error);

/// Gives the file at `from` the second name `to` (replacing what `to` was) by a hard link,
/// atomically: `to` is at every moment either its old file or `from`'s. No bytes are copied
/// and nothing is synced: the name lasts once the folder is synced (a later write's
/// kSyncFolder in the same folder does it). `fromHasOtherNames`: `from` has more than one
/// name already, so it may be `to` itself. False with `error` (and errno) on failure, `to` untouched;
/// `unsupported` (optional) is set when the file system has no hard links (copy instead).
bool LinkAtomically(const std::filesystem::path& from, const std::filesystem::path& to,
                    bool fromHasOtherNames, std::string* error, bool* unsupported = nullptr,
                    const FileSteps* steps = nullptr);

/// Renames `from` to `to` (replacing it); false with `error` on failure.
bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string* error, const FileSteps* steps = nullptr);

/// The temporary file this process writes `path` through: "<path>.tmp.<process id>".
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

/// The largest file of the game's own data (fonts, scenes, string tables) it reads whole.
inline constexpr std::uintmax_t kLargestDataFile = 64u << 20;

/// What a read of a whole file came to.
struct FileRead {
  enum class Fault {
    kNone,       ///< read: `bytes` holds the file
    kMissing,    ///< nothing at the path (a dangling link too)
    kNoAccess,   ///< there, but this user may not open it (a permission, not the file's fault)
    kNotAFile,   ///< a folder, a pipe, a device: never opened in a way that could wait
    kTooLarge,   ///< larger than the bound: refused before a byte is read
    kFailed,     ///< the system failed the read
  };
  std::optional<std::string> bytes;
  Fault fault = Fault::kMissing;
  std::string error;   ///< why, naming the file; empty for kNone and kMissing
  unsigned links = 0;  ///< the file's number of hard links (names)
};

/// Reads the regular file at `path` whole, when it holds at most `largest` bytes. Nothing
/// is allocated before its size is known to be within the bound, and nothing at the path
/// can make the call wait (a pipe without a writer, a device).
FileRead ReadFileWithin(const std::filesystem::path& path, std::uintmax_t largest);

/// Reads a whole regular file of at most `largest` bytes; nothing when it does not exist
/// or cannot be read. `error` (optional) says why when something exists at `path` but
/// could not be read (a folder, a device, no permission, too large, a read error); it is
/// empty for a missing file. `links` (optional) receives the file's number of hard links.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::string* error = nullptr, unsigned* links = nullptr,
                                         std::uintmax_t largest = kLargestDataFile);

/// Where a write of `path` goes so as to keep it what it is: `path` itself, or, when it is a
/// symbolic link (or a chain of them), the file the link leads to, which need not exist yet
/// (`link` set). Empty for links that go round in a circle. A write through the link keeps
/// the link; a rename over the link itself would put a file of its own in its place and
/// leave the linked file as it was.
std::filesystem::path WriteTargetOf(const std::filesystem::path& path, bool* link = nullptr);

/// Renames `from` to the first free name of `to`, `to`.2 … `to`.`keep` (never replacing a
/// file kept there before); with all of them taken, `to`.`keep` is replaced. The name used
/// in `used`; false with `error` on failure.
bool RenameToFreeName(const std::filesystem::path& from, const std::filesystem::path& to,
                      int keep, std::filesystem::path* used, std::string* error,
                      const FileSteps* steps = nullptr);

/// The files of `folder` whose names end in `extension` (".json"), sorted by name; none
/// when the folder does not exist.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder,
                                           std::string_view extension);

}  // namespace tl
