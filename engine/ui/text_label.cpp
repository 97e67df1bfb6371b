#include "engine/ui/text_label.h"

#include "engine/core/engine.h"
#include "engine/render/styles.h"

namespace tl {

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

}  // namespace tl
