#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {

void Button::Click() {
  // The handlers present when the click began; changes made by them apply to the next click.
  clickBatch_ = handlers_;
  for (auto& h : clickBatch_)
    if (h.owner && h.owner->alive && h.call) h.call();
  clickBatch_.clear();
  for (const auto& a : onClick) a.Call();
}

Image* Button::Graphic() const {
  if (Image* g = targetGraphic.Get()) return g;
  return Object().Get<Image>();
}

void Button::OnFrame() {
  // Scripts switch acceptsPresses at any time; the look follows on the next frame.
  bool dim = !acceptsPresses;
  if (dim == dimmed_) return;
  dimmed_ = dim;
  float k = dim ? kDisabledOpacity : 1 / kDisabledOpacity;
  if (Image* g = Graphic()) g->color.a *= k;
  auto fade = [k](GameObject& o) {
    if (auto* label = o.Get<TextLabel>()) label->color.a *= k;
  };
  fade(Object());
  for (GameObject* child : Object().Children()) fade(*child);
}

}  // namespace tl
