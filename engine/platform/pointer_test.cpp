// The primary pointer: SDL's mouse and finger streams, scene loads, the camera's
// screen-to-world conversion; and the text elements fed by string tables.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <string>

#include "engine/render/camera.h"
#include "engine/testing/harness.h"
#include "engine/ui/animation_controller.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

using testing::Harness;
using testing::HarnessOptions;

// The event starts zeroed, so fields not set here read as 0. A `which` of 0 stands for an ordinary
// mouse; SDL_TOUCH_MOUSEID marks an event made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                      Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// x and y are fractions of the window, as SDL sends them, not pixels. The default touch device
// differs from SDL_MOUSE_TOUCHID, so the finger counts as a real one.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Feeds hand-made SDL events straight to an Input, with no window. The screen is attached before
// any event because finger positions are scaled by its size.
class PointerTest : public ::testing::Test {
 protected:
  PointerTest() { input.AttachScreen(&screen); }
  // One frame: the events, then the frame's edges.
  const Pointer& Frame(std::initializer_list<SDL_Event> events) {
    // All events go in before BeginFrame, which turns them into this frame's pressed and released
    // edges.
    for (const auto& e : events) input.HandleEvent(e);
    input.BeginFrame(time += 1.0 / 60);
    // A reference to the input's own pointer, not a copy: a test keeps `p` from its first Frame
    // and reads the new state through it after later ones.
    return input.RawPointer();
  }
  double time = 0;  // seconds of real time
  Screen screen;
  Input input;
};

TEST_F(PointerTest, TheLeftMouseButtonIsThePointer) {
  const Pointer& p = Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)});
  EXPECT_TRUE(p.pressed && p.held && !p.released);
  EXPECT_EQ(p.position, (Vec2{100, 200}));
  Frame({MouseMotion(120, 260)});
  EXPECT_FALSE(p.pressed);
  EXPECT_TRUE(p.held);
  EXPECT_EQ(p.position, (Vec2{120, 260}));
  // The press position stays where the button went down while the position follows the mouse.
  EXPECT_EQ(p.pressPosition, (Vec2{100, 200}));
  Frame({MouseButton(SDL_MOUSEBUTTONUP, 130, 270)});
  EXPECT_TRUE(p.released && !p.held);
  // A frame without events ends the released edge, which lasts a single frame.
  Frame({});
  EXPECT_FALSE(p.released);
}

TEST_F(PointerTest, OtherButtonsAndMouseEventsMadeUpFromTouchesAreIgnored) {
  // Each event meets a different check: the wrong button, a mouse event made from a touch, and a
  // touch made from the mouse.
  const Pointer& p = Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
                            MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                            Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
  EXPECT_FALSE(p.pressed || p.held);
}

TEST_F(PointerTest, TheFirstFingerIsThePointerInPixelsAndOthersAreIgnoredUntilItLifts) {
  const Pointer& p = Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)});
  EXPECT_TRUE(p.pressed && p.held);
  EXPECT_EQ(p.position, (Vec2{270, 240}));  // 540 × 960
  // A second finger, and the mouse, while the first is down.
  Frame({Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f),
         MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), MouseMotion(6, 6), Finger(SDL_FINGERUP, 8, 0.8f, 0.8f)});
  // Finger 8 fails the ownership and id checks and the mouse is refused while a finger owns the
  // pointer, so not even the position moves.
  EXPECT_FALSE(p.pressed || p.released);
  EXPECT_TRUE(p.held);
  EXPECT_EQ(p.position, (Vec2{270, 240}));
  Frame({Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f)});
  // 0.25 × 540 = 135 and 0.5 × 960 = 480.
  EXPECT_EQ(p.position, (Vec2{135, 480}));
  Frame({Finger(SDL_FINGERUP, 7, 0.25f, 0.5f)});
  EXPECT_TRUE(p.released && !p.held);
  // Now a new finger may take over.
  Frame({Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f)});
  // Finger 7's release freed the pointer, so a finger with another id is accepted.
  EXPECT_TRUE(p.pressed);
}

TEST_F(PointerTest, APressAndReleaseInOneFrameAreBothSeen) {
  const Pointer& p = Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 50, 60), MouseButton(SDL_MOUSEBUTTONUP, 50, 60)});
  // A tap shorter than a frame must not be lost: both edges show although held is already false.
  EXPECT_TRUE(p.pressed && p.released && !p.held);
}

