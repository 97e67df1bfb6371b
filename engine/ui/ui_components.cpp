/*
 * Ties the widget classes to the text of scene files: a type name such as "Button" leads to its
 * class, and field names lead to member pointers. The FieldReader specializations turn JSON into
 * member types that need their own spelling, namely enums and a map of booleans. They stand ahead
 * of RegisterUiComponents because C++ wants an explicit specialization declared before the first
 * use that would instantiate it. Bad input is reported in two ways: the map reader throws, while
 * the input field's check returns a message.
 */
#include "engine/ui/ui_components.h"

#include "engine/core/component_registry.h"
#include "engine/ui/animation_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/dropdown_item.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text_label.h"

namespace tl {

template <>
struct FieldReader<TextLabel::Align> {
  static void Read(const nlohmann::json& j, LoadContext&, TextLabel::Align& out) {
    using A = TextLabel::Align;
    EnumFieldReader<A>::Read(j, {{"left", A::Left}, {"center", A::Center}, {"right", A::Right}}, out);
  }
};

template <>
struct FieldReader<InputField::ContentType> {
  static void Read(const nlohmann::json& j, LoadContext&, InputField::ContentType& out) {
    using C = InputField::ContentType;
    EnumFieldReader<C>::Read(j, {{"standard", C::Standard}, {"digits", C::Digits}}, out);
  }
};

/// {"name": true, …}: an animation controller's boolean parameters.
template <>
struct FieldReader<std::map<std::string, bool, std::less<>>> {
  static void Read(const nlohmann::json& j, LoadContext&, std::map<std::string, bool, std::less<>>& out) {
    if (!j.is_object()) throw std::runtime_error("expected {\"name\": true or false, …}");
    // What the map held before is replaced, not merged, so {} leaves it empty.
    out.clear();
    for (auto& [k, v] : j.items()) {
      // Numbers, strings and null are refused, not converted: {"a": true, "b": 1} stores a, then
      // throws naming "b".
      if (!v.is_boolean()) throw std::runtime_error("parameter \"" + k + "\" is not true or false");
      out[k] = v.get<bool>();
    }
  }
};

// UiSystem::ButtonKeys looks only for Enter or Escape, so a button with None is reached by pointer
// or by the Tab ring.
template <>
struct FieldReader<Button::Shortcut> {
  static void Read(const nlohmann::json& j, LoadContext&, Button::Shortcut& out) {
    using S = Button::Shortcut;
    EnumFieldReader<S>::Read(j, {{"none", S::None}, {"enter", S::Enter}, {"escape", S::Escape}}, out);
  }
};

namespace {

// An empty result means the field is valid; `field` is set either way. A limit of 0 passes, -1
// gives the message.
std::string CheckInputField(const InputField& f, std::string& field) {
  field = "characterLimit";
  if (f.characterLimit < 0) return "must not be negative (0 means no limit)";
  return {};
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& r) {
  r.Register<TextLabel>("TextLabel")
      .Field("text", &TextLabel::text)
      .Field("color", &TextLabel::color)
      .Field("fontSize", &TextLabel::fontSize)
      .Field("align", &TextLabel::align)
      .Field("wrap", &TextLabel::wrap)
      .Field("bold", &TextLabel::bold)
      .Field("minFontSize", &TextLabel::minFontSize)
      .Field("ellipsis", &TextLabel::ellipsis)
      .Field("style", &TextLabel::style);
  r.Register<Image>("Image")
      .Field("color", &Image::color)
      .Field("sprite", &Image::sprite)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("outlineWidth", &Image::outlineWidth)
      .Field("outlineColor", &Image::outlineColor)
      .Field("style", &Image::style);
  // With acceptsPresses false a button still takes the pointer press from what lies under it, but
  // UiSystem does not click it.
  r.Register<Button>("Button")
      .Field("onClick", &Button::onClick)
      .Field("acceptsPresses", &Button::acceptsPresses)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("shortcut", &Button::shortcut);
  r.Register<AnimationController>("AnimationController")
      .Field("parameters", &AnimationController::parameters);
  r.Register<LocalizedText>("LocalizedText")
      .Field("table", &LocalizedText::table)
      .Field("entry", &LocalizedText::entry);
  r.Register<InputField>("InputField")
      .Field("text", &InputField::text)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("contentType", &InputField::contentType)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholderComponent", &InputField::placeholderComponent)
      .Check(CheckInputField);
  r.Register<Dropdown>("Dropdown")
      .Field("options", &Dropdown::options)
      .Field("captionText", &Dropdown::captionText)
      .Field("captionLabel", &Dropdown::captionLabel);
  // No scene fields: UiSystem::OpenList adds these rows in code and sets their dropdown and index
  // itself.
  r.Register<DropdownItem>("DropdownItem");
}

}  // namespace tl
