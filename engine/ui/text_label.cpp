#include "engine/ui/text_label.h"

#include "engine/core/engine.h"
#include "engine/render/styles.h"

namespace tl {

// A style named in the scene file takes effect when the element is created.
void TextLabel::OnCreate() {
  if (!style.empty() && !ApplyStyle(*this, style))
    GetEngine().log.Error("TextLabel on \"" + Object().Name() + "\": no style named \"" + style +
                          "\"");
}

}  // namespace tl