// A frame's edges read as one press, then its release. A release followed by a new press in
// the same frame would read as a tap at the new press's place: the new press waits for the
// next frame, so the release is seen where it happened and the new press where it went down.
TEST_F(PointerTest, AReleaseAndANewPressInOneFrameAreSeenInTwoFrames) {
  struct Case {
    const char* name;
    std::initializer_list<SDL_Event> events;
    bool pressed, released;  // in the first frame
    bool heldAfter;          // in the second frame
  };
  const Case cases[] = {
      {"release, then press",
       {MouseButton(SDL_MOUSEBUTTONUP, 110, 210), MouseButton(SDL_MOUSEBUTTONDOWN, 300, 400)},
       false, true, true},
      {"release, then a whole tap",
       {MouseButton(SDL_MOUSEBUTTONUP, 110, 210), MouseButton(SDL_MOUSEBUTTONDOWN, 300, 400),
        MouseButton(SDL_MOUSEBUTTONUP, 300, 400)},
       false, true, false},
      {"finger up, then another finger down",
       {Finger(SDL_FINGERUP, 4, 110.f / 540, 210.f / 960), Finger(SDL_FINGERDOWN, 5, 300.f / 540, 400.f / 960)},
       false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first and third cases end with the pointer still down, so each case starts from a fresh
    // Input. That one has no screen yet, and without it finger fractions would not become pixels.
    input = Input();
    input.AttachScreen(&screen);
    // The first press must come from the device that the case releases, because a release from a
    // device that does not own the pointer is dropped.
    bool finger = std::string(c.name).rfind("finger", 0) == 0;
    Frame({finger ? Finger(SDL_FINGERDOWN, 4, 100.f / 540, 200.f / 960) : MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)});
    const Pointer& p = Frame(c.events);
    EXPECT_EQ(p.pressed, c.pressed);
    EXPECT_EQ(p.released, c.released);
    EXPECT_FALSE(p.held);
    // The release is read at (110, 210), not at the waiting press's (300, 400). The tolerance
    // covers fractions such as 110/540, which are not exact in a float.
    EXPECT_NEAR(p.position.x, 110, 0.01);
    EXPECT_NEAR(p.position.y, 210, 0.01);
    EXPECT_NEAR(p.pressPosition.x, 100, 0.01);
    Frame({});
    EXPECT_TRUE(p.pressed);
    // In the whole-tap case the delayed press brings its own release along, so both edges show in
    // the second frame; in the others the pointer is still held.
    EXPECT_EQ(p.released, !c.heldAfter);
    EXPECT_EQ(p.held, c.heldAfter);
    EXPECT_NEAR(p.pressPosition.x, 300, 0.01);
    EXPECT_NEAR(p.pressPosition.y, 400, 0.01);
    Frame({});
    // The delayed press is delivered once and not repeated.
    EXPECT_FALSE(p.pressed || p.released);
  }
}

TEST_F(PointerTest, TextEventsCountOnlyWhileAFieldTakesText) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "ab");
  SDL_Event backspace{};
  backspace.type = SDL_KEYDOWN;
  backspace.key.keysym.sym = SDLK_BACKSPACE;
  // Dropped, as no field takes text yet; the same event is sent again once one does.
  input.HandleEvent(text);
  EXPECT_TRUE(input.PendingText().empty());
  input.SetTextInputActive(true);  // no video subsystem here: only the flag changes
  input.HandleEvent(text);
  input.HandleEvent(backspace);
  input.HandleEvent(text);
  // The edits keep the order they arrived in: "ab", a backspace, "ab". The backspace is stored as
  // an edit of its own rather than applied to the text before it.
  ASSERT_EQ(input.PendingText().size(), 3u);
  EXPECT_EQ(input.PendingText()[0].text, "ab");
  EXPECT_EQ(input.PendingText()[1].kind, TextEdit::Backspace);
  input.SetTextInputActive(false);
}

TEST(PointerScenes, APressHeldAcrossASceneLoadIsNeverAReleaseInTheNext) {
  Harness h(HarnessOptions::EngineOnly());
  const char* scene = R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]}]})";
  h.LoadText("A", scene);
  // A press made before the scene settles would be ignored, and the test needs one that scene A
  // sees.
  h.LetTheSceneSettle();
  h.PressScreen({100, 100});
  h.RunFrames(1);
  EXPECT_TRUE(h.engine().input.GamePointer().pressed);
  h.LoadText("B", scene);
  const Pointer& p = h.engine().input.GamePointer();
  // Checked before any frame of B has run: the load itself must clear the pressed edge left over
  // from A.
  EXPECT_FALSE(p.pressed || p.released);
  h.RunFrames(1);
  EXPECT_FALSE(p.held);
  h.ReleaseScreen({100, 100});
  h.RunFrames(1);
  // The press belonged to A, so its release is swallowed as well; B would otherwise get a release
  // with no press before it.
  EXPECT_FALSE(p.released);
  h.LetTheSceneSettle();
  h.PressScreen({200, 200});
  h.RunFrames(1);
  EXPECT_TRUE(p.pressed && p.held);
}

