#pragma once
// The game's visual language in one table: the palette, the type sizes, the grid, and the
// pressed, disabled and focused looks. Widgets, the UI system, the named styles
// (engine/render/styles.h) and the game's own drawing (the match's star badge) read it here,
// so a colour or a measure is changed in one place.
#include "engine/base/math.h"

namespace tl::look {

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

/// `c` at `alpha` (0–1) opacity.
constexpr Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Sizes in canvas units.
inline constexpr float kTitle = 110, kHeading = 72, kButtonText = 52, kBody = 44, kTableRow = 40,
                       kSmallPrint = 32, kMinimumText = 30;
inline constexpr float kCornerRadius = 28, kOutline = 3, kMargin = 60, kContentWidth = 960;
inline constexpr float kMainActionHeight = 160, kTapMinimum = 120, kRowSpacing = 100;
/// Nothing tappable this close to the top or bottom edge of the canvas.
inline constexpr float kSafeEdge = 80;

/// A pressed button: 8 % darker, its graphic 4 units lower.
inline constexpr float kPressedDarken = 0.08f, kPressedDrop = 4;
/// A disabled element: 40 % opacity.
inline constexpr float kDisabledOpacity = 0.4f;
/// A focused input field's outline.
inline constexpr Color kFocusOutline = kAccent;
/// The ring the keyboard's focus (Tab) draws around a button: light, so that it reads on the
/// accent fill and beside an accent outline alike.
inline constexpr Color kFocusRing = kTextPrimary;
inline constexpr float kFocusRingWidth = 8;

/// `c` as a pressed button shows it.
constexpr Color Pressed(Color c) {
  return {c.r * (1 - kPressedDarken), c.g * (1 - kPressedDarken), c.b * (1 - kPressedDarken), c.a};
}
/// `c` as a disabled element shows it.
constexpr Color Disabled(Color c) { return {c.r, c.g, c.b, c.a * kDisabledOpacity}; }

}  // namespace tl::look
