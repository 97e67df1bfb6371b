/*
 * Rebuilds the label's text from its table entry when OnFrame sees that an input differs from the
 * one last shown.
 */
#include "engine/ui/localized_text.h"

#include "engine/core/engine.h"
#include "engine/ui/text_label.h"

namespace tl {

void LocalizedText::SetEntry(std::string newEntry) {
  entry = std::move(newEntry);
  Refresh();
}

void LocalizedText::SetArgument(const std::string& key, std::string value) {
  arguments[key] = std::move(value);
  // Arguments are not compared in OnFrame, so this flag alone triggers the refresh; several calls
  // in a frame cost one.
  dirty_ = true;
}

void LocalizedText::OnFrame() {
  if (dirty_ || entry != shownEntry_ || table != shownTable_ ||
      GetEngine().strings.Language() != shownLanguage_)
    Refresh();
}

void LocalizedText::Refresh() {
  auto* label = Object().Get<TextLabel>();
  // Recorded before the early return, so a missing label or entry does not cause a refresh every
  // frame.
  shownTable_ = table;
  shownEntry_ = entry;
  shownLanguage_ = GetEngine().strings.Language();
  dirty_ = false;
  if (!label || entry.empty()) return;
  std::string text = GetEngine().strings.Get(table, entry);
  for (auto& [key, value] : arguments) StringTables::FillSlot(text, key, value);
  label->text = std::move(text);
}

}  // namespace tl
