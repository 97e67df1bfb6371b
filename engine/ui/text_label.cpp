#include "engine/ui/text_label.h"

#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/scene_loader.h"
#include "engine/render/styles.h"
#include "engine/render/text.h"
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

void WarmTextOf(const ScenePlan& plan, const Screen& screen) {
  std::map<std::pair<bool, int>, std::string> faces;  // (bold, pixels) → its labels' texts
  auto visit = [&](auto&& self, const ScenePlan::ObjectPlan& o, float scale) -> void {
    scale *= std::abs(o.transform.scale.y);
    for (const ScenePlan::ComponentPlan& c : o.components) {
      auto* prototype = dynamic_cast<const TextLabel*>(c.prototype.get());
      if (!prototype) continue;
      TextLabel label(*prototype);
      if (!label.style.empty()) ApplyStyle(label, label.style);  // as its OnCreate will
      const int pixels = int(std::lround(label.fontSize * scale * screen.Scale()));
      if (pixels > 0) faces[{label.bold, pixels}] += label.text;
    }
    for (const ScenePlan::ObjectPlan& child : o.children) self(self, child, scale);
  };
  for (const ScenePlan::ObjectPlan& o : plan.objects) visit(visit, o, 1.f);
  std::string ascii;
  for (char c = ' '; c <= '~'; ++c) ascii += c;
  for (auto& [face, texts] : faces) Fonts::Warm(face.first, face.second, ascii + texts);
}

}  // namespace tl