TEST(PointerScenes, APressBeforeTheSceneHasSettledIsNeverSeen) {
  // The second click of a double click lands on the new scene: neither its press, its
  // hold nor its release is seen, by the game or by the UI; the next press is.
  const int settleFrames = int(Input::kSettleSeconds * 60);  // 18 frames of 1/60 s
  struct Case {
    int pressFrame;  // frames of the scene run before the press
    int hold;        // frames it is held
    bool seen;
  };
  // With 18 settling frames, the presses come after 0, 0, 16, 17 and 19 frames. The holds of 40
  // and 30 frames outlast the settling time, to show that an early press does not come alive
  // later. A press after exactly 18 frames is not covered.
  for (Case c : {Case{0, 1, false}, Case{0, 40, false}, Case{settleFrames - 2, 1, false},
                 Case{settleFrames - 1, 30, false}, Case{settleFrames + 1, 1, true}}) {
    SCOPED_TRACE(::testing::Message() << "press after " << c.pressFrame << " frames, held " << c.hold);
    Harness h(HarnessOptions::EngineOnly());
    h.LoadText("A", R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]}]})");
    h.RunFrames(c.pressFrame);
    h.PressScreen({100, 100});
    h.RunFrames(1);
    const Pointer& raw = h.engine().input.RawPointer();
    EXPECT_EQ(raw.pressed, c.seen);
    // The raw pointer hides the early press too, so whatever reads either pointer is covered.
    EXPECT_EQ(h.engine().input.GamePointer().pressed, c.seen);
    // One frame of the hold has already run; a hold of 1 adds none.
    h.RunFrames(c.hold - 1);
    EXPECT_EQ(raw.held, c.seen);
    h.ReleaseScreen({100, 100});
    h.RunFrames(1);
    EXPECT_EQ(raw.released, c.seen);
    h.LetTheSceneSettle();
    h.PressScreen({200, 200});
    h.RunFrames(1);
    // An ignored press must not leave the pointer stuck for the next one.
    EXPECT_TRUE(raw.pressed && raw.held) << "a settled press is seen";
  }
}

TEST(PointerScenes, TheCameraTurnsScreenPixelsIntoWorldPoints) {
  Harness h(HarnessOptions::EngineOnly());
  h.LoadText("A", R"({"objects": [{"name": "Main Camera", "position": [1, 2],
                     "components": [{"type": "Camera", "orthographicSize": 5}]}]})");
  Camera* cam = Camera::Main(h.engine());
  ASSERT_NE(cam, nullptr);
  const Screen& s = h.engine().screen;
  struct Case {
    Vec2 pixels, world;
  };
  // Size 5 is half the view's height, so 960 pixels span 10 units, or 96 pixels a unit. The width
  // is 540 / 96 = 5.625 units, half of it 2.8125: the right edge is at 1 + 2.8125 = 3.8125. Pixel
  // y grows downwards and world y upwards, so pixel row 0 is at 2 + 5 = 7.
  for (const Case& c : {Case{{270, 480}, {1, 2}}, Case{{270, 0}, {1, 7}}, Case{{540, 960}, {3.8125f, -3}},
                        Case{{0, 480}, {-1.8125f, 2}}}) {
    Vec2 w = cam->ScreenToWorld(s, c.pixels);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    // The way back must give the same pixels, which ties the two conversions together.
    Vec2 back = cam->WorldToScreen(s, w);
    EXPECT_NEAR(back.x, c.pixels.x, 1e-3);
    EXPECT_NEAR(back.y, c.pixels.y, 1e-3);
  }
}

TEST(TextElements, LocalizedTextFindsItsTableUnderAnAliasAndFollowsItsEntry) {
  Harness h(HarnessOptions::EngineOnly());
  auto strings = h.DataDir() / "strings";
  std::filesystem::create_directories(strings / "en");
  std::ofstream(strings / "aliases.json") << R"({"spiker": "Spiker"})";
  std::ofstream(strings / "en" / "Spiker.json") << R"({"goal": "Goal!", "miss": "Wide."})";
  // Opened before the scene loads, because the labels are expected to hold their text right after
  // the load, with no frame run.
  h.engine().strings.Open(strings, "en", h.engine().log);
  h.LoadText("A", R"({"objects": [
    {"name": "Lower", "components": [{"type": "TextLabel"}, {"type": "LocalizedText", "table": "spiker", "entry": "goal"}]},
    {"name": "Upper", "components": [{"type": "TextLabel"}, {"type": "LocalizedText", "table": "Spiker", "entry": "miss"}]},
    {"name": "Net", "components": [{"type": "AnimationController", "parameters": {"onGoal": true}}]}]})");
  EXPECT_EQ(h.Get<TextLabel>("Lower").text, "Goal!");
  EXPECT_EQ(h.Get<TextLabel>("Upper").text, "Wide.");
  // A changed entry reaches the label within one frame, with no call to refresh it.
  h.Get<LocalizedText>("Upper").entry = "goal";
  h.RunFrames(1);
  EXPECT_EQ(h.Get<TextLabel>("Upper").text, "Goal!");
  auto& net = h.Get<AnimationController>("Net");
  EXPECT_TRUE(net.GetBool("onGoal"));
  net.SetBool("onGoal", false);
  EXPECT_FALSE(net.GetBool("onGoal"));
  // A parameter nobody set reads as false rather than failing.
  EXPECT_FALSE(net.GetBool("never set"));
}

}  // namespace
}  // namespace tl
