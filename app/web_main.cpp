// touchline in the page: the player's data folder read from the browser's storage while the
// canvas opens, the engine booted in place (the page has no threads), then one frame per
// animation frame.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/game_components.h"
#include "app/web_inspection.h"
#include "engine/base/number_format.h"
#include "engine/core/boot.h"
#include "engine/core/engine.h"
#include "engine/platform/web_backend.h"
#include "engine/platform/web_file_exchange.h"
#include "engine/platform/web_storage.h"
#include "menus/language_choice.h"

namespace {

constexpr const char* kGameData = "/game/data";
constexpr const char* kPlayerData = "/home/web_user/touchline";

struct Page {
  tl::Engine engine;
  tl::WebBackend backend;
};
Page* gPage = nullptr;

void Fail(const std::string& reason) {
  std::fprintf(stderr, "touchline: %s\n", reason.c_str());
  // clang-format off
  EM_ASM({ if (Module.onFailure) Module.onFailure(UTF8ToString($0)); }, reason.c_str());
  // clang-format on
}

void Frame() {
  Page& page = *gPage;
  tl::WebStorage& storage = tl::PageStorage();
  if (page.engine.QuitRequested()) {
    // The page cannot close itself: the career is saved and written through, and the page
    // offers to start again.
    emscripten_cancel_main_loop();
    page.engine.NotifyQuit();
    storage.Pump();
    EM_ASM({ if (Module.onQuit) Module.onQuit(); });
    return;
  }
  page.engine.RunFrame(page.backend.FrameSeconds());
  if (!page.engine.FatalError().empty()) {
    emscripten_cancel_main_loop();
    Fail(page.engine.FatalError());
    return;
  }
  storage.Pump();
}

// The canvas and its drawing context open while the career's files come from the browser's
// storage; the engine boots once they are there (its settings are the player's).
bool gOpen = false, gFolderRead = false, gBegun = false;

void Begin() {
  if (!gOpen || !gFolderRead || gBegun) return;
  gBegun = true;
  tl::Engine& engine = gPage->engine;
  tl::BootOptions boot;
  boot.gameData = kGameData;
  boot.playerData = kPlayerData;
  std::string error;
  if (!tl::BootEngine(engine, boot, &error) || !tl::RegisterGame(engine, &error)) return Fail(error);
  tl::LanguageChoice::ApplyStored(engine);
  engine.decimalSeparator = tl::DecimalSeparatorFromLocale();
  engine.backend = &gPage->backend;
  tl::InstallFileExchange(&tl::PageFileExchange());  // the options offer the career file
  tl::InspectEngine(&engine);
  if (!engine.LoadSceneNow("MainMenu")) return Fail("the main menu cannot be loaded");
  emscripten_set_main_loop(Frame, 0, 0);
}

void FolderRead() {
  gFolderRead = true;
  Begin();
}

void OpenCanvas() {
  gPage = new Page;  // lives as long as the page
  std::string error;
  if (!gPage->backend.Open(gPage->engine, &tl::PageStorage(), &error)) return Fail(error);
  gOpen = true;
  Begin();
}

}  // namespace

int main() {
  // The career is read from the browser's storage before the first scene.
  tl::PageStorage().Open(kPlayerData, FolderRead);
  OpenCanvas();
  return 0;
}
