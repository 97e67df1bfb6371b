#pragma once
// Button: a tappable UI rectangle. A click fires on the release over the
// button that was pressed. Handlers are a component plus one of its
// operations, so the same pair removes them; a click calls the handlers
// present when it began (a handler swapped inside a click does not run on that
// click). Handlers bound in the scene file (`onClick`) run after them.
// While pressed, its graphic shows the pressed look (look::Pressed, look::kPressedDrop);
// while it accepts no presses it shows the disabled look (look::kDisabledOpacity) and
// takes presses without effect.
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tl {

class Image;

class Button : public Component {
 public:
  /// Adds `op` of `component` as a click handler.
  template <class T>
  void AddHandler(T* component, void (T::*op)()) {
    Handler h;
    h.owner = component->Object().Life();
    h.component = component;
    Store(h, op);
    h.call = [component, op] { (component->*op)(); };
    handlers_.push_back(std::move(h));
  }
  /// Removes the handler added with the same component and operation (the first match).
  template <class T>
  void RemoveHandler(T* component, void (T::*op)()) {
    Handler probe;
    Store(probe, op);
    for (size_t i = 0; i < handlers_.size(); ++i)
      if (handlers_[i].component == component && handlers_[i].key == probe.key) {
        handlers_.erase(handlers_.begin() + long(i));
        return;
      }
  }
  size_t HandlerCount() const { return handlers_.size(); }

  /// A completed click: the handlers present now, then the scene-bound actions.
  void Click();

  /// The graphic that shows the pressed and disabled looks: targetGraphic, or the Image on
  /// the button's own object.
  Image* Graphic() const;

  void OnFrame() override;

  std::vector<BoundAction> onClick;  ///< bound in the scene file
  bool acceptsPresses = true;        ///< false: presses are taken but nothing happens (disabled look)
  Ref<Image> targetGraphic;          ///< darkened and moved down while pressed
  bool pressed = false;              ///< held down by the pointer right now
  /// The key that clicks this button while nothing covers it: Enter for a screen's main
  /// action, Escape for a panel's way back (the topmost such button takes the key).
  enum class Shortcut { None, Enter, Escape };
  Shortcut shortcut = Shortcut::None;

 private:
  struct Handler {
    std::shared_ptr<Liveness> owner;
    const void* component = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> key{};
    std::function<void()> call;
  };
  template <class F>
  static void Store(Handler& h, F op) {
    static_assert(sizeof(F) <= sizeof(h.key));
    std::memcpy(h.key.data(), &op, sizeof(F));
  }
  std::vector<Handler> handlers_;
  std::vector<Handler> clickBatch_;
  bool dimmed_ = false;  // the disabled look is on
};

}  // namespace tl
