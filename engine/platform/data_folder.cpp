#include "engine/platform/data_folder.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>


namespace tl {

std::optional<std::filesystem::path> ResolvePlayerDataFolder(
    const std::optional<std::string>& fromCommandLine, std::string* error) {
  std::filesystem::path folder;
  if (fromCommandLine && !fromCommandLine->empty()) {
    folder = *fromCommandLine;
  } else if (const char* env = std::getenv("TOUCHLINE_DATA_DIR"); env && *env) {
    folder = env;
  } else {
    char* pref = SDL_GetPrefPath("Touchline", "Touchline");
    if (!pref) {
      *error = std::string("no per-user folder for the game's data: ") + SDL_GetError();
      return std::nullopt;
    }
    folder = pref;
    SDL_free(pref);
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    *error = "the data folder " + folder.string() + " cannot be created" +
             (ec ? ": " + ec.message() : "");
    return std::nullopt;
  }
  // Can we write here? Making a file of a name nobody has yet tells (whatever lies in the
  // folder under another name).
  std::string probe = (folder / ".touchline-write-test.XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    *error = "the data folder " + folder.string() + " is not writable (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  ::close(fd);
  ::unlink(probe.c_str());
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
