#pragma once
// The game's visual language as reusable styles: the palette, the type sizes
// and the looks of panels, buttons, fields and table rows. Scene files name
// them ("style": "primaryButton" on an Image, "style": "buttonText" on a
// TextLabel); code applies them with ApplyStyle. A style sets every field it
// names when the object is created, so give a styled element no colours of
// its own.
#include <string_view>

#include "engine/base/math.h"

namespace tl {

class Image;
class TextLabel;

namespace look {

// Colours.
inline constexpr Color kBackground = Color::From255(12, 22, 40);
inline constexpr Color kPanel = Color::From255(24, 38, 64, 240);  // 94 % opacity
inline constexpr Color kPanelLine = Color::From255(52, 72, 104);
inline constexpr Color kTextPrimary = Color::From255(245, 247, 250);
inline constexpr Color kTextSecondary = Color::From255(160, 174, 196);
inline constexpr Color kAccent = Color::From255(255, 196, 0);
inline constexpr Color kTextOnAccent = Color::From255(20, 20, 20);
inline constexpr Color kSuccess = Color::From255(0, 200, 110);
inline constexpr Color kFailure = Color::From255(235, 64, 52);
inline constexpr Color kLightCard = Color::From255(245, 247, 250);

// Sizes in canvas units.
inline constexpr float kTitle = 110, kHeading = 72, kButtonText = 52, kBody = 44, kTableRow = 40,
                       kSmallPrint = 32, kMinimumText = 30;
inline constexpr float kCornerRadius = 28, kOutline = 3, kMargin = 60, kContentWidth = 960;
inline constexpr float kMainActionHeight = 160, kTapMinimum = 120, kRowSpacing = 100;

/// A pressed button: 8 % darker (its object moves 4 units lower).
inline constexpr float kPressedDarken = 0.08f, kPressedDrop = 4;
Color Pressed(Color c);
/// A disabled element: 40 % opacity.
Color Disabled(Color c);

}  // namespace look

/// Applies the named style; false when there is no such style for that element.
///   Image: "panel", "primaryButton", "secondaryButton", "inputField", "inputFieldFocused",
///          "lightCard", "rowBand", "ownRowBand", "headingBar"
///   TextLabel (colour, size, boldness; the alignment stays as given): "title", "heading",
///          "buttonText" (dark on accent), "buttonTextLight", "body", "secondary", "tableRow",
///          "small", "placeholder", "onLightCard"
bool ApplyStyle(Image& image, std::string_view style);
bool ApplyStyle(TextLabel& label, std::string_view style);

}  // namespace tl
