/*
 * Brings up an engine's services in a fixed order and can do so on a background thread. The log
 * comes first because settings and string tables are handed it when they open. Component types are
 * registered before the first scene is prepared, since scene files name components by their
 * registered type.
 */
#include "engine/core/boot.h"

#include "engine/audio/audio_components.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/render/text.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_components.h"

namespace tl {

bool BootEngine(Engine& engine, const BootOptions& options, std::string* error) {
  engine.gameDataDir = options.gameData;
  engine.playerDataDir = options.playerData;
  engine.log.SetEcho(options.echoLog);
  std::string logError;
  // A log file that cannot be opened is reported but does not stop the boot.
  if (options.logToFile && !engine.log.OpenFile(options.playerData / "touchline.log", &logError))
    engine.log.Error(logError + "; the log goes to the terminal only this run");
  if (options.seed) engine.random.Seed(*options.seed);
  engine.settings.Open(options.playerData, engine.log);
  engine.strings.Open(options.gameData / "strings",
                      options.language.empty() ? StringTables::SystemLanguage() : options.language,
                      engine.log);
  // From here a failure ends the boot at once, leaving the later services unopened and the
  // engine's components unregistered.
  if (!engine.sprites.Open(options.gameData / "sprites", error)) return false;
  if (!engine.audio.Load(options.gameData / "sounds", error)) return false;
  if (!Fonts::Open(error)) return false;
  // Each room of the engine registers its own components.
  RegisterRenderComponents(engine.registry);
  RegisterUiComponents(engine.registry);
  RegisterPhysicsComponents(engine.registry);
  RegisterAudioComponents(engine.registry);
  return true;
}

BackgroundBoot::BackgroundBoot(Engine& engine, BootOptions options, Registration registration,
                               std::string firstScene)
    : thread_([this, &engine, options = std::move(options), registration = std::move(registration),
               firstScene = std::move(firstScene)] {
        ok_ = BootEngine(engine, options, &error_) && (!registration || registration(engine, &error_));
        std::string ignored;  // the load of the scene reports a broken file
        // A scene that fails here is not stored in the engine, so PerformLoad parses it again and
        // reports the error then.
        if (ok_ && engine.PrepareScene(firstScene, &ignored)) {
          // Its text and sprites, at the window's first size.
          WarmTextOf(*engine.PreparedScene(firstScene), Screen{});
          WarmSpritesOf(*engine.PreparedScene(firstScene), Screen{}, engine.sprites);
        }
      }) {}

// Destroying a std::thread that is still joinable would end the program, so an unfinished boot is
// waited for.
BackgroundBoot::~BackgroundBoot() {
  if (thread_.joinable()) thread_.join();
}

// A second call finds nothing to join and returns the same result; `error` may be null.
bool BackgroundBoot::Finish(std::string* error) {
  if (thread_.joinable()) thread_.join();
  if (!ok_ && error) *error = error_;
  return ok_;
}

}  // namespace tl
