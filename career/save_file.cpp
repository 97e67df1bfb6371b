#include "career/save_file.h"

#include <ostream>
#include <system_error>

#include "career/nrbf.h"
#include "engine/platform/atomic_file.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Renames an unreadable save to player.mrd.bad; false, saying why, when it cannot be.
bool SetAside(const fs::path& folder, std::string* why) {
  std::error_code ec;
  fs::rename(SaveFilePath(folder), SaveRejectPath(folder), ec);
  if (!ec) return true;
  *why = "cannot set " + SaveFilePath(folder).string() + " aside as " +
         SaveRejectPath(folder).string() + ": " + ec.message();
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
  std::string local;
  std::string* err = error ? error : &local;
  if (note) note->clear();
  const fs::path live = SaveFilePath(folder);
  const std::string bytes = EncodePlayerData(record);

  std::string readError;
  const std::optional<std::string> current = ReadWholeFile(live, &readError);
  fs::path target = live;
  if (current && DecodePlayerData(*current, nullptr)) {
    // Keep the save being replaced, but only one that reads back: a bad file must
    // never overwrite a good backup.
    if (!WriteFileAtomically(SaveBackupPath(folder), *current, sync, err)) {
      *err = "save not written, the backup of " + live.string() + " failed: " + *err;
      return false;
    }
  } else if (current || !readError.empty()) {
    // A file that does not read back is never written over: it is set aside first,
    // or, when it cannot be moved, left alone while the career goes to the backup,
    // which the next load reads as long as the file stays unreadable.
    std::string why;
    if (!SetAside(folder, &why)) {
      target = SaveBackupPath(folder);
      if (HoldsUnreadable(target)) {
        *err = "save not written: " + why + ", and " + target.string() + " is unreadable too";
        return false;
      }
      if (note) *note = why + "; it is left as it is and the career is saved as " + target.string();
    }
  }
  if (!WriteFileAtomically(target, bytes, sync, err)) return false;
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
