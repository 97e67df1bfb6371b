#pragma once
// The diagnostic log: info and error lines to stderr, to "touchline.log" in
// the player's data folder when windowed, and kept in memory for tests.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace tl {

class Log {
 public:
  enum class Level { Info, Error };
  struct Line {
    Level level;
    std::string text;
  };

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  /// Writes an information line.
  void Info(std::string_view text) { Write(Level::Info, text); }
  /// Writes an error line.
  void Error(std::string_view text) { Write(Level::Error, text); }
  /// Writes an information line to the log (its file and the kept lines) but not to the
  /// terminal: what is worth keeping but no news to the person at it.
  void Note(std::string_view text) { Write(Level::Info, text, false); }

  /// Also appends every line to `file` (opened for append, never in a way that could wait:
  /// a pipe or a device there is refused); false with `error` if it cannot be opened.
  bool OpenFile(const std::filesystem::path& file, std::string* error = nullptr);
  /// Turns the stderr copy on or off (tests turn it off to keep their output short).
  void SetEcho(bool echo) { echo_ = echo; }

  /// The most recent lines (at most 2000), oldest first.
  const std::deque<Line>& Lines() const { return lines_; }
  /// How many kept lines equal `text` exactly at the given level.
  int Count(Level level, std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  void Write(Level level, std::string_view text, bool echo = true);

  std::deque<Line> lines_;
  std::FILE* file_ = nullptr;
  bool echo_ = true;
};

}  // namespace tl
