#pragma once
// What the fuzz targets share: a scratch folder in memory (when the system offers
// one), the whole game booted headless on it, and the way from a restart to the hub.
// Each target keeps one FuzzGame for its whole run and puts it back to the same
// state before every input, so an input found once does the same when replayed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/game_components.h"
#include "career/player.h"
#include "career/player_data.h"
#include "career/save_file.h"
#include "career/settings_keys.h"
#include "career/sl_manager.h"
#include "engine/core/boot.h"
#include "engine/core/engine.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/headless_backend.h"
#include "engine/platform/scratch_folder.h"

namespace tl::fuzzing {

/// Stops the run with a reason: the fuzzer keeps the input that led here.
[[noreturn]] inline void Stop(const std::string& why) {
  std::fprintf(stderr, "fuzz: %s\n", why.c_str());
  std::abort();
}

/// The game booted headless with every component registered, its player data in a
/// scratch folder. `gameData`: the game's data files (the source tree's by default).
class FuzzGame {
  ScratchFolder folder_;  // first: it outlasts the engine (in memory where the system allows)

 public:
  explicit FuzzGame(const std::string& tag,
                    std::filesystem::path gameData = TOUCHLINE_SOURCE_DATA_DIR)
      : folder_("touchline-" + tag) {
    BootOptions boot;
    boot.gameData = std::move(gameData);
    boot.playerData = folder_.Path();
    boot.language = "en";
    boot.seed = 1;
    boot.echoLog = false;
    std::string error;
    if (!BootEngine(engine, boot, &error) || !RegisterGame(engine, &error)) Stop(error);
    engine.backend = &backend;
  }

  /// Takes every object away, kept ones too, and loads an empty scene: nothing of the
  /// last input runs on. Then empties the player's data folder and starts the settings,
  /// the random source and the log afresh.
  void Reset() {
    for (const auto& o : engine.Objects())
      if (!o->Parent()) engine.Destroy(o.get());
    if (!engine.LoadSceneFromText("Empty", "{}")) Stop("the empty scene: " + engine.FatalError());
    folder_.Empty();
    engine.settings.Open(folder_.Path(), engine.log);
    engine.random.Seed(1);
    engine.log.Clear();
  }

  /// Saves a career well under way: a world cup season at its league's end.
  void SaveCareer() {
    PlayerData record;
    record.pName = std::make_shared<const std::string>("Fuzz");
    record.pNumber = std::make_shared<const std::string>("9");
    record.pKitNumber = record.pNumber;
    record.pScore = 4.5f;
    record.pTeam = 3;
    record.pAge = 22;
    record.pMatchCount = 10;
    record.pContract = 1;
    record.pYearsSinceWorldCrown = 4;
    record.pOvr = 80;
    std::string error;
    if (!SaveRecordToFile(folder_.Path(), record, false, &error)) Stop(error);
  }

  /// A restart: the last run's career record and save manager go, the main menu makes
  /// new ones and reloads the save; then a match and the hub. `careerUnderWay` sets
  /// "Tutorial" to 1 first; otherwise the settings stay as they are.
  void PlayFromRestart(bool careerUnderWay) {
    if (careerUnderWay) engine.settings.Set(settings_keys::kTutorial, 1);
    for (const auto& o : engine.Objects())
      if (o->Get<Player>() || o->Get<SLManager>()) engine.Destroy(o.get());
    Load("MainMenu");
    engine.RunFrame(HeadlessBackend::kFrameSeconds);  // the reload
    Load("MatchScene");
    engine.RunFrame(HeadlessBackend::kFrameSeconds);
    Load("Hub");
    engine.RunFrame(HeadlessBackend::kFrameSeconds);  // the hub's first-frame work
    engine.RunFrame(HeadlessBackend::kFrameSeconds);
  }

  /// Loads one of the game's own scenes from its file (read once per run).
  void Load(const std::string& name) {
    if (!engine.LoadSceneNow(name)) Stop("scene " + name + ": " + engine.FatalError());
  }

  const std::filesystem::path& Folder() const { return folder_.Path(); }

  Engine engine;
  HeadlessBackend backend;
};

/// Splits "Name\n<rest>" when the first line is one of `names`; else `fallback` and all.
inline std::pair<std::string, std::string_view> NamedInput(std::string_view bytes,
                                                           const std::vector<std::string>& names,
                                                           const std::string& fallback) {
  auto newline = bytes.find('\n');
  if (newline != std::string_view::npos)
    for (const std::string& name : names)
      if (bytes.substr(0, newline) == name) return {name, bytes.substr(newline + 1)};
  return {fallback, bytes};
}

}  // namespace tl::fuzzing
