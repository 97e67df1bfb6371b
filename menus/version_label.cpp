/*
 * Writes the build's version at creation; an object without a TextLabel is left alone.
 */
#include "menus/version_label.h"

#include "engine/core/game_object.h"
#include "engine/ui/text_label.h"

namespace tl {

void VersionLabel::OnCreate() {
  if (TextLabel* label = Object().Get<TextLabel>()) label->text = std::string("v") + TOUCHLINE_VERSION;
}

}  // namespace tl
