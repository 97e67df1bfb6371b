/*
 * Gives a component's registered type name, or a fixed placeholder before one is set, and forwards
 * timed steps to the engine.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"

namespace tl {

const std::string& Component::TypeName() const {
  static const std::string kUnregistered = "(unregistered)";
  return typeName_ ? *typeName_ : kUnregistered;
}

void Component::StartSequence(double seconds, std::function<void()> step) {
  GetEngine().StartSequence(*this, seconds, std::move(step));
}

}  // namespace tl
