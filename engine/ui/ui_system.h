#pragma once
// The UI's share of the frame: routing presses to UI elements (phase 1) and
// delivering clicks, picks and text input (phase 5).
namespace tl {

class Engine;

class UiSystem {
 public:
  /// Phase 1: a press that lands on an active UI element belongs to the UI until its release.
  void RoutePointer(Engine& engine);
  /// Phase 5: clicks, dropdown picks and typed text.
  void DeliverEvents(Engine& engine);
  /// Scene load: forget pressed and focused elements.
  void Reset();
};

}  // namespace tl
