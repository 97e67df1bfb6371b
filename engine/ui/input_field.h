#pragma once
// InputField: a text box the user types into. It keeps its text, a limit on
// its length counted in code points, and a content type; it writes the typed
// text (never the placeholder) into its text child. While it has the focus its
// outline turns accent and a caret blinks after the text. Typing and pasting
// stop at the limit; a digits field takes 0–9 only.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tl {

class TextLabel;
class Image;

class InputField : public Component {
 public:
  enum class ContentType { Standard, Digits };

  InputField() = default;
  /// A copy (from a template) starts without the focus and without a caret of its own.
  InputField(const InputField& o)
      : Component(o), text(o.text), placeholder(o.placeholder),
        characterLimit(o.characterLimit), contentType(o.contentType),
        textComponent(o.textComponent), placeholderComponent(o.placeholderComponent) {}

  std::string text;              ///< what the user typed (UTF-8)
  std::string placeholder;       ///< shown while `text` is empty
  int characterLimit = 0;        ///< in code points; 0 = no limit
  ContentType contentType = ContentType::Standard;
  Ref<TextLabel> textComponent;  ///< the child that shows the typed text
  Ref<TextLabel> placeholderComponent;  ///< the child that shows the placeholder

  /// Types `utf8` at the end as the user would: control characters are dropped, a digits
  /// field drops anything but 0–9, and nothing goes past the limit.
  void Type(std::string_view utf8);
  /// Removes the last code point.
  void Backspace();
  /// True while the field has the focus.
  bool Focused() const { return focused_; }

  /// Seconds of real time the caret stays on, then off.
  static constexpr double kCaretBlink = 0.53;

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  friend class UiSystem;
  void SetFocus(bool focused);  // UiSystem only
  void ShowText();
  void PlaceCaret();

  bool focused_ = false;
  double focusedAt_ = 0;
  Ref<Image> caret_;
  Ref<Image> outline_;
  Color outlineColor_;
  std::string shown_;  // the text last written into the text child
};

}  // namespace tl
