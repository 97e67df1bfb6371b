#include "engine/base/log.h"

#include "engine/base/utf8.h"

namespace tl {

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::OpenFile(const std::filesystem::path& file) {
  if (file_) std::fclose(file_);
  file_ = std::fopen(file.c_str(), "a");
  return file_ != nullptr;
}

int Log::Count(Level level, std::string_view text) const {
  int n = 0;
  for (const auto& line : lines_)
    if (line.level == level && line.text == text) ++n;
  return n;
}

void Log::Write(Level level, std::string_view text) {
  const char* tag = level == Level::Error ? "error: " : "";
  // Names and paths in a line may hold anything; a line break or an escape sequence in one
  // must not forge a line or drive the terminal.
  const std::string shown = WithControlsEscaped(text);
  if (echo_) std::fprintf(stderr, "touchline: %s%s\n", tag, shown.c_str());
  if (file_) {
    std::fprintf(file_, "%s%s\n", tag, shown.c_str());
    std::fflush(file_);
  }
  if (lines_.size() >= 2000) lines_.pop_front();
  lines_.push_back({level, std::string(text)});
}

}  // namespace tl
