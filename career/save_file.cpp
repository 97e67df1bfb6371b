#include "career/save_file.h"

#include <ostream>
#include <system_error>

#include "career/nrbf.h"
#include "engine/platform/atomic_file.h"

namespace tl {
namespace {

// The file's bytes, or nothing when it does not exist. A file that exists but
// cannot be read is reported in `error`.
std::optional<std::string> ReadIfPresent(const std::filesystem::path& path, std::string* error) {
  error->clear();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  auto bytes = ReadWholeFile(path, error);
  if (!bytes && error->empty()) *error = "cannot read " + path.string();
  return bytes;
}

}  // namespace

std::filesystem::path SaveFilePath(const std::filesystem::path& folder) {
  return folder / "player.mrd";
}

std::filesystem::path SaveBackupPath(const std::filesystem::path& folder) {
  return folder / "player.mrd.bak";
}

std::filesystem::path SaveRejectPath(const std::filesystem::path& folder) {
  return folder / "player.mrd.bad";
}

bool SaveRecordToFile(const std::filesystem::path& folder, const PlayerData& record, bool sync,
                      std::string* error) {
  std::string local;
  std::string* err = error ? error : &local;
  const std::filesystem::path live = SaveFilePath(folder);
  const std::string bytes = EncodePlayerData(record);

  // Keep the save being replaced, but only one that reads back: a bad file must
  // never overwrite a good backup.
  std::string readError;
  if (auto current = ReadIfPresent(live, &readError)) {
    if (DecodePlayerData(*current, nullptr) &&
        !WriteFileAtomically(SaveBackupPath(folder), *current, sync, err)) {
      *err = "save not written, the backup of " + live.string() + " failed: " + *err;
      return false;
    }
  }
  if (!WriteFileAtomically(live, bytes, sync, err)) return false;
  err->clear();
  return true;
}

bool WriteDefaultSave(const std::filesystem::path& folder, bool sync, std::string* error) {
  return WriteFileAtomically(SaveFilePath(folder), EncodePlayerData(PlayerData{}), sync, error);
}

LoadResult LoadRecordFromFile(const std::filesystem::path& folder, bool sync) {
  LoadResult result;
  const std::filesystem::path live = SaveFilePath(folder);
  std::string why;

  auto bytes = ReadIfPresent(live, &why);
  bool present = bytes.has_value() || !why.empty();
  if (bytes) {
    if (auto record = DecodePlayerData(*bytes, &why)) {
      result.record = std::move(record);
      result.outcome = LoadResult::Outcome::Loaded;
      return result;
    }
  }
  if (present) {
    result.errors.push_back("save file " + live.string() + " is unreadable: " + why);
    std::error_code ec;
    std::filesystem::rename(live, SaveRejectPath(folder), ec);
    if (ec)
      result.errors.push_back("cannot set " + live.string() + " aside as " +
                              SaveRejectPath(folder).string() + ": " + ec.message());
  }

  const std::filesystem::path backup = SaveBackupPath(folder);
  auto backupBytes = ReadIfPresent(backup, &why);
  if (!backupBytes && !why.empty()) result.errors.push_back(why);
  if (backupBytes) {
    if (auto record = DecodePlayerData(*backupBytes, &why)) {
      std::string writeError;
      if (!WriteFileAtomically(live, *backupBytes, sync, &writeError))
        result.errors.push_back("cannot restore " + live.string() + " from its backup: " +
                                writeError);
      result.record = std::move(record);
      result.outcome = LoadResult::Outcome::RestoredFromBackup;
      return result;
    }
    result.errors.push_back("backup " + backup.string() + " is unreadable too: " + why);
  }
  result.outcome = present ? LoadResult::Outcome::Unreadable : LoadResult::Outcome::Missing;
  return result;
}

int DumpSaveFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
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
