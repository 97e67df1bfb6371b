#include "engine/ui/text_label.h"

#include <cmath>
#include <map>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/scene_loader.h"
#include "engine/render/styles.h"
#include "engine/render/text.h"

namespace tl {

// A style named in the scene file takes effect when the element is created.
void TextLabel::OnCreate() {
  if (!style.empty() && !ApplyStyle(*this, style))
    GetEngine().log.Error("TextLabel on \"" + Object().Name() + "\": no style named \"" + style +
                          "\"");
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
