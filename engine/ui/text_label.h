#pragma once
// TextLabel: UTF-8 text on the canvas, in a colour of four floats 0–1 (clamped
// when drawn), a size in canvas units, an alignment, and wrapping within the
// object's rectangle (`transform.size`; the text is centred vertically in it).
// A `style` (engine/render/styles.h) sets the colour, size and boldness when
// the object is created.
//
// The text a label has when it is created is the screens' English wording: it is
// shown in the current language (StringTables::Translate) and shown anew when the
// language changes, for as long as no script has written another text.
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
  /// Shows the wording the label was created with in the current language, unless a script
  /// has written another text since.
  void Retranslate();

  /// The size the text is drawn at, in canvas units, in a rectangle of `box` canvas units
  /// with `pixelsPerUnit` screen pixels per unit: `fontSize` × `textScale`, made smaller
  /// until the text fits — a wrapping label's lines within the rectangle's height (one line
  /// may be taller than a low rectangle), a single line within its width — but not below
  /// `fontSize`, or below `minFontSize` where that is set (the size a text too long for its
  /// rectangle may shrink to). Kept until the text, a size, the rectangle or the scale changes.
  float DrawnFontSize(Vec2 box, float textScale, float pixelsPerUnit) const;
  /// The text as drawn at DrawnFontSize: `text`, or, with `ellipsis` on a single line that is
  /// still too wide, its start cut with "…" (the label's `text` keeps the whole).
  const std::string& DrawnText(Vec2 box, float textScale, float pixelsPerUnit) const;

  std::string text;
  Color color = colors::kWhite;
  float fontSize = look::kBody;  ///< canvas units
  Align align = Align::Center;
  bool wrap = true;
  bool bold = false;
  /// canvas units; a text too wide (or, wrapping, too tall) for its rectangle at `fontSize` is
  /// drawn smaller, down to this size; 0: never smaller than `fontSize`
  float minFontSize = 0;
  /// a single line still too wide at its smallest size is drawn cut with "…"
  bool ellipsis = false;
  std::string style;  ///< a named look; empty: the fields as given

 private:
  void Show(std::string translated);

  bool created_ = false;  // OnCreate has taken the wording
  std::string wording_;   // the English text the label was created with
  std::string shown_;     // its translation as last written into `text`; empty: the wording

  // What the drawn size was last worked out for, and that size.
  struct Fitted {
    size_t textHash = 0;
    float fontSize = 0, width = 0, height = 0, textScale = 0, pixelsPerUnit = 0;
    float minFontSize = 0;
    bool wrap = false, bold = false, ellipsis = false;
    float drawn = 0;
    std::string drawnText;  // the text as drawn, when it is cut
    bool cut = false;
  };
  mutable Fitted fitted_;
  void Fit(Vec2 box, float textScale, float pixelsPerUnit) const;
};

/// Opens the faces and loads the glyphs that the labels of a scene file need at `screen`'s
/// scale (their own texts and the printable ASCII letters), so that its first frame finds
/// them ready: a start-up does this while its window opens (see Fonts::Warm).
void WarmTextOf(const ScenePlan& plan, const Screen& screen);

}  // namespace tl
