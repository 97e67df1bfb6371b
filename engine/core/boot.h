#pragma once
// Starting the engine: folders, log, settings, string tables, sprites and the
// random seed, the same way for the game, its tools and its tests.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tl {

class Engine;

struct BootOptions {
  std::filesystem::path gameData;    ///< the game's data files (scenes, strings, sprites)
  std::filesystem::path playerData;  ///< save file and settings (must exist)
  std::string language;              ///< empty: the system locale's language
  std::optional<uint64_t> seed;      ///< none: a fresh seed
  bool logToFile = false;            ///< also write touchline.log in the player's data folder
  bool echoLog = true;               ///< log lines to stderr
};

/// Opens the services of `engine`; false with `error` on a broken data file.
bool BootEngine(Engine& engine, const BootOptions& options, std::string* error);

}  // namespace tl
