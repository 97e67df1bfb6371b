// The SDL side of input: mouse, fingers and keyboard text into the primary
// pointer and the focused field's text; the wheel and the list keys.
#include <SDL.h>

#include "engine/platform/input.h"
#include "engine/render/screen.h"

namespace tl {

// SDL can turn touches into mouse events and the mouse into touches. With both off, a gesture
// arrives from one device only; HandleEvent still drops events that carry the made-up ids.
void Input::ConfigureSdlHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// True means the event's type belongs to input, even when the event itself is dropped. source_
// names the device that owns the pointer: a finger needs it free, and then keeps the mouse and
// other fingers out until it lifts.
bool Input::HandleEvent(const SDL_Event& e) {
  // SDL gives finger positions as fractions of the window: (0.5, 0.25) on a 540 × 960 screen
  // becomes (270, 240). With no screen attached the fractions pass through unscaled.
  auto fingerPixels = [this](float nx, float ny) {
    float w = screen_ ? float(screen_->width) : 1.f, h = screen_ ? float(screen_->height) : 1.f;
    return Vec2{nx * w, ny * h};
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (source_ == Source::Finger) return true;
      source_ = Source::Mouse;
      PointerDown(MouseAt(e.button.x, e.button.y));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (source_ != Source::Mouse) return true;
      source_ = Source::None;
      PointerUp(MouseAt(e.button.x, e.button.y));
      return true;
    case SDL_MOUSEMOTION:
      // Motion with no button down passes too, so the mouse can hover.
      if (e.motion.which == SDL_TOUCH_MOUSEID || source_ == Source::Finger) return true;
      PointerMove(MouseAt(e.motion.x, e.motion.y));
      return true;
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::None) return true;
      source_ = Source::Finger;
      fingerId_ = int64_t(e.tfinger.fingerId);
      PointerDown(fingerPixels(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERMOTION:
      if (source_ != Source::Finger || int64_t(e.tfinger.fingerId) != fingerId_) return true;
      PointerMove(fingerPixels(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERUP:
      if (source_ != Source::Finger || int64_t(e.tfinger.fingerId) != fingerId_) return true;
      source_ = Source::None;
      PointerUp(fingerPixels(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_TEXTINPUT:
      if (textInputActive_) TypeText(e.text.text);
      return true;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      float notches = float(e.wheel.y);
      // A flipped wheel reports its signs reversed: -1 is turned back into 1 here.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      // A purely sideways scroll has y == 0 and is not passed on.
      if (notches != 0) Wheel(notches);
      return true;
    }
    case SDL_KEYDOWN:
      // A focused field keeps the keyboard for its text: these keys do nothing there.
      if (!textInputActive_) {
        switch (e.key.keysym.sym) {
          case SDLK_UP: PressKey(Key::Up); return true;
          case SDLK_DOWN: PressKey(Key::Down); return true;
          case SDLK_PAGEUP: PressKey(Key::PageUp); return true;
          case SDLK_PAGEDOWN: PressKey(Key::PageDown); return true;
          case SDLK_RETURN:
          case SDLK_KP_ENTER: PressKey(Key::Enter); return true;
          case SDLK_ESCAPE: PressKey(Key::Escape); return true;
          case SDLK_AC_BACK: PressKey(Key::Escape); return true;  // a phone's back gesture
          case SDLK_TAB: PressKey(e.key.keysym.mod & KMOD_SHIFT ? Key::BackTab : Key::Tab); return true;
          default: return false;
        }
      }
      // Reached only while a field takes text, since each case of the switch above returns.
      if (e.key.keysym.sym == SDLK_BACKSPACE) {
        PressBackspace();
        return true;
      }
      if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) {
        if (char* clip = SDL_GetClipboardText()) {
          TypeText(clip);
          // SDL hands over its own copy of the clipboard, which the caller must free.
          SDL_free(clip);
        }
        return true;
      }
      return false;
    default:
      return false;
  }
}

void Input::SetTextInputActive(bool active) {
  if (active == textInputActive_) return;
  // Set before the video check, so that headless runs accept text events as well.
  textInputActive_ = active;
  // Headless runs have no video subsystem: SDL's text input needs one.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (active)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

}  // namespace tl
