#include "engine/ui/text_label.h"

#include <functional>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/render/styles.h"
#include "engine/ui/text_metrics.h"

namespace tl {

namespace {

constexpr float kFitStep = 2;  // canvas units a larger size gives up at a time until the text fits

}  // namespace

// A style named in the scene file takes effect when the element is created, and so
// does the language.
void TextLabel::OnCreate() {
  Engine& engine = GetEngine();
  if (!style.empty() && !ApplyStyle(*this, style))
    engine.log.Error("TextLabel on \"" + Object().Name() + "\": no style named \"" + style + "\"");
  created_ = true;
  wording_ = text;
  if (engine.strings.Language() != "en") Show(engine.strings.Translate(wording_));
}

void TextLabel::Retranslate() {
  if (!created_ || text != (shown_.empty() ? wording_ : shown_)) return;
  Show(GetEngine().strings.Translate(wording_));
}

// A translation equal to the wording (English, a name) is not kept twice.
void TextLabel::Show(std::string translated) {
  if (translated == wording_) {
    shown_.clear();
    text = wording_;
  } else {
    shown_ = translated;
    text = std::move(translated);
  }
}

float TextLabel::DrawnFontSize(Vec2 box, float textScale, float pixelsPerUnit) const {
  if (textScale <= 1 || text.empty() || fontSize <= 0) return fontSize;
  const size_t hash = std::hash<std::string_view>{}(text);
  Fitted& f = fitted_;
  if (f.textHash == hash && f.fontSize == fontSize && f.width == box.x && f.height == box.y &&
      f.textScale == textScale && f.pixelsPerUnit == pixelsPerUnit && f.wrap == wrap &&
      f.bold == bold)
    return f.drawn;
  f = {hash, fontSize, box.x, box.y, textScale, pixelsPerUnit, wrap, bold, fontSize};
  for (float size = fontSize * textScale; size > fontSize; size -= kFitStep)
    if (TextFits(text, size, bold, wrap, box, pixelsPerUnit)) {
      f.drawn = size;
      break;
    }
  return f.drawn;
}

}  // namespace tl
