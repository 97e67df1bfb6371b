/*
 * Gives images and text labels their look by style name. Both overloads search a constant table
 * for an exact, case-sensitive match, copy that row's values into the widget and return true. An
 * unknown name returns false and leaves the widget as it was. The two tables are separate, so an
 * image style name means nothing to a label.
 */
#include "engine/render/styles.h"

#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {

bool ApplyStyle(Image& image, std::string_view style) {
  using namespace look;
  struct Look {
    std::string_view name;
    Color fill;
    float radius, outline;
    Color line;
  };
  static constexpr Look kLooks[] = {
      {"panel", kPanel, kCornerRadius, 0, kPanelLine},
      {"primaryButton", kAccent, kCornerRadius, 0, kAccent},
      {"secondaryButton", kPanel, kCornerRadius, kOutline, kAccent},
      {"inputField", kPanel, kCornerRadius, kOutline, kPanelLine},
      {"inputFieldFocused", kPanel, kCornerRadius, kOutline, kFocusOutline},
      {"lightCard", kLightCard, kCornerRadius, 0, kLightCard},
      {"rowBand", Color{1, 1, 1, 0.05f}, 0, 0, kPanelLine},
      {"ownRowBand", WithAlpha(kAccent, 0.35f), 0, 0, kAccent},
      {"headingBar", kPanelLine, kCornerRadius, 0, kPanelLine},
  };
  for (auto& l : kLooks)
    if (l.name == style) {
      // All five fields are written, even an outline colour with zero width, so no value of an
      // earlier style survives. Going from "inputField" to "inputFieldFocused" therefore changes
      // just the line colour, and going back restores it.
      image.sprite = nullptr;
      image.color = l.fill;
      image.cornerRadius = l.radius;
      image.outlineWidth = l.outline;
      image.outlineColor = l.line;
      return true;
    }
  return false;
}

bool ApplyStyle(TextLabel& label, std::string_view style) {
  using namespace look;
  struct Look {
    std::string_view name;
    Color color;
    float size;
    bool bold;
  };
  static constexpr Look kLooks[] = {
      {"title", kTextPrimary, kTitle, true},
      {"heading", kTextPrimary, kHeading, true},
      {"buttonText", kTextOnAccent, kButtonText, true},
      {"buttonTextLight", kTextPrimary, kButtonText, true},
      {"body", kTextPrimary, kBody, false},
      {"secondary", kTextSecondary, kBody, false},
      {"tableRow", kTextPrimary, kTableRow, false},
      {"small", kTextSecondary, kSmallPrint, false},
      {"placeholder", kTextSecondary, kBody, false},
      {"onLightCard", kTextOnAccent, kBody, false},
  };
  for (auto& l : kLooks)
    if (l.name == style) {
      // Colour, size and weight are set together; "buttonText" and "buttonTextLight" differ in
      // colour alone.
      label.color = l.color;
      label.fontSize = l.size;
      label.bold = l.bold;
      return true;
    }
  return false;
}

}  // namespace tl
