#include "engine/base/log.h"

#include "engine/base/utf8.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tl {

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::OpenFile(const std::filesystem::path& file, std::string* error) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  // Not blocking and not through a link: a pipe named like the log would wait for a reader
  // forever, and a link could make the game append to some other file.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW |
                                          O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    const int why = errno;
    if (error)
      *error = why == ENXIO    ? "the log " + file.string() + " is a pipe, not a file"
               : why == ELOOP  ? "the log " + file.string() + " is a symbolic link, not a file"
               : why == EISDIR ? "the log " + file.string() + " is a folder, not a file"
                               : "cannot open the log " + file.string() + ": " + std::strerror(why);
    return false;
  }
  struct stat facts {};
  if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode)) {
    if (error) *error = "the log " + file.string() + " is not a regular file";
    ::close(fd);
    return false;
  }
  file_ = ::fdopen(fd, "a");
  if (!file_) {
    if (error) *error = "cannot open the log " + file.string() + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  }
  return true;
}

int Log::Count(Level level, std::string_view text) const {
  int n = 0;
  for (const auto& line : lines_)
    if (line.level == level && line.text == text) ++n;
  return n;
}

void Log::Write(Level level, std::string_view text, bool echo) {
  const char* tag = level == Level::Error ? "error: " : "";
  // Names and paths in a line may hold anything; a line break or an escape sequence in one
  // must not forge a line or drive the terminal.
  const std::string shown = WithControlsEscaped(text);
  if (echo_ && echo) std::fprintf(stderr, "touchline: %s%s\n", tag, shown.c_str());
  if (file_) {
    std::fprintf(file_, "%s%s\n", tag, shown.c_str());
    std::fflush(file_);
  }
  if (lines_.size() >= 2000) lines_.pop_front();
  lines_.push_back({level, std::string(text)});
}

}  // namespace tl
