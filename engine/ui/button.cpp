#include "engine/ui/button.h"

namespace tl {

void Button::Click() {
  // The handlers present when the click began; changes made by them apply to the next click.
  clickBatch_ = handlers_;
  for (auto& h : clickBatch_)
    if (h.owner && h.owner->alive && h.call) h.call();
  clickBatch_.clear();
  for (const auto& a : onClick) a.Call();
}

}  // namespace tl
