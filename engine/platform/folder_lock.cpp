#include "engine/platform/folder_lock.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tl {
namespace {

// The process id written in the lock file, or 0.
pid_t ReadHolder(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  long pid = 0;
  std::from_chars(text, text + n, pid);
  return pid > 0 ? pid_t(pid) : 0;
}

}  // namespace

std::filesystem::path FolderLock::PathFor(const std::filesystem::path& folder) {
  return folder / "touchline.lock";
}

FolderLock::Outcome FolderLock::Acquire(const std::filesystem::path& folder, pid_t* holder,
                                        std::string* error) {
  Release();
  const std::filesystem::path path = PathFor(folder);
  // Held through a descriptor open for reading only, so that the folder's file system can
  // still be made read-only under a running game. Never truncated on opening: the holder's
  // id stays readable for the one refused.
  // Never waits on opening (a pipe named like the lock would wait for a writer forever)
  // and never through a link (the lock would be some other file's, or none).
  const int fd =
      ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  const std::string remedy = "; remove it (no game may be running on this folder) and start again";
  if (fd < 0) {
    const int why = errno;
    struct stat there {};
    const bool link = ::lstat(path.c_str(), &there) == 0 && S_ISLNK(there.st_mode);
    if (error)
      *error = "cannot take the lock " + path.string() +
               (link ? ": it is a symbolic link, not the game's lock file"
                : why == EISDIR ? ": it is a folder, not the game's lock file"
                                : std::string(": ") + std::strerror(why)) +
               (link || why == EISDIR ? remedy : std::string());
    return Outcome::kError;
  }
  struct stat facts {};
  if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode)) {
    if (error)
      *error = "cannot take the lock " + path.string() +
               (S_ISFIFO(facts.st_mode) ? ": it is a pipe" : ": it is not a regular file") +
               ", not the game's lock file" + remedy;
    ::close(fd);
    return Outcome::kError;
  }
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int why = errno;
    if (why == EWOULDBLOCK) {
      if (holder) *holder = ReadHolder(fd);
      ::close(fd);
      return Outcome::kBusy;
    }
    if (error) *error = "cannot lock " + path.string() + ": " + std::strerror(why);
    ::close(fd);
    return Outcome::kError;
  }
  // Ours: say who holds it, through a second descriptor (closing it keeps the lock, which
  // belongs to the first). A failure here costs only the id in the other's message.
  const int writer = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (writer >= 0) {
    const std::string id = std::to_string(::getpid()) + "\n";
    (void)!::write(writer, id.data(), id.size());
    ::close(writer);
  }
  fd_ = fd;
  return Outcome::kHeld;
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the last descriptor of the open file gives the lock back
  fd_ = -1;
}

}  // namespace tl
