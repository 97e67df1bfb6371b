/*
 * Each frame picks a sprite from the commentary's exact colour and lets that choice decide whether
 * the badge shows.
 */
#include "match/commentary_mark.h"

#include "career/settings_keys.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {

void CommentaryMark::OnCreate() {
  safe_ = GetEngine().settings.Get(settings_keys::kSafeColours) == 1;
}

void CommentaryMark::OnFrame() {
  GameObject* b = badge.Get();
  if (!b) return;
  const TextLabel* line = commentary.Get();
  const Sprite* mark = nullptr;
  if (safe_ && line && !line->text.empty()) {
    if (line->color == colors::kGreen) mark = goal;
    else if (line->color == colors::kRed) mark = out;
  }
  // With no mark the icon keeps its last sprite, since the badge is hidden anyway.
  if (mark)
    if (GameObject* icon = b->FindChild("Icon"))
      if (auto* picture = icon->Get<Image>()) picture->sprite = mark;
  // Switches the badge only when its state has to change.
  if (b->ActiveSelf() != (mark != nullptr)) b->SetActive(mark != nullptr);
}

}  // namespace tl
