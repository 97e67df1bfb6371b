#include "engine/core/boot.h"

#include "engine/core/builtin_components.h"
#include "engine/core/engine.h"
#include "engine/render/text.h"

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
  RegisterEngineComponents(engine.registry);
  return true;
}

}  // namespace tl
