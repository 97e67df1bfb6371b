#include "engine/platform/data_folder.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/platform/atomic_file.h"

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
  // Can we write here? An atomic write of a probe file tells.
  std::string probeError;
  auto probe = folder / ".touchline-write-test";
  if (!WriteFileAtomically(probe, "ok", false, &probeError)) {
    *error = "the data folder " + folder.string() + " is not writable (" + probeError + ")";
    return std::nullopt;
  }
  std::filesystem::remove(probe, ec);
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
  for (std::filesystem::path p : {executable.parent_path() / "data",
                                  std::filesystem::path(TOUCHLINE_SOURCE_DATA_DIR),
                                  std::filesystem::path("/usr/share/touchline/data")})
    if (hasScenes(p)) return p;
  return std::nullopt;
}

}  // namespace tl
