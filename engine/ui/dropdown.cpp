/*
 * Keeps the caption label in step with the pick, on each valid pick and whenever the component is
 * enabled.
 */
#include "engine/ui/dropdown.h"

#include "engine/core/game_object.h"
#include "engine/ui/text_label.h"

namespace tl {

void Dropdown::Pick(int index) {
  if (index < 0 || index >= int(options.size())) return;
  value = index;
  picked = true;
  if (auto* label = captionLabel.Get()) label->text = ShownText();
}

const std::string& Dropdown::ShownText() const {
  // The range is tested again because `options` may have been cleared since the pick.
  if (picked && value >= 0 && value < int(options.size())) return options[size_t(value)];
  return captionText;
}

void Dropdown::OnEnable() {
  if (auto* label = captionLabel.Get()) label->text = ShownText();
}

}  // namespace tl
