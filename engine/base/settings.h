#pragma once
// The settings store: integers by key, a key never written reads 0. Kept in
// "settings.json" in the player's data folder and written through, atomically,
// on every change. A write the disk refuses (full, read-only) keeps the values in memory
// and is tried again by RetryWrite (the game's save points and its quit) until it succeeds.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace tl {

class Log;

class Settings {
 public:
  /// What the opening found.
  enum class Found {
    kRead,      ///< the file, read
    kMissing,   ///< no file (a first launch, or one deleted)
    kSetAside,  ///< a file that is no settings file (damaged, of the wrong types, too large,
                ///< not a file): kept aside as settings.json.bad (.2 …), no settings taken
    kLeft,      ///< a file that cannot be read or set aside (its permission): left as it
                ///< is, the settings live in memory only for this run
  };
  /// The largest settings file read: far more than every key the game has.
  static constexpr std::uintmax_t kLargestFile = 64 * 1024;
  /// How many refused settings files are kept (settings.json.bad, .bad.2 … .bad.N).
  static constexpr int kKeptRefused = 5;

  /// Reads `folder`/settings.json. A file that cannot be parsed is logged, kept
  /// aside as settings.json.bad (or the next free .bad.N) and treated as empty (it is
  /// never silently overwritten).
  void Open(const std::filesystem::path& folder, Log& log);
  /// What the last Open found.
  Found OpenFound() const { return found_; }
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
  std::filesystem::path writeTo_;  // file_, or the file it links to
  Log* log_ = nullptr;
  int writeError_ = 0;  // the failed last write's errno, 0 when it succeeded
  Found found_ = Found::kMissing;
};

}  // namespace tl
