/*
 * Collects pointer events as they arrive and turns them into one frame's state in BeginFrame,
 * which must run before that frame's readers. Publish then derives the game's view from the raw
 * one.
 */
#include "engine/input.h"

namespace tl {

void Input::PointerDown(Vec2 p) {
  position_ = p;
  if (!heldNow_) downEvent_ = true;
  heldNow_ = true;
}

void Input::PointerMove(Vec2 p) { position_ = p; }

void Input::PointerUp(Vec2 p) {
  position_ = p;
  if (heldNow_) upEvent_ = true;
  heldNow_ = false;
}

void Input::BeginFrame() {
  // A capture lasts from the press to its release, the release frame included.
  bool keep = raw_.capturedByUi && !raw_.released;
  // A tap that begins and ends between two frames shows pressed and released together, with held
  // false.
  raw_.pressed = downEvent_;
  raw_.released = upEvent_;
  raw_.held = heldNow_;
  raw_.position = position_;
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
  raw_.pressed = raw_.released = false;
  raw_.capturedByUi = false;
  downEvent_ = upEvent_ = false;
  game_ = raw_;
}

}  // namespace tl
