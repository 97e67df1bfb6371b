#include "career/save_file.h"

#include <cerrno>
#include <ostream>
#include <system_error>
#include <sys/stat.h>

#include "career/nrbf.h"
#include "engine/platform/atomic_file.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Renames an unreadable save to player.mrd.bad (or the next free player.mrd.bad.N: an
// earlier one kept there is never replaced); false, saying why, when it cannot be.
bool SetAside(const fs::path& folder, std::string* why, const FileSteps* steps = nullptr,
              fs::path* keptAs = nullptr) {
  std::string error;
  fs::path used;
  if (RenameToFreeName(SaveFilePath(folder), SaveRejectPath(folder), kKeptRejects, &used, &error,
                       steps)) {
    if (keptAs) *keptAs = used;
    return true;
  }
  const size_t reason = error.rfind(": ");  // the system's own words, after the names
  *why = "cannot set " + SaveFilePath(folder).string() + " aside as " +
         SaveRejectPath(folder).string() + ": " +
         error.substr(reason == std::string::npos ? 0 : reason + 2);
  return false;
}

// True when `path` holds something that is not a readable save record.
bool HoldsUnreadable(const fs::path& path) {
  std::string why;
  auto bytes = ReadWholeFile(path, &why, nullptr, kLargestSave);
  if (!bytes) return !why.empty();
  return !DecodePlayerData(*bytes, nullptr);
}

// A read that failed for a reason other than the file's content: a permission, or the
// disk. Such a file is never set aside nor written over.
bool NotTheFilesFault(FileRead::Fault fault) {
  return fault == FileRead::Fault::kNoAccess || fault == FileRead::Fault::kFailed;
}

std::string LeftAsItIs(const std::string& error) {
  return error + "; it is left as it is (no damaged save: give it back its read permission, "
                 "or mend the disk, and start again)";
}

}  // namespace

fs::path SaveFilePath(const fs::path& folder) { return folder / "player.mrd"; }

fs::path SaveBackupPath(const fs::path& folder) { return folder / "player.mrd.bak"; }

fs::path SaveRejectPath(const fs::path& folder) { return folder / "player.mrd.bad"; }

std::vector<fs::path> SaveRejectPaths(const fs::path& folder) {
  std::vector<fs::path> names;
  for (int n = 1; n <= kKeptRejects; ++n) {
    fs::path name = SaveRejectPath(folder);
    if (n > 1) {
      name += ".";
      name += std::to_string(n);
    }
    names.push_back(name);
  }
  return names;
}

fs::path SaveWriteTarget(const fs::path& folder, bool* link) {
  return WriteTargetOf(SaveFilePath(folder), link);
}

bool SaveRecordToFile(const fs::path& folder, const PlayerData& record, bool sync,
                      std::string* error, std::string* note) {
  WriteOptions options;
  options.sync = sync;
  return SaveRecordToFile(folder, record, options, error, note);
}

bool SaveRecordToFile(const fs::path& folder, const PlayerData& record,
                      const WriteOptions& options, std::string* error, std::string* note) {
  const FileSteps* steps = options.steps;
  std::string local;
  std::string* err = error ? error : &local;
  if (note) note->clear();
  const fs::path live = SaveFilePath(folder);
  const std::string bytes = EncodePlayerData(record);
  const fs::path linked = SaveWriteTarget(folder);
  if (linked.empty()) {
    *err = "save not written: " + live.string() + " is a link that leads round in a circle";
    errno = ELOOP;
    return false;
  }

  FileRead read = ReadFileWithin(live, kLargestSave);
  const std::optional<std::string>& current = read.bytes;
  const std::string& readError = read.error;
  const unsigned links = read.links;
  fs::path target = linked;
  WriteOptions write = options;
  if (NotTheFilesFault(read.fault)) {
    // A save this game may not read is not written over: it may hold a career the backup
    // does not, and the permission is the player's to give back.
    *err = "save not written: " + LeftAsItIs(readError);
    errno = EACCES;
    return false;
  }
  if (current && DecodePlayerData(*current, nullptr)) {
    // A backup's name taken by what is not a file (a folder, a pipe) would fail the backup
    // of every save, and so every save: it is set aside first, kept as it is.
    const fs::path backup = SaveBackupPath(folder);
    struct stat there {};
    if (::lstat(backup.c_str(), &there) == 0 && !S_ISREG(there.st_mode) && !S_ISLNK(there.st_mode)) {
      fs::path keptAs;
      std::string why;
      fs::path aside = backup;
      aside += ".bad";
      if (RenameToFreeName(backup, aside, kKeptRejects, &keptAs, &why, steps)) {
        if (note) *note = backup.string() + " is not a file: kept as " + keptAs.string();
      }
    }
    // Keep the save being replaced, but only one that reads back: a bad file must
    // never overwrite a good backup. The backup is a second name for the very same file:
    // no bytes are copied and nothing is synced, since the file was synced when it was
    // written, and the folder sync of the new save below makes the new name last before
    // (or with) the rename that replaces the save. It is made once the new save's bytes are
    // safely in their temporary, so a disk too full (or a folder gone read-only) for them
    // leaves the save and its backup as they were. At every moment player.mrd is the old
    // or the new save, and player.mrd.bak the old backup or the old save. Through a link,
    // the backup is of the file the link leads to (a copy when it is on another disk).
    write.beforeReplace = [&](std::string* why) {
      bool noLinks = false;
      if (LinkAtomically(linked, SaveBackupPath(folder), links > 1, why, &noLinks, steps)) return true;
      if (noLinks && WriteFileAtomically(SaveBackupPath(folder), *current, options, why)) return true;
      const int code = errno;
      *why = "save not written, the backup of " + live.string() + " failed: " + *why;
      errno = code;
      return false;
    };
  } else if (current || !readError.empty()) {
    // A file that does not read back is never written over: it is set aside first,
    // or, when it cannot be moved, left alone while the career goes to the backup,
    // which the next load reads as long as the file stays unreadable. (A link is set
    // aside as the link: the file it leads to stays as it is.)
    std::string why;
    target = live;
    if (!SetAside(folder, &why, steps)) {
      const int code = errno;
      target = SaveBackupPath(folder);
      if (HoldsUnreadable(target)) {
        *err = "save not written: " + why + ", and " + target.string() + " is unreadable too";
        errno = code;
        return false;
      }
      if (note) *note = why + "; it is left as it is and the career is saved as " + target.string();
    }
  }
  if (!WriteFileAtomically(target, bytes, write, err)) return false;
  err->clear();
  return true;
}

