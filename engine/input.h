#pragma once
// Pointer input: one primary pointer (the left mouse button, or the first
// finger down while none is held). The backend feeds it; tests script it.
#include "engine/math.h"

union SDL_Event;

namespace tl {

struct Pointer {
  bool held = false;      ///< down now
  bool pressed = false;   ///< went down this frame
  bool released = false;  ///< went up this frame
  Vec2 position;          ///< screen pixels, origin top left
  bool capturedByUi = false;  ///< the current press belongs to a UI element until its release
};

class Input {
 public:
  /// The pointer as the game sees it: presses that belong to the UI never show here.
  const Pointer& GamePointer() const { return game_; }
  /// The pointer as the UI sees it.
  const Pointer& RawPointer() const { return raw_; }

  /// Window backend: feeds one SDL mouse, touch or text event; true when it was one.
  bool HandleEvent(const SDL_Event& event);

  /// Backends: the pointer went down / moved / went up at screen position `p`.
  void PointerDown(Vec2 p);
  void PointerMove(Vec2 p);
  void PointerUp(Vec2 p);

  /// Frame start: the edges of the last frame are gone; events since then become this frame's.
  void BeginFrame();
  /// Called by the UI in phase 1 when a press landed on an active UI element.
  void CaptureForUi() {
    raw_.capturedByUi = true;
    Publish();
  }
  /// Scene load: a press in one scene is never a release in the next.
  void ClearEdges();

 private:
  void Publish();
  Pointer raw_;
  Pointer game_;
  bool downEvent_ = false, upEvent_ = false;
  bool heldNow_ = false;
  Vec2 position_;
};

}  // namespace tl
