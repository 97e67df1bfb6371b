// Styles named in scene files take effect when the element is created.
#include "engine/core/engine.h"
#include "engine/render/styles.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {

void Image::OnCreate() {
  if (!style.empty() && !ApplyStyle(*this, style))
    GetEngine().log.Error("Image on \"" + Object().Name() + "\": no style named \"" + style + "\"");
}

void TextLabel::OnCreate() {
  if (!style.empty() && !ApplyStyle(*this, style))
    GetEngine().log.Error("TextLabel on \"" + Object().Name() + "\": no style named \"" + style +
                          "\"");
}

}  // namespace tl
