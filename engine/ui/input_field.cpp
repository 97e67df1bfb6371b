#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/text_metrics.h"

namespace tl {
namespace {

// Length of the UTF-8 sequence that starts with `lead`; 0 for a byte that cannot start one.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return lead >= 0xC2 ? 2 : 0;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return lead <= 0xF4 ? 4 : 0;
  return 0;
}

}  // namespace

int InputField::CodePoints(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void InputField::Type(std::string_view utf8) {
  int count = CodePoints(text);
  for (size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    size_t len = SequenceLength(lead);
    bool whole = len > 0 && i + len <= utf8.size();
    for (size_t k = 1; whole && k < len; ++k)
      whole = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
    if (!whole) {  // a broken sequence: skip the byte
      ++i;
      continue;
    }
    std::string_view cp = utf8.substr(i, len);
    i += len;
    if (len == 1 && (lead < 0x20 || lead == 0x7F)) continue;  // one line, no control keys
    if (contentType == ContentType::Digits && !(len == 1 && lead >= '0' && lead <= '9')) continue;
    if (characterLimit > 0 && count >= characterLimit) break;
    text.append(cp);
    ++count;
  }
  ShowText();
}

void InputField::Backspace() {
  if (text.empty()) return;
  size_t at = text.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  text.erase(at);
  ShowText();
}

void InputField::ShowText() {
  if (auto* label = textComponent.Get()) {
    if (label->text != text) label->text = text;
  }
  shown_ = text;
  if (auto* ph = placeholderComponent.Get()) {
    if (ph->text.empty() && !placeholder.empty()) ph->text = placeholder;
    GameObject& po = ph->Object();
    bool separate = &po != &Object() && (!textComponent || &po != &textComponent->Object());
    if (separate && po.ActiveSelf() != text.empty()) po.SetActive(text.empty());
  }
}

void InputField::OnEnable() { ShowText(); }

void InputField::OnDisable() {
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
      frame->outlineColor = kFocusOutline;
    } else if (auto* o = outline_.Get()) {
      o->outlineColor = outlineColor_;
    }
  }
  if (focused) {
    focusedAt_ = engine.clock.realTime;
    if (!caret_) {
      // Made at the first focus and kept (hidden) after: the field's last child, drawn over the text.
      GameObject* host = textComponent ? &textComponent->Object() : &Object();
      GameObject* caretObject = engine.CreateObject("Caret", host);
      const ComponentType* type = engine.registry.Find("Image");
      auto image = std::make_unique<Image>();
      Image* raw = image.get();
      caretObject->AddComponent(std::move(image), type ? &type->name : nullptr);
      caret_ = caretObject->RefTo(raw);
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
  float fontSize = label ? label->fontSize : 44.f;
  Color color = label ? label->color : Color::From255(245, 247, 250);
  Transform& t = caret->Object().transform;
  t.size = {4, fontSize * 1.2f};
  float x = 0;
  if (label) {
    float width = MeasureTextWidth(text, fontSize, label->bold);
    float box = label->Object().transform.size.x;
    switch (label->align) {
      case TextLabel::Align::Left: x = -box * 0.5f + width + 4; break;
      case TextLabel::Align::Center: x = width * 0.5f + 4; break;
      case TextLabel::Align::Right: x = box * 0.5f + 4; break;
    }
  }
  t.position = {x, 0, 0};
  double phase = std::fmod(GetEngine().clock.realTime - focusedAt_, 2 * kCaretBlink);
  color.a = phase < kCaretBlink ? color.a : 0.f;
  caret->color = color;
}

}  // namespace tl
