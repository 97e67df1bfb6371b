#include "career/save_file.h"

#include <ostream>
#include <system_error>

#include "career/nrbf.h"
#include "engine/platform/atomic_file.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Renames an unreadable save to player.mrd.bad; false, saying why, when it cannot be.
bool SetAside(const fs::path& folder, std::string* why, const FileSteps* steps = nullptr) {
  std::string error;
  if (RenameFile(SaveFilePath(folder), SaveRejectPath(folder), &error, steps)) return true;
  const size_t reason = error.rfind(": ");  // the system's own words, after the names
  *why = "cannot set " + SaveFilePath(folder).string() + " aside as " +
         SaveRejectPath(folder).string() + ": " +
         error.substr(reason == std::string::npos ? 0 : reason + 2);
  return false;
}

// True when `path` holds something that is not a readable save record.
bool HoldsUnreadable(const fs::path& path) {
  std::string why;
  auto bytes = ReadWholeFile(path, &why);
  if (!bytes) return !why.empty();
  return !DecodePlayerData(*bytes, nullptr);
}

}  // namespace

fs::path SaveFilePath(const fs::path& folder) { return folder / "player.mrd"; }

fs::path SaveBackupPath(const fs::path& folder) { return folder / "player.mrd.bak"; }

fs::path SaveRejectPath(const fs::path& folder) { return folder / "player.mrd.bad"; }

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

  std::string readError;
  unsigned links = 1;
  const std::optional<std::string> current = ReadWholeFile(live, &readError, &links);
  fs::path target = live;
  WriteOptions write = options;
  if (current && DecodePlayerData(*current, nullptr)) {
    // Keep the save being replaced, but only one that reads back: a bad file must
    // never overwrite a good backup. The backup is a second name for the very same file:
    // no bytes are copied and nothing is synced, since the file was synced when it was
    // written, and the folder sync of the new save below makes the new name last before
    // (or with) the rename that replaces the save. It is made once the new save's bytes are
    // safely in their temporary, so a disk too full (or a folder gone read-only) for them
    // leaves the save and its backup as they were. At every moment player.mrd is the old
    // or the new save, and player.mrd.bak the old backup or the old save.
    write.beforeReplace = [&](std::string* why) {
      bool noLinks = false;
      if (LinkAtomically(live, SaveBackupPath(folder), links > 1, why, &noLinks, steps)) return true;
      if (noLinks && WriteFileAtomically(SaveBackupPath(folder), *current, options, why)) return true;
      const int code = errno;
      *why = "save not written, the backup of " + live.string() + " failed: " + *why;
      errno = code;
      return false;
    };
  } else if (current || !readError.empty()) {
    // A file that does not read back is never written over: it is set aside first,
    // or, when it cannot be moved, left alone while the career goes to the backup,
    // which the next load reads as long as the file stays unreadable.
    std::string why;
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

  const std::optional<std::string> bytes = ReadWholeFile(live, &why);
  const bool present = bytes.has_value() || !why.empty();
  if (bytes) {
    if (auto record = DecodePlayerData(*bytes, &why)) {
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
    if (!SetAside(folder, &moveError)) {
      result.errors.push_back(moveError + "; it is left as it is and not written over");
      leftInPlace = true;
    } else {
      result.setAsideAs = SaveRejectPath(folder);
    }
  }

  const fs::path backup = SaveBackupPath(folder);
  const std::optional<std::string> backupBytes = ReadWholeFile(backup, &why);
  if (!backupBytes && !why.empty()) result.errors.push_back(why);
  if (backupBytes) {
    if (auto record = DecodePlayerData(*backupBytes, &why)) {
      result.record = std::move(record);
      if (leftInPlace) {
        result.outcome = LoadResult::Outcome::ReadFromBackup;
        return result;
      }
      std::string writeError;
      if (!WriteFileAtomically(live, *backupBytes, sync, &writeError))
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
  auto bytes = ReadWholeFile(file, &why);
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
