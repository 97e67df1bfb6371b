/*
 * Fills the three labels of the notice once, at creation, from one string table, and passes the
 * button press on to the engine as a quit request. A label that is unset or has no TextLabel is
 * skipped.
 */
#include "menus/folder_in_use_screen.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

constexpr const char* kTable = "Notices";

void Write(const Ref<GameObject>& at, const std::string& text) {
  if (const GameObject* o = at.Get())
    if (TextLabel* label = o->Get<TextLabel>()) label->text = text;
}

}  // namespace

void FolderInUseScreen::OnCreate() {
  Engine& engine = GetEngine();
  Write(titleLabel, engine.strings.Get(kTable, "FolderInUseTitle"));
  std::string message = engine.strings.Get(kTable, "FolderInUseText");
  constexpr std::string_view kFolder = "{folder}";
  // Only the first marker is replaced; a message without one is shown unchanged.
  if (const size_t at = message.find(kFolder); at != std::string::npos)
    message.replace(at, kFolder.size(), engine.playerDataDir.string());
  Write(messageLabel, message);
  Write(quitLabel, engine.strings.Get(kTable, "FolderInUseQuit"));
}

void FolderInUseScreen::Quit() { GetEngine().RequestQuit(); }

}  // namespace tl
