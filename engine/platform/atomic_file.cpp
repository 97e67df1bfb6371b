#include "engine/platform/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace tl {
namespace {

namespace fs = std::filesystem;

// A temporary whose writer is gone and that nobody touched for this long is left
// over from a crash (a write itself takes milliseconds).
constexpr auto kStaleAfter = std::chrono::minutes(1);

std::string Describe(const std::string& what, const fs::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// The process id a temporary of `path` names, or 0 when `name` is not one.
pid_t TemporaryOwner(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view digits = name.substr(prefix.size());
  long pid = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0 || pid > INT_MAX)
    return 0;
  return static_cast<pid_t>(pid);
}

// Removes the temporaries of `path` that crashed writers left behind: their process
// is gone and they have not changed for a while. A live writer's temporary stays.
void RemoveStaleTemporaries(const fs::path& path) {
  const std::string prefix = path.filename().string() + ".tmp.";
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t owner = TemporaryOwner(it->path().filename().native(), prefix);
    if (owner == 0 || owner == ::getpid()) continue;
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;  // its writer may be at work
    std::error_code fileError;
    const auto written = fs::last_write_time(it->path(), fileError);
    if (fileError || now - written < kStaleAfter) continue;
    fs::remove(it->path(), fileError);
  }
}

}  // namespace

fs::path TemporaryPathFor(const fs::path& path) {
  fs::path tmp = path;
  tmp += ".tmp." + std::to_string(::getpid());
  return tmp;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, bool sync,
                         std::string* error) {
  const fs::path tmp = TemporaryPathFor(path);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = Describe("cannot create", tmp);
    return false;
  }
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = Describe("cannot write", tmp);
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (sync && ::fsync(fd) != 0) {
    if (error) *error = Describe("cannot sync", tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    if (error) *error = Describe("cannot close", tmp);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    if (error) *error = Describe("cannot replace", path);
    ::unlink(tmp.c_str());
    return false;
  }
  if (sync) SyncFolder(path.parent_path());
  RemoveStaleTemporaries(path);
  return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& path, std::string* error) {
  std::string ignored;
  std::string& why = error ? *error : ignored;
  why.clear();
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  if (ec) {
    why = "cannot read " + path.string() + ": " + ec.message();
    return std::nullopt;
  }
  if (fs::is_directory(status)) {
    why = "cannot read " + path.string() + ": it is a folder, not a file";
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    why = "cannot read " + path.string() + ": it is not a regular file";
    return std::nullopt;
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) why = Describe("cannot open", path);  // gone since: missing
    return std::nullopt;
  }
  std::string bytes;
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      why = Describe("cannot read", path);
      ::close(fd);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

std::vector<fs::path> FilesIn(const fs::path& folder, std::string_view extension) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == extension) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace tl
