#pragma once
// TextLabel: UTF-8 text on the canvas (or in the world), in a colour of four
// floats 0–1 (clamped when drawn), a size in canvas units, an alignment, and
// wrapping within the object's rectangle.
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace tl {

class TextLabel : public Component {
 public:
  enum class Align { Left, Center, Right };

  std::string text;
  Color color = colors::kWhite;
  float fontSize = 44;  ///< canvas units
  Align align = Align::Center;
  bool wrap = true;
  bool bold = false;
};

}  // namespace tl
