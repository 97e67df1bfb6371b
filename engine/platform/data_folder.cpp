#include "engine/platform/data_folder.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>


namespace tl {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
/// An environment variable's value when it is an absolute path; the XDG rules count an empty
/// or relative one as unset (a relative one would make the folder depend on where the game
/// was started).
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  std::filesystem::path path = value;
  if (!path.is_absolute()) return std::nullopt;
  return path;
}
#endif

/// Why `folder` cannot be the data folder because something that is not a folder stands in
/// its way (the folder itself or one above it); empty when nothing does.
std::string NotAFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::path p = folder; !p.empty(); p = p.parent_path()) {
    std::filesystem::file_status status = std::filesystem::status(p, ec);
    if (std::filesystem::exists(status)) {
      if (std::filesystem::is_directory(status)) return {};
      return p == folder ? "a file of that name is there, not a folder"
                         : p.string() + " is a file, not a folder";
    }
    if (p == p.parent_path()) break;
  }
  return {};
}

std::optional<std::filesystem::path> NamedDataFolder(
    const std::optional<std::string>& fromCommandLine, std::string* error) {
  if (fromCommandLine && !fromCommandLine->empty()) return std::filesystem::path(*fromCommandLine);
  if (const char* env = std::getenv("TOUCHLINE_DATA_DIR"); env && *env)
    return std::filesystem::path(env);
  return PerUserDataFolder(error);
}

}  // namespace

std::optional<std::filesystem::path> PerUserDataFolder(std::string* error) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::filesystem::path base;
  if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME")) {
    base = *xdg;
  } else if (auto home = AbsoluteFromEnvironment("HOME")) {
    base = *home / ".local" / "share";
  } else {
    *error =
        "no folder for the player's data: neither XDG_DATA_HOME nor HOME names an absolute "
        "folder (an empty or relative value counts as unset); give --data-dir DIR or set "
        "TOUCHLINE_DATA_DIR";
    return std::nullopt;
  }
  return (base / "Touchline" / "Touchline").lexically_normal();
#else
  char* pref = SDL_GetPrefPath("Touchline", "Touchline");
  if (!pref) {
    *error = std::string("no per-user folder for the game's data: ") + SDL_GetError();
    return std::nullopt;
  }
  std::filesystem::path folder = pref;
  SDL_free(pref);
  return folder;
#endif
}

std::optional<std::filesystem::path> FindPlayerDataFolder(
    const std::optional<std::string>& fromCommandLine, std::string* error) {
  auto folder = NamedDataFolder(fromCommandLine, error);
  if (!folder) return std::nullopt;
  std::error_code ec;
  auto absolute = std::filesystem::absolute(*folder, ec);
  return ec ? *folder : absolute;
}

std::optional<std::filesystem::path> ResolvePlayerDataFolder(
    const std::optional<std::string>& fromCommandLine, std::string* error,
    UnwritableFolder* unwritable) {
  auto named = NamedDataFolder(fromCommandLine, error);
  if (!named) return std::nullopt;
  const std::filesystem::path folder = *named;
  if (std::string blocked = NotAFolder(folder); !blocked.empty()) {
    *error = "the data folder " + folder.string() + " cannot be created: " + blocked;
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    *error = "the data folder " + folder.string() + " cannot be created" +
             (ec ? ": " + ec.message() : "");
    return std::nullopt;
  }
  // Can we write here? A file of a name nobody has yet, with a few bytes in it, tells
  // (whatever lies in the folder under another name; a full disk still makes empty files).
  std::string probe = (folder / ".touchline-write-test.XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  int why = fd < 0 ? errno : 0;
  if (fd >= 0) {
    if (::write(fd, "ok", 2) != 2 || ::fsync(fd) != 0) why = errno ? errno : EIO;
    ::close(fd);
    ::unlink(probe.c_str());
  }
  if (why != 0) {
    *error = "the data folder " + folder.string() + " is not writable (" + std::strerror(why) + ")";
    if (unwritable) *unwritable = {std::filesystem::absolute(folder, ec), why};
    return std::nullopt;
  }
  return std::filesystem::absolute(folder, ec);
}

std::optional<std::filesystem::path> ResolveGameDataFolder(
    const std::optional<std::string>& fromCommandLine, const std::filesystem::path& executable) {
  std::error_code ec;
  auto hasScenes = [&](const std::filesystem::path& p) {
    return std::filesystem::is_directory(p / "scenes", ec);
  };
  if (fromCommandLine) {
    std::filesystem::path p = *fromCommandLine;
    if (hasScenes(p)) return p;
    return std::nullopt;
  }
  // argv[0] of a program started through PATH is a bare name: its parent would be the
  // working folder, and whatever data/ lies there would be taken for the game's.
  // Without a folder of its own, only the install path is looked at.
  std::filesystem::path folder = executable.parent_path();
  if (char* base = SDL_GetBasePath()) {
    folder = base;
    SDL_free(base);
  }
  std::vector<std::filesystem::path> candidates;
  if (!folder.empty()) {
    candidates.push_back(folder / "data");
    candidates.push_back(folder / TOUCHLINE_INSTALLED_DATA_FROM_BIN);
  }
  candidates.push_back(TOUCHLINE_INSTALLED_DATA_DIR);
  for (const auto& p : candidates)
    if (hasScenes(p)) return p.lexically_normal();
  return std::nullopt;
}

}  // namespace tl
