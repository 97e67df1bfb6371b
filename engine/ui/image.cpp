#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_loader.h"
#include "engine/render/renderer.h"
#include "engine/render/styles.h"

namespace tl {

// A style named in the scene file takes effect when the element is created.
void Image::OnCreate() {
  if (!style.empty() && !ApplyStyle(*this, style))
    GetEngine().log.Error("Image on \"" + Object().Name() + "\": no style named \"" + style + "\"");
}

void WarmSpritesOf(const ScenePlan& plan, const Screen& screen, SpriteLibrary& sprites) {
  auto visit = [&](auto&& self, const ScenePlan::ObjectPlan& o, Vec2 scale) -> void {
    scale = {scale.x * o.transform.scale.x, scale.y * o.transform.scale.y};
    for (const ScenePlan::ComponentPlan& c : o.components) {
      auto* image = dynamic_cast<const Image*>(c.prototype.get());
      if (!image || !image->sprite) continue;
      // As the renderer measures it: the larger side of the rectangle, in pixels.
      const float pixels = std::max(std::abs(o.transform.size.x * scale.x),
                                    std::abs(o.transform.size.y * scale.y)) *
                           screen.Scale();
      sprites.Tessellated(*image->sprite, Renderer::SegmentsForExtent(pixels));
    }
    for (const ScenePlan::ObjectPlan& child : o.children) self(self, child, scale);
  };
  for (const ScenePlan::ObjectPlan& o : plan.objects) visit(visit, o, Vec2{1, 1});
}

}  // namespace tl
