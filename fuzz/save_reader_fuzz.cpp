// Feeds arbitrary bytes to the save reader. Whatever it accepts must survive a
// write and a second read unchanged, shared texts included. Then the game itself
// takes the file: it starts as after a restart with a career under way (main
// menu, and the reload of the first frame), enters a match and enters the hub.
// The sanitizers stop at the first undefined step any saved value could cause.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/game_components.h"
#include "career/nrbf.h"
#include "career/player.h"
#include "career/save_file.h"
#include "career/settings_keys.h"
#include "career/sl_manager.h"
#include "engine/core/boot.h"
#include "engine/core/engine.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/headless_backend.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Stop(const std::string& why) {
  std::fprintf(stderr, "save_reader_fuzz: %s\n", why.c_str());
  std::abort();
}

// One engine for the whole run, headless, on a data folder of its own (in memory
// when the system offers one, so the game's saves cost little). The scenes are read
// once and loaded from their text.
class Game {
 public:
  Game() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm")
                                                       : fs::temp_directory_path();
    folder_ = base / ("touchline-save-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    tl::BootOptions boot;
    boot.gameData = TOUCHLINE_SOURCE_DATA_DIR;
    boot.playerData = folder_;
    boot.language = "en";
    boot.seed = 1;
    boot.echoLog = false;
    std::string error;
    if (!tl::BootEngine(engine_, boot, &error) || !tl::RegisterGame(engine_, &error)) Stop(error);
    engine_.backend = &backend_;
    for (const char* name : {"MainMenu", "MatchScene", "Hub"}) {
      auto text = tl::ReadWholeFile(engine_.gameDataDir / "scenes" / (std::string(name) + ".json"),
                                    &error);
      if (!text) Stop("no scene " + std::string(name) + ": " + error);
      scenes_.push_back({name, std::move(*text)});
    }
  }
  ~Game() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  /// Puts `save` in the data folder and plays the way from a restart to the hub.
  void Play(std::string_view save) {
    std::string error;
    fs::remove(tl::SaveBackupPath(folder_));
    if (!tl::WriteFileAtomically(tl::SaveFilePath(folder_), save, false, &error)) Stop(error);
    engine_.random.Seed(1);
    engine_.log.Clear();
    engine_.settings.Set(tl::settings_keys::kTutorial, 1);
    // A restart: the last run's career record and save manager go, the first scene
    // makes new ones.
    for (const auto& o : engine_.Objects())
      if (o->Get<tl::Player>() || o->Get<tl::SLManager>()) engine_.Destroy(o.get());
    Load("MainMenu");
    engine_.RunFrame(tl::HeadlessBackend::kFrameSeconds);  // the reload
    Load("MatchScene");
    engine_.RunFrame(tl::HeadlessBackend::kFrameSeconds);
    Load("Hub");
    engine_.RunFrame(tl::HeadlessBackend::kFrameSeconds);  // the hub's first-frame work
  }

 private:
  void Load(const std::string& name) {
    for (const auto& [sceneName, text] : scenes_)
      if (sceneName == name) {
        if (!engine_.LoadSceneFromText(name, text)) Stop(engine_.FatalError());
        return;
      }
    Stop("scene " + name + " was not read");
  }

  fs::path folder_;
  tl::Engine engine_;
  tl::HeadlessBackend backend_;
  std::vector<std::pair<std::string, std::string>> scenes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto record = tl::DecodePlayerData(bytes, &error);
  if (!record) {
    if (error.empty()) std::abort();  // a rejection always says why
    return 0;
  }
  const std::string again = tl::EncodePlayerData(*record);
  auto second = tl::DecodePlayerData(again, &error);
  if (!second || !tl::SameValues(*record, *second)) std::abort();
  if ((record->pNumber && record->pKitNumber == record->pNumber) !=
      (second->pNumber && second->pKitNumber == second->pNumber))
    std::abort();
  if (tl::EncodePlayerData(*second) != again) std::abort();  // writing is deterministic

  static Game game;
  game.Play(bytes);
  return 0;
}
