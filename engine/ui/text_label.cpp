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

void TextLabel::Fit(Vec2 box, float textScale, float pixelsPerUnit) const {
  const size_t hash = std::hash<std::string_view>{}(text);
  Fitted& f = fitted_;
  if (f.textHash == hash && f.fontSize == fontSize && f.width == box.x && f.height == box.y &&
      f.textScale == textScale && f.pixelsPerUnit == pixelsPerUnit && f.wrap == wrap &&
      f.bold == bold && f.minFontSize == minFontSize && f.ellipsis == ellipsis)
    return;
  f = {hash, fontSize, box.x, box.y, textScale, pixelsPerUnit, minFontSize, wrap, bold, ellipsis,
       fontSize, {}, false};
  if (text.empty() || fontSize <= 0 || pixelsPerUnit <= 0) return;
  // Larger text first, then the label's own size, then, when it may shrink, down to its least;
  // the first that fits is drawn, else the least.
  const float least = minFontSize > 0 && minFontSize < fontSize ? minFontSize : fontSize;
  f.drawn = least;
  // A wrapping text that may shrink is first asked to keep its words whole (a long name
  // smaller rather than broken in two), then only to fit.
  bool found = false;
  for (const bool wholeWords : {least < fontSize && wrap, false}) {
    auto fits = [&](float size) {
      return TextFits(text, size, bold, wrap, box, pixelsPerUnit) &&
             (!wholeWords || WrapsBetweenWords(text, size, bold, box.x, pixelsPerUnit));
    };
    for (float size = fontSize * textScale; size > fontSize && !found; size -= kFitStep)
      if (fits(size)) f.drawn = size, found = true;
    for (float size = fontSize; size > least && !found; size -= kFitStep)
      if (fits(size)) f.drawn = size, found = true;
    if (!found && fits(least)) f.drawn = least, found = true;
    if (found || !wholeWords) break;
  }
  if (ellipsis && !wrap && !TextFits(text, f.drawn, bold, false, box, pixelsPerUnit)) {
    f.drawnText = CutWithEllipsis(text, f.drawn, bold, box.x, pixelsPerUnit);
    f.cut = true;
  }
}

float TextLabel::DrawnFontSize(Vec2 box, float textScale, float pixelsPerUnit) const {
  if (textScale <= 1 && minFontSize <= 0) return fontSize;
  Fit(box, textScale, pixelsPerUnit);
  return fitted_.drawn;
}

const std::string& TextLabel::DrawnText(Vec2 box, float textScale, float pixelsPerUnit) const {
  if (!ellipsis) return text;
  Fit(box, textScale, pixelsPerUnit);
  return fitted_.cut ? fitted_.drawnText : text;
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
