/*
 * Chooses between a full-disk and a not-writable wording by the error number kept in the
 * UnwritableFolder service, then writes the labels once, at creation.
 */
#include "menus/folder_not_writable_screen.h"

#include <cerrno>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

constexpr const char* kTable = "Notices";

void Write(const Ref<GameObject>& at, const std::string& text) {
  if (const GameObject* o = at.Get())
    if (TextLabel* label = o->Get<TextLabel>()) label->text = text;
}

}  // namespace

void FolderNotWritableScreen::OnCreate() {
  Engine& engine = GetEngine();
  const UnwritableFolder* folder = engine.services.Find<UnwritableFolder>();
  // Without the service the number is 0, which matches neither full-disk code, so the not-writable
  // wording is shown.
  const int why = folder ? folder->errorNumber : 0;
  // A used-up quota (EDQUOT) reads as a full disk; EROFS and EACCES, for instance, fall to the
  // other wording.
  const bool full = why == ENOSPC || why == EDQUOT;
  Write(titleLabel, engine.strings.Get(kTable, full ? "FolderFullTitle" : "FolderNotWritableTitle"));
  std::string message = engine.strings.Get(kTable, full ? "FolderFullText" : "FolderNotWritableText");
  constexpr std::string_view kFolder = "{folder}";
  // The folder recorded with the error is named in preference to the engine's own, as the two can
  // differ.
  if (const size_t at = message.find(kFolder); at != std::string::npos)
    message.replace(at, kFolder.size(), (folder ? folder->folder : engine.playerDataDir).string());
  Write(messageLabel, message);
  Write(quitLabel, engine.strings.Get(kTable, "FolderInUseQuit"));
}

void FolderNotWritableScreen::Quit() { GetEngine().RequestQuit(); }

}  // namespace tl
