#pragma once
// Text measurement in canvas units, for layout that depends on a text's width
// (the input field's caret, cutting long names with "…").
#include <string_view>

namespace tl {

/// Width of `text` (one line) at `fontSize` canvas units.
float MeasureTextWidth(std::string_view text, float fontSize, bool bold);

}  // namespace tl
