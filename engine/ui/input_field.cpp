/*
 * Edits `text` and mirrors it into the child labels. Type and Backspace show their change at once,
 * while OnFrame finds writes by scripts by comparing `text` with `shown_`. SetFocus swaps the
 * outline colour and creates or hides the caret, which OnFrame then places anew each frame while
 * the focus lasts.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/base/utf8.h"
#include "engine/core/engine.h"
#include "engine/render/look.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/text_metrics.h"

namespace tl {

void InputField::Type(std::string_view utf8) {
  int count = CountCodePoints(text);
  // The loop has no increment: DecodeUtf8 moves `i`, and must do so on failure too or the loop
  // would not end.
  for (size_t i = 0; i < utf8.size();) {
    size_t start = i;
    uint32_t cp = 0;
    if (!DecodeUtf8(utf8, i, cp)) continue;  // a broken sequence: its byte is skipped
    if (cp < 0x20 || cp == 0x7F) continue;   // one line, no control keys
    if (contentType == ContentType::Digits && !(cp >= '0' && cp <= '9')) continue;
    // Tested after the filters, so dropped characters use up no room: a digits field holding "12"
    // with limit 3, given "a34", becomes "123".
    if (characterLimit > 0 && count >= characterLimit) break;
    text.append(utf8.substr(start, i - start));
    ++count;
  }
  ShowText();
}

void InputField::Backspace() {
  if (text.empty()) return;
  text.erase(LastCodePointStart(text));
  ShowText();
}

void InputField::ShowText() {
  if (auto* label = textComponent.Get()) {
    if (label->text != text) label->text = text;
  }
  shown_ = text;
  if (auto* ph = placeholderComponent.Get()) {
    if (ph->text.empty() && !placeholder.empty()) ph->text = GetEngine().strings.Translate(placeholder);
    GameObject& po = ph->Object();
    // Hiding the placeholder switches off its whole object, so this is done only when that object
    // is neither the field nor the text child.
    bool separate = &po != &Object() && (!textComponent || &po != &textComponent->Object());
    if (separate && po.ActiveSelf() != text.empty()) po.SetActive(text.empty());
  }
}

void InputField::OnEnable() { ShowText(); }

void InputField::OnDisable() {
  // Losing the focus here restores the outline and hides the caret.
  if (focused_) SetFocus(false);
}

void InputField::OnFrame() {
  if (text != shown_) ShowText();  // a script wrote `text`
  if (focused_) PlaceCaret();
}

void InputField::SetFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  Engine& engine = GetEngine();
  if (auto* frame = Object().Get<Image>()) {
    if (focused) {
      outline_ = Object().RefTo(frame);
      outlineColor_ = frame->outlineColor;
      frame->outlineColor = look::kFocusOutline;
    } else if (auto* o = outline_.Get()) {
      o->outlineColor = outlineColor_;
    }
  }
  if (focused) {
    // Set before PlaceCaret, so the blink starts at phase 0 with the caret visible.
    focusedAt_ = engine.clock.realTime;
    if (!caret_) {
      // Made at the first focus and kept (hidden) after: the field's last child, drawn over the text.
      GameObject* host = textComponent ? &textComponent->Object() : &Object();
      GameObject* caretObject = engine.CreateObject("Caret", host);
      caret_ = caretObject->RefTo(&engine.AddComponent<Image>(*caretObject, "Image"));
    }
    PlaceCaret();
  } else if (auto* c = caret_.Get()) {
    c->color.a = 0;
  }
}

void InputField::PlaceCaret() {
  Image* caret = caret_.Get();
  if (!caret) return;
  TextLabel* label = textComponent.Get();
  // The drawn size can exceed `fontSize` when the text scale is above 1; the caret must match it.
  float fontSize = label ? label->DrawnFontSize(label->Object().transform.size,
                                                GetEngine().screen.textScale,
                                                GetEngine().screen.Scale())
                         : look::kBody;
  Color color = label ? label->color : look::kTextPrimary;
  Transform& t = caret->Object().transform;
  t.size = {4, fontSize * 1.2f};
  float x = 0;
  if (label) {
    float width = MeasureTextWidth(text, fontSize, label->bold);
    float box = label->Object().transform.size.x;
    // x counts from the label's middle. With a 200 wide box and 60 wide text, left gives -100 + 60
    // + 4 = -36 and centre 30 + 4 = 34; right-aligned text ends at the box edge, so its width does
    // not matter.
    switch (label->align) {
      case TextLabel::Align::Left: x = -box * 0.5f + width + 4; break;
      case TextLabel::Align::Center: x = width * 0.5f + 4; break;
      case TextLabel::Align::Right: x = box * 0.5f + 4; break;
    }
  }
  t.position = {x, 0, 0};
  // One cycle is 1.06 s: 0.7 s after focus the caret is off, at 1.2 s the phase is 0.14 and it is
  // on.
  double phase = std::fmod(GetEngine().clock.realTime - focusedAt_, 2 * kCaretBlink);
  color.a = phase < kCaretBlink ? color.a : 0.f;
  caret->color = color;
}

}  // namespace tl