LoadResult LoadRecordFromFile(const fs::path& folder, bool sync) {
  LoadResult result;
  const fs::path live = SaveFilePath(folder);
  std::string why;
  bool throughLink = false;
  const fs::path linked = SaveWriteTarget(folder, &throughLink);
  if (throughLink && !linked.empty())
    result.notes.push_back(live.string() + " is a link to " + linked.string() +
                           ": the career is read and saved there, through the link");

  FileRead read = ReadFileWithin(live, kLargestSave);
  if (NotTheFilesFault(read.fault)) {
    result.errors.push_back("save file " + LeftAsItIs(read.error));
    result.outcome = LoadResult::Outcome::NoAccess;
    return result;
  }
  const bool present = read.fault != FileRead::Fault::kMissing;
  // The reason without the file's name, which the line below gives.
  const std::string named = "cannot read " + live.string() + ": ";
  why = read.error.rfind(named, 0) == 0 ? read.error.substr(named.size()) : read.error;
  if (read.bytes) {
    if (auto record = DecodePlayerData(*read.bytes, &why)) {
      result.record = std::move(record);
      result.outcome = LoadResult::Outcome::Loaded;
      return result;
    }
  }
  // An unreadable save that cannot be set aside must not be written over.
  bool leftInPlace = false;
  if (present) {
    result.errors.push_back("save file " + live.string() + " is unreadable: " + why);
    std::string moveError;
    fs::path keptAs;
    if (!SetAside(folder, &moveError, nullptr, &keptAs)) {
      result.errors.push_back(moveError + "; it is left as it is and not written over");
      leftInPlace = true;
    } else {
      result.setAsideAs = keptAs;
      result.notes.push_back("the unreadable save is kept as " + keptAs.string());
    }
  }

  const fs::path backup = SaveBackupPath(folder);
  FileRead backupRead = ReadFileWithin(backup, kLargestSave);
  if (NotTheFilesFault(backupRead.fault)) {
    // The backup may hold the career: without it no default save may take its place.
    result.errors.push_back("backup " + LeftAsItIs(backupRead.error));
    result.outcome = LoadResult::Outcome::NoAccess;
    return result;
  }
  if (!backupRead.bytes && !backupRead.error.empty()) result.errors.push_back(backupRead.error);
  if (const std::optional<std::string>& backupBytes = backupRead.bytes) {
    if (auto record = DecodePlayerData(*backupBytes, &why)) {
      result.record = std::move(record);
      if (leftInPlace) {
        result.outcome = LoadResult::Outcome::ReadFromBackup;
        return result;
      }
      std::string writeError;
      const fs::path restoreTo = present || linked.empty() ? live : linked;
      if (!WriteFileAtomically(restoreTo, *backupBytes, sync, &writeError))
        result.errors.push_back("cannot restore " + live.string() + " from its backup: " +
                                writeError);
      result.outcome = LoadResult::Outcome::RestoredFromBackup;
      return result;
    }
    result.errors.push_back("backup " + backup.string() + " is unreadable too: " + why);
  }
  result.outcome = present ? LoadResult::Outcome::Unreadable : LoadResult::Outcome::Missing;
  return result;
}

int DumpSaveFile(const fs::path& file, std::ostream& out, std::ostream& err) {
  std::string why;
  auto bytes = ReadWholeFile(file, &why, nullptr, kLargestSave);
  if (!bytes) {
    err << (why.empty() ? "no save file at " + file.string() : why) << '\n';
    return 1;
  }
  auto record = DecodePlayerData(*bytes, &why);
  if (!record) {
    err << file.string() << " is not a save record: " << why << '\n';
    return 1;
  }
  out << DumpPlayerData(*record);
  return out ? 0 : 1;
}

}  // namespace tl
