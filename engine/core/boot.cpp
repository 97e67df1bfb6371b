#include "engine/core/boot.h"

#include "engine/audio/audio_components.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/render/text.h"
#include "engine/ui/ui_components.h"

namespace tl {

bool BootEngine(Engine& engine, const BootOptions& options, std::string* error) {
  engine.gameDataDir = options.gameData;
  engine.playerDataDir = options.playerData;
  engine.log.SetEcho(options.echoLog);
  if (options.logToFile) engine.log.OpenFile(options.playerData / "touchline.log");
  if (options.seed) engine.random.Seed(*options.seed);
  engine.settings.Open(options.playerData, engine.log);
  engine.strings.Open(options.gameData / "strings",
                      options.language.empty() ? StringTables::SystemLanguage() : options.language,
                      engine.log);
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

}  // namespace tl
