#pragma once
// Text measurement in canvas units, for layout that depends on a text's width
// (the input field's caret, cutting long names with "…") or on its lines.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace tl {

/// Width of `text` (one line) at `fontSize` canvas units.
float MeasureTextWidth(std::string_view text, float fontSize, bool bold);
/// The lines a TextLabel draws `text` in when it wraps within `width` canvas units at
/// `fontSize`, on a screen of `pixelsPerUnit` pixels per canvas unit: the renderer's own
/// wrapping at the sizes it uses. Empty when the fonts are not open.
std::vector<std::string> WrappedLines(std::string_view text, float fontSize, bool bold, float width,
                                      float pixelsPerUnit = 1);

/// The size of `text` as a TextLabel draws it at `fontSize` canvas units, wrapped (when `wrap`)
/// within `boxWidth`: the widest line and the lines' height (1.25 × the size each), in canvas
/// units, on a screen of `pixelsPerUnit` pixels per unit. Zero when the fonts are not open.
Vec2 TextExtent(std::string_view text, float fontSize, bool bold, bool wrap, float boxWidth,
                float pixelsPerUnit = 1);
/// True when `text`, wrapped within `width` canvas units at `fontSize`, keeps every word whole:
/// no word (between blanks and line breaks) is wider than a line.
bool WrapsBetweenWords(std::string_view text, float fontSize, bool bold, float width,
                       float pixelsPerUnit = 1);

/// `text` cut at a code point, blanks before the cut dropped, with "…" after it, so that the
/// line fits `width` canvas units at `fontSize`; `text` itself when it fits whole.
std::string CutWithEllipsis(std::string_view text, float fontSize, bool bold, float width,
                            float pixelsPerUnit = 1);

/// True when `text` at `fontSize` fits a rectangle of `box` canvas units: every line within its
/// width, and the lines within its height (a single line may be taller than a low rectangle).
bool TextFits(std::string_view text, float fontSize, bool bold, bool wrap, Vec2 box,
              float pixelsPerUnit = 1);

}  // namespace tl
