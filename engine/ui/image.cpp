#include "engine/ui/image.h"

#include "engine/core/engine.h"
#include "engine/render/styles.h"

namespace tl {

// A style named in the scene file takes effect when the element is created.
void Image::OnCreate() {
  if (!style.empty() && !ApplyStyle(*this, style))
    GetEngine().log.Error("Image on \"" + Object().Name() + "\": no style named \"" + style + "\"");
}

}  // namespace tl
