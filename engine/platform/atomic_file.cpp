#include "engine/platform/atomic_file.h"

#include "engine/platform/write_through.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tl {
namespace {

namespace fs = std::filesystem;

// A temporary whose writer is gone and that nobody touched for this long is left
// over from a crash (a write itself takes milliseconds).
constexpr auto kStaleAfter = std::chrono::minutes(1);

// Thrown by Allowed when a test stops a write as a crash would; caught where the write began.
struct SimulatedCrash {
  FileStep step;
};

// Whether `step` may run: false (errno EIO) when a test makes it fail.
bool Allowed(const FileSteps* steps, FileStep step) {
  if (!steps || !steps->before) return true;
  switch (steps->before(step)) {
    case FileSteps::Outcome::kGo: return true;
    case FileSteps::Outcome::kFail: errno = steps->failWith; return false;
    case FileSteps::Outcome::kCrash: throw SimulatedCrash{step};
    case FileSteps::Outcome::kUnsupported: errno = EPERM; return false;
  }
  return true;
}

std::string Crashed(FileStep step) {
  return std::string("stopped before the step \"") + ToString(step) + "\" (a simulated crash)";
}

std::string Describe(const std::string& what, const fs::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

void SyncFolder(const fs::path& folder, const FileSteps* steps) {
  if (!Allowed(steps, FileStep::kSyncFolder)) return;
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The process id a temporary of `target` (a file name) names, or 0 when `name` is not one.
// The temporaries of a file and of the names made from it ("player.mrd.bak" from
// "player.mrd") count: "<target>[.<more>].tmp.<process id>".
pid_t TemporaryOwner(std::string_view name, std::string_view target) {
  constexpr std::string_view kMark = ".tmp.";
  const size_t mark = name.rfind(kMark);
  if (mark == std::string_view::npos || name.substr(0, target.size()) != target) return 0;
  const std::string_view base = name.substr(0, mark);
  if (base.size() != target.size() && (base.size() < target.size() || base[target.size()] != '.'))
    return 0;
  const std::string_view digits = name.substr(mark + kMark.size());
  long pid = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0 || pid > INT_MAX)
    return 0;
  return static_cast<pid_t>(pid);
}

// Removes the temporaries of `path` that crashed writers left behind: their process
// is gone and they have not changed for a while. A live writer's temporary stays.
void RemoveStaleTemporaries(const fs::path& path) {
  const std::string target = path.filename().string();
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t owner = TemporaryOwner(it->path().filename().native(), target);
    if (owner == 0 || owner == ::getpid()) continue;
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;  // its writer may be at work
    std::error_code fileError;
    const auto written = fs::last_write_time(it->path(), fileError);
    if (fileError || now - written < kStaleAfter) continue;
    fs::remove(it->path(), fileError);
  }
}

bool WriteSteps(const fs::path& path, const fs::path& tmp, std::string_view bytes,
                const WriteOptions& options, std::string* error, int& fd) {
  const FileSteps* steps = options.steps;
  const bool sync = options.sync;
  fd = Allowed(steps, FileStep::kCreate)
           ? ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644)
           : -1;
  if (fd < 0) {
    const int why = errno;
    if (error) *error = Describe("cannot create", tmp);
    errno = why;
    return false;
  }
  auto fail = [&](const char* what, const fs::path& named) {
    const int why = errno;
    if (error) *error = Describe(what, named);
    if (fd >= 0) ::close(fd);
    fd = -1;
    ::unlink(tmp.c_str());
    errno = why;  // the caller may tell a full disk from a read-only one
    return false;
  };
  if (!Allowed(steps, FileStep::kWrite)) return fail("cannot write", tmp);
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write", tmp);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (sync && (!Allowed(steps, FileStep::kSync) || ::fsync(fd) != 0)) return fail("cannot sync", tmp);
  const bool closeAllowed = Allowed(steps, FileStep::kClose);
  const int closed = ::close(fd);
  fd = -1;
  if (!closeAllowed || closed != 0) return fail("cannot close", tmp);
  std::string unsaid;
  if (options.beforeReplace && !options.beforeReplace(error ? error : &unsaid)) {
    const int why = errno;
    ::unlink(tmp.c_str());
    errno = why;
    return false;
  }
  if (!Allowed(steps, FileStep::kReplace) || ::rename(tmp.c_str(), path.c_str()) != 0)
    return fail("cannot replace", path);
  // The new file is in place; syncing the folder makes the rename (and any earlier one in
  // the folder, such as a backup's) last.
  if (sync) SyncFolder(path.parent_path(), steps);
  if (options.removeLeftovers) RemoveStaleTemporaries(path);
  return true;
}

}  // namespace

