#pragma once
// TextLabel: UTF-8 text on the canvas, in a colour of four floats 0–1 (clamped
// when drawn), a size in canvas units, an alignment, and wrapping within the
// object's rectangle (`transform.size`; the text is centred vertically in it).
// A `style` (engine/render/styles.h) sets the colour, size and boldness when
// the object is created.
#include <string>

#include "engine/core/component.h"
#include "engine/base/math.h"
#include "engine/render/look.h"

namespace tl {

struct ScenePlan;
struct Screen;

class TextLabel : public Component {
 public:
  enum class Align { Left, Center, Right };

  void OnCreate() override;

  std::string text;
  Color color = colors::kWhite;
  float fontSize = look::kBody;  ///< canvas units
  Align align = Align::Center;
  bool wrap = true;
  bool bold = false;
  std::string style;  ///< a named look; empty: the fields as given
};

/// Opens the faces and loads the glyphs that the labels of a scene file need at `screen`'s
/// scale (their own texts and the printable ASCII letters), so that its first frame finds
/// them ready: a start-up does this while its window opens (see Fonts::Warm).
void WarmTextOf(const ScenePlan& plan, const Screen& screen);

}  // namespace tl
