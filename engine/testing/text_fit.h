#pragma once
// Whether a text fits the label that shows it: laid out as the renderer lays it
// out (the same fonts, wrapping and line height at the screen's pixel size), it
// must keep within the label's box: no more lines than the box is tall (the last
// line counted at the type's own size, without the leading under it), no line
// wider than the box, and no word broken in two because it is wider than a line.
#include <string>
#include <string_view>

namespace tl {
class GameObject;
}

namespace tl::testing {

/// What of `text` would not fit the box of the label on `object` when drawn at
/// `pixelsPerUnit` screen pixels per canvas unit; empty when it fits. The fonts must be open.
std::string TextOverflow(const GameObject& object, std::string_view text, float pixelsPerUnit);

/// The screen scales a fit is checked at: the default 540 × 960 window and a 1080 × 1920 phone.
inline constexpr float kCheckedScales[] = {0.5f, 1.0f};

}  // namespace tl::testing
