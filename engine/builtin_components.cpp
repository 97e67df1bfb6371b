/*
 * Ties the names that scene data uses for labels, images, sprites, cameras and canvases to C++
 * types and their members in a ComponentRegistry. Label alignment is an enum, so it gets its own
 * reader, which the registration of the "align" field relies on.
 */
#include "engine/builtin_components.h"

#include "engine/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {

// Has to stand before RegisterEngineComponents: a specialisation must be declared before the first
// use that would instantiate the general template.
template <>
struct FieldReader<TextLabel::Align> {
  static void Read(const nlohmann::json& j, LoadContext&, TextLabel::Align& out) {
    // A value that is not a string becomes "", which matches no name and so ends in the same error
    // as a misspelt one; `out` is then left unchanged.
    std::string s = j.is_string() ? j.get<std::string>() : "";
    if (s == "left") out = TextLabel::Align::Left;
    else if (s == "center") out = TextLabel::Align::Center;
    else if (s == "right") out = TextLabel::Align::Right;
    else throw std::runtime_error("expected \"left\", \"center\" or \"right\"");
  }
};

void RegisterEngineComponents(ComponentRegistry& r) {
  r.Register<TextLabel>("TextLabel")
      .Field("text", &TextLabel::text)
      .Field("color", &TextLabel::color)
      .Field("fontSize", &TextLabel::fontSize)
      .Field("align", &TextLabel::align)
      .Field("wrap", &TextLabel::wrap)
      .Field("bold", &TextLabel::bold);
  r.Register<Image>("Image")
      .Field("color", &Image::color)
      .Field("sprite", &Image::sprite)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("outlineWidth", &Image::outlineWidth)
      .Field("outlineColor", &Image::outlineColor);
  r.Register<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("order", &SpriteRenderer::order)
      .Field("size", &SpriteRenderer::size);
  r.Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("background", &Camera::background);
  // No fields are bound, so only the type name is registered.
  r.Register<Canvas>("Canvas");
}

}  // namespace tl
