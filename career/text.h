#pragma once
// Text values of the career record: shared, immutable, and possibly absent.
// Absent (null) is distinct from empty. Two members that hold the very same
// object (the kit number that is the chosen number) are written to the save
// file once, the second as a reference, and come back sharing one object.
#include <memory>
#include <string>
#include <string_view>

namespace tl {

/// A text value; null means absent.
using Text = std::shared_ptr<const std::string>;

/// A new text object holding `value`.
inline Text MakeText(std::string value) {
  return std::make_shared<const std::string>(std::move(value));
}

/// The text's content, or `fallback` when it is absent.
inline std::string TextOr(const Text& text, std::string_view fallback) {
  return text ? *text : std::string(fallback);
}

/// True when both are absent or both hold equal content (objects may differ).
inline bool SameContent(const Text& a, const Text& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}

}  // namespace tl