const char* ToString(FileStep step) {
  switch (step) {
    case FileStep::kRename: return "rename";
    case FileStep::kLink: return "link";
    case FileStep::kCreate: return "create";
    case FileStep::kWrite: return "write";
    case FileStep::kSync: return "sync";
    case FileStep::kClose: return "close";
    case FileStep::kReplace: return "replace";
    case FileStep::kSyncFolder: return "sync folder";
  }
  return "?";
}

fs::path TemporaryPathFor(const fs::path& path) {
  fs::path tmp = path;
  tmp += ".tmp." + std::to_string(::getpid());
  return tmp;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, bool sync,
                         std::string* error) {
  WriteOptions options;
  options.sync = sync;
  return WriteFileAtomically(path, bytes, options, error);
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes,
                         const WriteOptions& options, std::string* error) {
  const fs::path tmp = TemporaryPathFor(path);
  int fd = -1;
  try {
    const bool written = WriteSteps(path, tmp, bytes, options, error, fd);
    if (written) RequestWriteThrough();
    return written;
  } catch (const SimulatedCrash& crash) {
    if (fd >= 0) ::close(fd);  // as the system does for a process that ends
    if (error) *error = Crashed(crash.step);
    return false;
  }
}

bool LinkAtomically(const fs::path& from, const fs::path& to, bool fromHasOtherNames,
                    std::string* error, bool* unsupported, const FileSteps* steps) {
  if (unsupported) *unsupported = false;
  const fs::path tmp = TemporaryPathFor(to);
  try {
    auto linked = [&] { return Allowed(steps, FileStep::kLink) && ::link(from.c_str(), tmp.c_str()) == 0; };
    bool ok = linked();
    if (!ok && errno == EEXIST) {
      ::unlink(tmp.c_str());  // left by this process's own earlier, interrupted write
      ok = linked();
    }
    if (!ok) {
      const int why = errno;
      if (unsupported)
        *unsupported = errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV || errno == EMLINK ||
                       errno == ENOSYS;
      if (error) *error = Describe("cannot link " + from.string() + " as", tmp);
      errno = why;
      return false;
    }
    if (!Allowed(steps, FileStep::kReplace) || ::rename(tmp.c_str(), to.c_str()) != 0) {
      const int why = errno;
      if (error) *error = Describe("cannot replace", to);
      ::unlink(tmp.c_str());
      errno = why;
      return false;
    }
    // Renaming a name over another name of the same file changes nothing: the temporary
    // name is still there then.
    if (fromHasOtherNames) ::unlink(tmp.c_str());
    RequestWriteThrough();
    return true;
  } catch (const SimulatedCrash& crash) {
    if (error) *error = Crashed(crash.step);
    return false;
  }
}

bool RenameFile(const fs::path& from, const fs::path& to, std::string* error,
                const FileSteps* steps) {
  try {
    if (Allowed(steps, FileStep::kRename) && ::rename(from.c_str(), to.c_str()) == 0) {
      RequestWriteThrough();
      return true;
    }
    if (error) *error = Describe("cannot rename " + from.string() + " to", to);
    return false;
  } catch (const SimulatedCrash& crash) {
    if (error) *error = Crashed(crash.step);
    return false;
  }
}

