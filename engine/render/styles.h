#pragma once
// The game's visual language as named styles: the looks of panels, buttons,
// fields and table rows, built from the look table (engine/render/look.h).
// Scene files name them ("style": "primaryButton" on an Image, "style":
// "buttonText" on a TextLabel); code applies them with ApplyStyle. A style sets every field it
// names when the object is created, so give a styled element no colours of
// its own.
#include <string_view>

#include "engine/render/look.h"

namespace tl {

class Image;
class TextLabel;

/// Applies the named style; false when there is no such style for that element.
///   Image: "panel", "primaryButton", "secondaryButton", "inputField", "inputFieldFocused",
///          "lightCard", "rowBand", "ownRowBand", "headingBar"
///   TextLabel (colour, size, boldness; the alignment stays as given): "title", "heading",
///          "buttonText" (dark on accent), "buttonTextLight", "body", "secondary", "tableRow",
///          "small", "placeholder", "onLightCard"
bool ApplyStyle(Image& image, std::string_view style);
bool ApplyStyle(TextLabel& label, std::string_view style);

}  // namespace tl
