#pragma once
// Starting the engine: folders, log, settings, string tables, sprites and the
// random seed, the same way for the game, its tools and its tests.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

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

/// Boots an engine on a thread of its own, so that the window can open meanwhile: the boot
/// (BootEngine, then `registration`, then the first scene's file read and made ready to
/// build) touches nothing the window backend's Open does (the screen, SDL's video, the audio
/// device). Nothing else may use the engine until Finish returns.
class BackgroundBoot {
 public:
  using Registration = std::function<bool(Engine&, std::string*)>;
  BackgroundBoot(Engine& engine, BootOptions options, Registration registration,
                 std::string firstScene);
  /// Waits for the boot if Finish was not called.
  ~BackgroundBoot();
  BackgroundBoot(const BackgroundBoot&) = delete;
  BackgroundBoot& operator=(const BackgroundBoot&) = delete;

  /// Waits for the boot; false with `error` when it failed. (A broken first scene is no
  /// failure here: its load says so.)
  bool Finish(std::string* error);

 private:
  std::thread thread_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace tl