FileRead ReadFileWithin(const fs::path& path, std::uintmax_t largest) {
  FileRead read;
  using Fault = FileRead::Fault;
  // Not blocking: opening a pipe to read would wait for a writer (and a device may wait too).
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int why = errno;
    read.fault = why == ENOENT ? Fault::kMissing
                 : why == EACCES || why == EPERM ? Fault::kNoAccess
                 : why == ENXIO || why == ENODEV || why == EISDIR ? Fault::kNotAFile
                                                                  : Fault::kFailed;
    if (read.fault != Fault::kMissing) read.error = Describe("cannot read", path);
    errno = why;
    return read;
  }
  struct stat facts {};
  if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode)) {
    read.fault = Fault::kNotAFile;
    read.error = "cannot read " + path.string() +
                 (S_ISDIR(facts.st_mode) ? ": it is a folder, not a file"
                  : S_ISFIFO(facts.st_mode) ? ": it is a pipe, not a file"
                                            : ": it is not a regular file");
    ::close(fd);
    return read;
  }
  read.links = unsigned(facts.st_nlink);
  // The size is checked before anything is allocated: a sparse file of many gigabytes
  // takes no room on the disk but would take it all in memory.
  if (std::uintmax_t(facts.st_size) > largest) {
    read.fault = Fault::kTooLarge;
    read.error = "cannot read " + path.string() + ": it is " + std::to_string(facts.st_size) +
                 " bytes, more than the " + std::to_string(largest) + " such a file can hold";
    ::close(fd);
    return read;
  }
  // The file as it was when opened: its size then (files are replaced whole, never grown),
  // or to its end when it gives no size, never past the bound.
  std::string bytes;
  const size_t size = size_t(facts.st_size);
  bytes.resize(size > 0 ? size : std::min<size_t>(16384, size_t(largest) + 1));
  size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (size > 0) break;
      if (got > largest) {
        read.fault = Fault::kTooLarge;
        read.error = "cannot read " + path.string() + ": it holds more than the " +
                     std::to_string(largest) + " bytes such a file can hold";
        ::close(fd);
        return read;
      }
      bytes.resize(std::min<size_t>(bytes.size() * 2, size_t(largest) + 1));
    }
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      read.fault = Fault::kFailed;
      read.error = Describe("cannot read", path);
      ::close(fd);
      return read;
    }
    got += size_t(n);
  }
  ::close(fd);
  if (got > largest) {
    read.fault = Fault::kTooLarge;
    read.error = "cannot read " + path.string() + ": it holds more than the " +
                 std::to_string(largest) + " bytes such a file can hold";
    return read;
  }
  bytes.resize(got);
  read.bytes = std::move(bytes);
  read.fault = Fault::kNone;
  return read;
}

std::optional<std::string> ReadWholeFile(const fs::path& path, std::string* error, unsigned* links,
                                         std::uintmax_t largest) {
  FileRead read = ReadFileWithin(path, largest);
  if (error) *error = read.error;
  if (links) *links = read.links;
  return std::move(read.bytes);
}

fs::path WriteTargetOf(const fs::path& start, bool* link) {
  fs::path path = start;
  if (link) *link = false;
  for (int hop = 0; hop < 40; ++hop) {  // as many as the system follows
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec)) || ec) return path;
    if (link) *link = true;
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) return {};
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return {};
}

bool RenameToFreeName(const fs::path& from, const fs::path& to, int keep, fs::path* used,
                      std::string* error, const FileSteps* steps) {
  try {
    if (!Allowed(steps, FileStep::kRename)) {
      if (error) *error = Describe("cannot rename " + from.string() + " to", to);
      return false;
    }
    for (int n = 1; n <= keep; ++n) {
      fs::path name = to;
      if (n > 1) {
        name += ".";
        name += std::to_string(n);
      }
      int renamed = -1;
      if (n < keep) {
        // Never over a file kept before: only a name that is free is taken.
#ifdef RENAME_NOREPLACE
        renamed = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE);
#else
        errno = ENOSYS;  // a platform without the no-replace rename (the page's file system)
#endif
        if (renamed != 0 && errno == EEXIST) continue;
        if (renamed != 0 && (errno == EINVAL || errno == ENOSYS)) {
          // A file system without the no-replace rename: look first (the folder's lock
          // keeps other games out meanwhile).
          struct stat there {};
          if (::lstat(name.c_str(), &there) == 0) continue;
          renamed = ::rename(from.c_str(), name.c_str());
        }
      } else {
        renamed = ::rename(from.c_str(), name.c_str());
      }
      if (renamed == 0) {
        if (used) *used = name;
        return true;
      }
      if (error) *error = Describe("cannot rename " + from.string() + " to", name);
      return false;
    }
    if (error) *error = "cannot rename " + from.string() + ": no name to keep it under";
    return false;
  } catch (const SimulatedCrash& crash) {
    if (error) *error = Crashed(crash.step);
    return false;
  }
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
