// Feeds arbitrary bytes to the settings reader as settings.json. A file it takes
// must keep every value through a write and a second read; a file it refuses must be
// kept aside byte for byte as settings.json.bad, logged, and leave no value behind.
// Then, when the file holds a value the game reads, the game plays on those settings
// from a restart with a career at the end of a world cup season: the main menu, a
// match and the hub with its cup panels, where the stored indices are used.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_game.h"

namespace {

namespace fs = std::filesystem;
using tl::fuzzing::Stop;

// Every key the game reads.
constexpr std::string_view kGameKeys[] = {
    tl::settings_keys::kTutorial,         tl::settings_keys::kInd,
    tl::settings_keys::kDiff,             tl::settings_keys::kVolume,
    tl::settings_keys::kFirstTime,        tl::settings_keys::kWcBackgroundTeam,
    tl::settings_keys::kEuroFinalCounted, tl::settings_keys::kWorldCupFinalCounted,
    tl::settings_keys::kEuroSemifinalLost, tl::settings_keys::kWorldCupSemifinalLost};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static tl::fuzzing::FuzzGame game("settings-fuzz");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tl::Engine& engine = game.engine;
  game.Reset();
  const fs::path file = game.Folder() / "settings.json";
  const fs::path bad = game.Folder() / "settings.json.bad";
  std::string error;
  if (!tl::WriteFileAtomically(file, bytes, false, &error)) Stop(error);

  engine.log.Clear();
  engine.settings.Open(game.Folder(), engine.log);
  bool play = false;  // a file taken that holds a value the game reads
  if (fs::exists(bad)) {
    if (tl::ReadWholeFile(bad) != std::string(bytes)) Stop("the refused file was not kept as it was");
    if (fs::exists(file)) Stop("the refused file is still in use");
    if (engine.log.Lines().empty()) Stop("a refused file was not logged");
    for (std::string_view key : {tl::settings_keys::kTutorial, tl::settings_keys::kWcBackgroundTeam})
      if (engine.settings.Has(key)) Stop("a refused file left a value");
  } else {
    // Taken: the file is an object of integers; each reads back, also once the store has
    // written itself and been read again.
    auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) Stop("a file that is no object was taken");
    // The probe is a key set to make the store write; the file may hold it too.
    const std::string probe = "fuzzProbe";
    const int probed = engine.settings.Get(probe) == 1 ? 2 : 1;
    auto same = [&](const char* when) {
      for (auto& [key, value] : json.items())
        if (!value.is_number_integer() ||
            (engine.settings.Get(key) != value.get<long long>() && key != probe))
          Stop(std::string("\"") + key + "\" does not read back " + when);
    };
    same("as read");
    engine.settings.Set(probe, probed);  // a write
    engine.settings.Open(game.Folder(), engine.log);
    if (fs::exists(bad)) Stop("the store could not read what it wrote");
    same("after a write");
    if (engine.settings.Get(probe) != probed) Stop("the value written does not read back");
    for (std::string_view key : kGameKeys) play = play || json.contains(key);
  }
  if (!play) return 0;  // the game on no settings: as on the first launch, every time

  game.SaveCareer();
  game.PlayFromRestart(/*careerUnderWay=*/false);
  return 0;
}
