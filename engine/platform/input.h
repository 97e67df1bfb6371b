#pragma once
// Pointer, keyboard and wheel input: one primary pointer (the left mouse
// button, or the first finger down while none is held), the text typed into
// the focused input field, and the keys and wheel turns that move through an
// open list. The window backend feeds SDL events; the headless backend and
// tests script the same calls. Mouse events that SDL makes up from touches and
// touches it makes up from the mouse are ignored, so one press is never counted
// twice even when the hints below were not set.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

union SDL_Event;

namespace tl {

struct Screen;

struct Pointer {
  bool held = false;      ///< down now
  bool pressed = false;   ///< went down this frame
  bool released = false;  ///< went up this frame
  Vec2 position;          ///< screen pixels, origin top left
  Vec2 pressPosition;     ///< screen pixels where the current (or last) press went down
  bool capturedByUi = false;  ///< the current press belongs to a UI element until its release
};

/// One change typed at the keyboard, in the order it came.
struct TextEdit {
  enum Kind { Insert, Backspace } kind = Insert;
  std::string text;  ///< UTF-8 (Insert)
};

/// The keys the UI acts on outside text fields (Escape is also the phone's back gesture).
enum class Key { Up, Down, PageUp, PageDown, Enter, Escape, Tab, BackTab };

class Input {
 public:
  Input();

  /// The pointer as the game sees it: presses that belong to the UI never show here.
  const Pointer& GamePointer() const { return game_; }
  /// The pointer as the UI sees it.
  const Pointer& RawPointer() const { return raw_; }

  /// Sets SDL's hints so that it makes up no mouse events from touches and no touches from
  /// the mouse. Call before SDL_Init.
  static void ConfigureSdlHints();
  /// Window backend: feeds one SDL event (left mouse button, motion, fingers, wheel, text
  /// input, backspace and paste while a field has the focus, the list keys while none has);
  /// true when it was one of these. Fingers are placed with the
  /// screen size given to AttachScreen.
  bool HandleEvent(const SDL_Event& event);
  /// The screen whose size turns SDL's normalised finger coordinates into pixels.
  void AttachScreen(const Screen* screen) { screen_ = screen; }
  /// Screen pixels per point of SDL's mouse coordinates (a window's or a page's points on a
  /// high-density display; 1 where they are pixels already).
  void SetMousePointScale(float scale) { mousePointScale_ = scale; }

  /// Backends and tests: the pointer went down / moved / went up at screen position `p`.
  void PointerDown(Vec2 p);
  void PointerMove(Vec2 p);
  void PointerUp(Vec2 p);

  /// Text typed (or pasted) for the focused input field; delivered in frame phase 5.
  void TypeText(std::string_view utf8);
  /// The backspace key, delivered in frame phase 5.
  void PressBackspace();
  /// The edits since the last delivery, in order (the UI reads them in phase 5).
  const std::vector<TextEdit>& PendingText() const { return text_; }
  /// Forgets the delivered edits.
  void ClearText() { text_.clear(); }

  /// A key pressed (outside text fields), delivered in frame phase 5.
  void PressKey(Key key) { keys_.push_back(key); }
  /// The mouse wheel turned by `notches` (positive: away from the user, towards earlier
  /// rows), delivered in frame phase 5.
  void Wheel(float notches) { wheel_ += notches; }
  /// The keys since the last delivery, in order.
  const std::vector<Key>& PendingKeys() const { return keys_; }
  /// The wheel's turn since the last delivery, in notches.
  float PendingWheel() const { return wheel_; }
  /// Forgets the delivered keys and wheel turns.
  void ClearKeys() {
    keys_.clear();
    wheel_ = 0;
  }

  /// Starts or stops the platform's text input (the on-screen keyboard, SDL text events)
  /// while an input field has the focus. Does nothing where no video subsystem runs.
  void SetTextInputActive(bool active);
  bool TextInputActive() const { return textInputActive_; }

  /// Seconds of real time after a scene's first frame during which a press is not seen.
  static constexpr double kSettleSeconds = 0.3;

  /// Frame start at `realTime` seconds: the edges of the last frame are gone; events since
  /// then become this frame's. A frame shows at most one press and then its release: a new
  /// press that follows a release in the same frame waits for the next frame, so each edge
  /// keeps its own position. A press that goes down before the scene has settled
  /// (`kSettleSeconds` after the scene's first frame) is not seen, nor its hold, nor its
  /// release: the second click of a double click lands on the new screen and acts on nothing.
  void BeginFrame(double realTime);
  /// The scene's settle time is over: presses are seen from now on.
  bool Settled() const { return settled_; }
  /// Called by the UI in phase 1 when a press landed on an active UI element.
  void CaptureForUi() {
    raw_.capturedByUi = true;
    Publish();
  }
  /// Scene load: a press in one scene is never a release in the next. A pointer still down
  /// is ignored until it goes up, and the new scene's settle time starts with its first frame.
  void ClearEdges();

 private:
  enum class Source { None, Mouse, Finger };
  struct Event {
    enum Kind { Down, Move, Up } kind;
    Vec2 at;  // screen pixels
  };
  void Publish();
  void Queue(Event::Kind kind, Vec2 at);
  Pointer raw_;
  Pointer game_;
  std::vector<Event> events_;  // not yet seen by a frame, in order
  bool held_ = false;          // after the events seen so far
  bool ignoreUntilUp_ = false;  // the press under way is not seen (from a scene before, or unsettled)
  bool settleStartsNow_ = false;  // a scene was loaded: its first frame starts the settle time
  double settleFrom_ = 0;         // seconds of real time of the scene's first frame
  bool settled_ = true;
  Vec2 position_;
  Vec2 pressPosition_;
  Source source_ = Source::None;
  int64_t fingerId_ = 0;
  const Screen* screen_ = nullptr;
  float mousePointScale_ = 1.f;  // screen pixels per mouse point
  Vec2 MouseAt(int x, int y) const {
    return {float(int(float(x) * mousePointScale_)), float(int(float(y) * mousePointScale_))};
  }
  std::vector<TextEdit> text_;
  std::vector<Key> keys_;
  float wheel_ = 0;  // notches
  bool textInputActive_ = false;
};

}  // namespace tl
