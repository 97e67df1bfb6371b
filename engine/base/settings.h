#pragma once
// The settings store: integers by key, a key never written reads 0. Kept in
// "settings.json" in the player's data folder and written through, atomically,
// on every change. A write the disk refuses (full, read-only) keeps the values in memory
// and is tried again by RetryWrite (the game's save points and its quit) until it succeeds.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace tl {

class Log;

class Settings {
 public:
  /// Reads `folder`/settings.json. A file that cannot be parsed is logged, kept
  /// aside as settings.json.bad and treated as empty (it is never silently overwritten).
  void Open(const std::filesystem::path& folder, Log& log);
  /// Forgets every value and the file (the store then lives in memory only).
  void Close();

  /// The value of `key`, 0 when it was never written.
  int Get(std::string_view key) const;
  /// Sets `key` and writes the file at once (nothing is written when the value is unchanged).
  void Set(std::string_view key, int value);
  bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }

  /// The error number (errno) of the last write when it failed; 0 while the file holds
  /// every value.
  int WriteError() const { return writeError_; }
  /// Writes the file again when its last write failed; true when it holds every value.
  bool RetryWrite();

 private:
  void Write();

  std::map<std::string, int, std::less<>> values_;
  std::filesystem::path file_;
  Log* log_ = nullptr;
  int writeError_ = 0;  // the failed last write's errno, 0 when it succeeded
};

}  // namespace tl
