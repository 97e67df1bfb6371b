/*
 * Turns the DamagedSave record among the engine's services into the menu's note. OnCreate hides
 * the panel; OnFrame then checks the record each frame, and when it holds untold damage, picks two
 * string-table entries by its kind, fills the labels and shows the panel. The told flag lives in
 * that shared record, not in this component, so a newly loaded menu stays quiet.
 */
#include "menus/save_damage_note.h"

#include <string>
#include <string_view>

#include "career/save_status.h"
#include "engine/core/engine.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

constexpr const char* kTable = "Notices";

// Does nothing when the reference is empty or its object has no TextLabel.
void Write(const Ref<GameObject>& at, const std::string& text) {
  if (const GameObject* o = at.Get())
    if (TextLabel* label = o->Get<TextLabel>()) label->text = text;
}

// The string-table entries of the heading and the message.
std::pair<const char*, const char*> EntriesFor(DamagedSave::Kind kind) {
  switch (kind) {
    case DamagedSave::Kind::kRestored: return {"CareerFileDamagedTitle", "CareerFileRestored"};
    case DamagedSave::Kind::kNotRestored: return {"CareerFileDamagedTitle", "CareerFileNotRestored"};
    case DamagedSave::Kind::kReadFromBackup:
      return {"CareerFileDamagedTitle", "CareerFileReadFromBackup"};
    case DamagedSave::Kind::kMissingRestored:
      return {"CareerFileMissingTitle", "CareerFileMissingRestored"};
    case DamagedSave::Kind::kNone: break;
  }
  // Reached for kNone, which OnFrame turns away before it looks up any entry.
  return {nullptr, nullptr};
}

}  // namespace

void SaveDamageNote::OnCreate() {
  if (GameObject* panel = notePanel.Get()) panel->SetActive(false);
}

void SaveDamageNote::OnFrame() {
  Engine& engine = GetEngine();
  DamagedSave* damage = engine.services.Find<DamagedSave>();
  if (!damage || damage->told || damage->kind == DamagedSave::Kind::kNone) return;
  const auto [title, text] = EntriesFor(damage->kind);
  std::string message = engine.strings.Get(kTable, text);
  constexpr std::string_view kFile = "{file}";
  // Only the first "{file}" gives way to keptAs, such as player.mrd.bad; a message without it
  // stays whole.
  if (const size_t at = message.find(kFile); at != std::string::npos)
    message.replace(at, kFile.size(), damage->keptAs);
  Write(titleLabel, engine.strings.Get(kTable, title));
  Write(textLabel, message);
  if (GameObject* panel = notePanel.Get()) panel->SetActive(true);
  // From the next frame on, the check at the top returns early.
  damage->told = true;
}

}  // namespace tl
