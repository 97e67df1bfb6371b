#include "engine/platform/input.h"

namespace tl {

Input::Input() {
  text_.reserve(16);
  keys_.reserve(8);
  events_.reserve(32);
}

void Input::Queue(Event::Kind kind, Vec2 at) {
  // Moves in a row leave only the last place.
  if (kind == Event::Move && !events_.empty() && events_.back().kind == Event::Move) {
    events_.back().at = at;
    return;
  }
  events_.push_back({kind, at});
}

void Input::PointerDown(Vec2 p) { Queue(Event::Down, p); }
void Input::PointerMove(Vec2 p) { Queue(Event::Move, p); }
void Input::PointerUp(Vec2 p) { Queue(Event::Up, p); }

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

void Input::BeginFrame(double realTime) {
  if (settleStartsNow_) {
    settleStartsNow_ = false;
    settleFrom_ = realTime;
  }
  if (!settled_) settled_ = realTime - settleFrom_ >= kSettleSeconds - 1e-9;
  bool down = false, up = false;
  size_t seen = 0;
  for (; seen < events_.size(); ++seen) {
    const Event& e = events_[seen];
    if (e.kind == Event::Down && up) break;  // a new press after a release: the next frame's
    position_ = e.at;
    if (e.kind == Event::Down && !held_) {
      held_ = true;
      pressPosition_ = e.at;
      if (settled_)
        down = true;
      else
        ignoreUntilUp_ = true;
    } else if (e.kind == Event::Up && held_) {
      held_ = false;
      // The press began before the scene load or before it settled: neither its hold nor
      // its release is seen.
      if (ignoreUntilUp_)
        ignoreUntilUp_ = false;
      else
        up = true;
    }
  }
  events_.erase(events_.begin(), events_.begin() + long(seen));
  // A capture lasts from the press to its release, the release frame included.
  bool keep = raw_.capturedByUi && !raw_.released;
  raw_.pressed = down;
  raw_.released = up;
  raw_.held = held_ && !ignoreUntilUp_;
  raw_.position = position_;
  raw_.pressPosition = pressPosition_;
  raw_.capturedByUi = keep && !raw_.pressed;
  Publish();
}

void Input::Publish() {
  game_ = raw_;
  if (raw_.capturedByUi) {
    game_.pressed = game_.released = game_.held = false;
  }
}

void Input::ClearEdges() {
  // The events not yet seen change where the pointer is, but make no edge.
  for (const Event& e : events_) {
    position_ = e.at;
    if (e.kind == Event::Down && !held_) pressPosition_ = e.at;
    if (e.kind != Event::Move) held_ = e.kind == Event::Down;
  }
  events_.clear();
  raw_.pressed = raw_.released = raw_.held = false;
  raw_.capturedByUi = false;
  ignoreUntilUp_ = held_;
  settleStartsNow_ = true;
  settled_ = false;
  text_.clear();
  ClearKeys();
  game_ = raw_;
}

}  // namespace tl
