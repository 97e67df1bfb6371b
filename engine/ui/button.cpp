#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/render/look.h"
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
  // The disabled look, and back: the alpha each had is scaled, so a script's colours stay.
  auto show = [dim](Color& c) {
    c = dim ? look::Disabled(c) : Color{c.r, c.g, c.b, c.a / look::kDisabledOpacity};
  };
  if (Image* g = Graphic()) show(g->color);
  auto fade = [&show](GameObject& o) {
    if (auto* label = o.Get<TextLabel>()) show(label->color);
  };
  fade(Object());
  for (GameObject* child : Object().Children()) fade(*child);
}

}  // namespace tl
