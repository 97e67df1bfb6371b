/*
 * Fills three labels once, at creation, from the "Notices" table: a FolderRefusal found among the
 * services selects the lock wording, and without one the in-use wording is shown.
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
  const FolderRefusal* refusal = engine.services.Find<FolderRefusal>();
  Write(titleLabel, engine.strings.Get(kTable, refusal ? "FolderLockTitle" : "FolderInUseTitle"));
  std::string message = engine.strings.Get(kTable, refusal ? "FolderLockText" : "FolderInUseText");
  // Replaces only the first occurrence of a mark. A text without the mark is left as it is, so a
  // translation that drops one still shows.
  auto fill = [&](std::string_view mark, const std::string& with) {
    if (const size_t at = message.find(mark); at != std::string::npos) message.replace(at, mark.size(), with);
  };
  fill("{folder}", engine.playerDataDir.string());
  if (refusal) fill("{reason}", refusal->reason);
  Write(messageLabel, message);
  Write(quitLabel, engine.strings.Get(kTable, "FolderInUseQuit"));
}

void FolderInUseScreen::Quit() { GetEngine().RequestQuit(); }

}  // namespace tl
