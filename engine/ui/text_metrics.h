#pragma once
// Text measurement in canvas units, for layout that depends on a text's width
// (the input field's caret, cutting long names with "…") or on its lines.
#include <string>
#include <string_view>
#include <vector>

namespace tl {

/// Width of `text` (one line) at `fontSize` canvas units.
float MeasureTextWidth(std::string_view text, float fontSize, bool bold);
/// The lines a TextLabel draws `text` in when it wraps within `width` canvas units at
/// `fontSize`, on a screen of `pixelsPerUnit` pixels per canvas unit: the renderer's own
/// wrapping at the sizes it uses. Empty when the fonts are not open.
std::vector<std::string> WrappedLines(std::string_view text, float fontSize, bool bold, float width,
                                      float pixelsPerUnit = 1);

}  // namespace tl
