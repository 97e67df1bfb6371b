#include "engine/platform/input.h"

namespace tl {

Input::Input() { text_.reserve(16); }

void Input::PointerDown(Vec2 p) {
  position_ = p;
  if (!heldNow_) {
    downEvent_ = true;
    pressPosition_ = p;
  }
  heldNow_ = true;
}

void Input::PointerMove(Vec2 p) { position_ = p; }

void Input::PointerUp(Vec2 p) {
  position_ = p;
  if (heldNow_) upEvent_ = true;
  heldNow_ = false;
}

void Input::TypeText(std::string_view utf8) {
  if (utf8.empty()) return;
  // Consecutive typing joins one edit, so a burst of keys costs one string.
  if (!text_.empty() && text_.back().kind == TextEdit::Insert) {
    text_.back().text.append(utf8);
    return;
  }
  text_.push_back({TextEdit::Insert, std::string(utf8)});
}

void Input::PressBackspace() { text_.push_back({TextEdit::Backspace, {}}); }

void Input::BeginFrame() {
  if (ignoreUntilUp_) {
    // The press began before the scene load: neither its hold nor its release is seen.
    if (upEvent_ && !heldNow_) ignoreUntilUp_ = false;
    if (upEvent_) upEvent_ = false;
    if (ignoreUntilUp_) downEvent_ = false;
  }
  // A capture lasts from the press to its release, the release frame included.
  bool keep = raw_.capturedByUi && !raw_.released;
  raw_.pressed = downEvent_;
  raw_.released = upEvent_;
  raw_.held = heldNow_ && !ignoreUntilUp_;
  raw_.position = position_;
  raw_.pressPosition = pressPosition_;
  raw_.capturedByUi = keep && !raw_.pressed;
  downEvent_ = upEvent_ = false;
  Publish();
}

void Input::Publish() {
  game_ = raw_;
  if (raw_.capturedByUi) {
    game_.pressed = game_.released = game_.held = false;
  }
}

void Input::ClearEdges() {
  raw_.pressed = raw_.released = raw_.held = false;
  raw_.capturedByUi = false;
  downEvent_ = upEvent_ = false;
  ignoreUntilUp_ = heldNow_;
  text_.clear();
  game_ = raw_;
}

}  // namespace tl
