// Buttons, input fields and dropdowns driven by the scripted pointer and keyboard
// through the real frame, from scene text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/look.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

using testing::Harness;
using testing::HarnessOptions;

// Points at the running fixture's journal. It is null outside a test, and Note then drops the
// line, so handlers and probes can call Note without knowing whether a test is listening.
std::vector<std::string>* gJournal = nullptr;
void Note(std::string line) {
  if (gJournal) gJournal->push_back(std::move(line));
}

// Counts what the game sees of the pointer, every frame.
class GameProbe : public Component {
 public:
  // Adds the pointer's flags up as numbers, so each counter is a count of frames in which the flag
  // was set, not of separate presses: one press kept down for five frames adds 5 to held but 1 to
  // pressed.
  void OnFrame() override {
    const Pointer& p = GetEngine().input.GamePointer();
    pressed += p.pressed;
    held += p.held;
    released += p.released;
    if (noteFrames) Note("frame");
    // Works once per request: the name is cleared whether or not an object was found, so a test
    // can show the element again without the next frame hiding it once more.
    if (!hideInFrame.empty()) {
      if (GameObject* o = GetEngine().FindByName(hideInFrame)) o->SetActive(false);
      hideInFrame.clear();
    }
  }
  int pressed = 0, held = 0, released = 0;
  bool noteFrames = false;
  std::string hideInFrame;  ///< hidden by the next frame step
};

// Click handlers; SwapToB replaces itself with B inside the click.
class ClickTarget : public Component {
 public:
  void A() { Note(Object().Name() + ".A"); }
  void B() { Note(Object().Name() + ".B"); }
  // Changes the button's handlers while that button is running them, which is the case under test.
  // The button field must be set beforehand, as it is used here without a check.
  void SwapToB() {
    Note(Object().Name() + ".Swap");
    button->RemoveHandler(this, &ClickTarget::SwapToB);
    button->AddHandler(this, &ClickTarget::B);
  }
  // Reached from the scene text instead of AddHandler: Play's onClick entry names this operation
  // and passes "play", which puts "bound.play" in the journal.
  void Bound(std::string word) { Note("bound." + word); }
  Button* button = nullptr;
};

// The elements stand in a column at x = 0, 200 units apart, from Play at 600 down to Side at -200.
// Play covers y 520 to 680 and Side ends at -260, so a press at (0, -700) misses every one of
// them; the tests use that point as empty ground. Two fields have a child called Text, which is
// why the component references spell out the path from the field.
constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "Game", "components": [{"type": "GameProbe"}, {"type": "ClickTarget"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "position": [0, 600], "size": [400, 160], "components": [
      {"type": "Image", "color": [1, 0.8, 0, 1]},
      {"type": "Button", "onClick": [{"target": {"component": "Game/ClickTarget"},
                                       "operation": "Bound", "argument": "play"}]}],
     "children": [{"name": "Play Label", "size": [400, 160],
                   "components": [{"type": "TextLabel", "text": "Play"}]}]},
    {"name": "Quit", "position": [0, 400], "size": [400, 160], "components": [
      {"type": "Image"}, {"type": "Button"}]},
    {"name": "Name", "position": [0, 200], "size": [600, 120], "components": [
      {"type": "Image", "outlineWidth": 3, "outlineColor": {"rgb255": [52, 72, 104]}},
      {"type": "InputField", "characterLimit": 5, "placeholder": "Your name",
       "textComponent": {"component": "Name/Text/TextLabel"},
       "placeholderComponent": {"component": "Name/Placeholder/TextLabel"}}],
     "children": [
       {"name": "Placeholder", "size": [560, 120], "components": [{"type": "TextLabel", "align": "left"}]},
       {"name": "Text", "size": [560, 120], "components": [{"type": "TextLabel", "align": "left"}]}]},
    {"name": "Number", "position": [0, 0], "size": [600, 120], "components": [
      {"type": "Image"},
      {"type": "InputField", "characterLimit": 2, "contentType": "digits",
       "textComponent": {"component": "Number/Text/TextLabel"}}],
     "children": [{"name": "Text", "size": [560, 120], "components": [{"type": "TextLabel"}]}]},
    {"name": "Side", "position": [0, -200], "size": [600, 120], "components": [
      {"type": "Image"},
      {"type": "Dropdown", "captionText": "Pick a side", "options": ["Left", "Centre", "Right"],
       "captionLabel": {"component": "Side/Caption/TextLabel"}}],
     "children": [{"name": "Caption", "size": [560, 120], "components": [{"type": "TextLabel"}]}]}
  ]}
]})";

class UiWidgetsTest : public ::testing::Test {
 protected:
  // The component types have to be registered before the scene is loaded, because its text refers
  // to GameProbe, ClickTarget and the Bound action by name.
  UiWidgetsTest() : h(HarnessOptions::EngineOnly()) {
    auto& r = h.engine().registry;
    r.Register<GameProbe>("GameProbe");
    r.Register<ClickTarget>("ClickTarget").Action("Bound", &ClickTarget::Bound);
    gJournal = &journal;
    h.LoadText("Ui", kScene);
    h.LetTheSceneSettle();
  }
  // Runs before the members are destroyed. The journal, declared last, goes first and the harness
  // after it, so a Note during the engine's teardown would otherwise write to a vector that no
  // longer exists.
  ~UiWidgetsTest() override { gJournal = nullptr; }

  // World positions of canvas elements are already in canvas units, so the result can go straight
  // to PressCanvas. The object must be active: Find gives null for a hidden one, and that is not
  // checked here.
  Vec2 CentreOf(const std::string& name) { return h.Find(name)->WorldPosition().xy(); }
  GameProbe& Probe() { return h.Get<GameProbe>("Game"); }
  ClickTarget& Target() { return h.Get<ClickTarget>("Game"); }
  InputField& Field(const std::string& name) { return h.Get<InputField>(name); }
  // Typed text is handed to the focused field during a frame, so the field's text can be checked
  // only after the frame run here.
  void Type(const std::string& text) {
    h.TypeText(text);
    h.RunFrames(1);
  }

  Harness h;
  std::vector<std::string> journal;
};

TEST_F(UiWidgetsTest, APressOnAButtonNeverReachesTheGame) {
  h.PressCanvas(CentreOf("Play"));
  h.RunFrames(5);
  h.ReleaseCanvas(CentreOf("Play"));
  h.RunFrames(2);
  EXPECT_EQ(Probe().pressed + Probe().held + Probe().released, 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"bound.play"}));
  // The same press beside every element is the game's.
  h.PressCanvas({0, -700});
  h.RunFrames(5);
  h.ReleaseCanvas({0, -700});
  h.RunFrames(1);
  // The five frames between press and release all count as held, including the one that reports
  // the press; the release frame adds to released alone.
  EXPECT_EQ(Probe().pressed, 1);
  EXPECT_EQ(Probe().held, 5);
  EXPECT_EQ(Probe().released, 1);
}

TEST_F(UiWidgetsTest, AClickIsAReleaseOverTheButtonThatWasPressed) {
  struct Case {
    const char* name;
    Vec2 press, release;
    bool clicked;
  };
  // The first case releases away from the centre but still on Play: its half size is 200 by 80,
  // and the offset is 150 by 40. The others leave the pressed element or start outside it, so they
  // must click neither button.
  const Case cases[] = {
      {"press and release on Play", {0, 600}, {150, 640}, true},
      {"press on Play, release on Quit", {0, 600}, {0, 400}, false},
      {"press on Quit, release on Play", {0, 400}, {0, 600}, false},
      {"press on Play, release beside it", {0, 600}, {0, -700}, false},
      {"press beside, release on Play", {0, -700}, {0, 600}, false},
  };
  // Quit has no handler in the scene. With this one a wrong click on it would show in the journal
  // as "Game.A", named after the object that holds the handler and not after the button.
  auto& quit = h.Get<Button>("Quit");
  quit.AddHandler(&Target(), &ClickTarget::A);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    h.PressCanvas(c.press);
    h.RunFrames(2);
    // The pointer gets a frame at its new place before the release, so the press travels as a real
    // drag does instead of jumping in the release frame.
    h.MoveScreen(h.engine().screen.CanvasToScreen(c.release));
    h.RunFrames(1);
    h.ReleaseCanvas(c.release);
    h.RunFrames(2);
    EXPECT_EQ(journal, c.clicked ? std::vector<std::string>{"bound.play"} : std::vector<std::string>{});
  }
}

TEST_F(UiWidgetsTest, RemovingOneHandlerOfTwoLeavesTheOther) {
  auto& play = h.Get<Button>("Play");
  // Drops the handler bound in the scene text, which would otherwise add "bound.play" to the
  // journal on each click.
  play.onClick.clear();
  play.AddHandler(&Target(), &ClickTarget::A);
  play.AddHandler(&Target(), &ClickTarget::B);
  // Both handlers have the same target object, so removal has to match the method as well as the
  // object; matching the object alone would take B away too.
  play.RemoveHandler(&Target(), &ClickTarget::A);
  EXPECT_EQ(play.HandlerCount(), 1u);
  h.Click("Play");
  EXPECT_EQ(journal, (std::vector<std::string>{"Game.B"}));
}

TEST_F(UiWidgetsTest, AHandlerSwappedInsideAClickRunsFromTheNextClick) {
  auto& play = h.Get<Button>("Play");
  play.onClick.clear();
  // SwapToB reaches the button through this pointer, so it must be set before the first click.
  Target().button = &play;
  play.AddHandler(&Target(), &ClickTarget::SwapToB);
  h.Click("Play");
  // B was added while this click was being delivered and must wait: the click runs the handlers it
  // started with, and the swap shows from the second click on.
  EXPECT_EQ(journal, (std::vector<std::string>{"Game.Swap"}));
  h.Click("Play");
  EXPECT_EQ(journal, (std::vector<std::string>{"Game.Swap", "Game.B"}));
}

TEST_F(UiWidgetsTest, TheClickComesAfterTheFrameStepsOfItsFrame) {
  auto& play = h.Get<Button>("Play");
  play.AddHandler(&Target(), &ClickTarget::A);
  h.PressCanvas(CentreOf("Play"));
  h.RunFrames(1);
  // Switched on after the press frame, so the journal holds a single "frame" line, that of the
  // release frame, and the order of the entries can be compared exactly.
  Probe().noteFrames = true;
  h.ReleaseCanvas(CentreOf("Play"));
  h.RunFrames(1);
  // Handlers added at run time first, then those bound in the scene file, after OnFrame.
  EXPECT_EQ(journal, (std::vector<std::string>{"frame", "Game.A", "bound.play"}));
}

// The element is still active when the pointer is routed at the start of the release frame and is
// hidden by OnFrame before events are delivered. Delivery must therefore go by the element's state
// at that moment and drop the click.
TEST_F(UiWidgetsTest, AnElementHiddenByAFrameStepOfItsReleaseFrameIsNotClicked) {
  struct Case {
    const char* element;
    const char* shownAgain;  // what must not have happened when it is shown again
  };
  const Case cases[] = {{"Play", "its handlers ran"}, {"Side", "its list opened"}};
  h.Get<Button>("Play").AddHandler(&Target(), &ClickTarget::A);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    journal.clear();
    // Fetched while the element is visible, because Find would not return it once the frame step
    // has hidden it.
    GameObject* element = h.Find(c.element);
    h.PressCanvas(CentreOf(c.element));
    h.RunFrames(1);
    Probe().hideInFrame = c.element;  // the frame step of the release frame hides it
    h.ReleaseCanvas(CentreOf(c.element));
    h.RunFrames(1);
    element->SetActive(true);
    // One more frame with the element visible again, so a click that was merely put off instead of
    // dropped would show up here.
    h.RunFrames(1);
    EXPECT_TRUE(journal.empty()) << c.shownAgain;
    EXPECT_EQ(h.engine().ui.OpenDropdown(), nullptr) << c.shownAgain;
  }
}

TEST_F(UiWidgetsTest, APressedButtonIsDarkerAndLowerUntilItsRelease) {
  auto& image = h.Get<Image>("Play");
  Color before = image.color;
  float y = h.Find("Play")->transform.position.y;
  h.PressCanvas(CentreOf("Play"));
  h.RunFrames(1);
  EXPECT_TRUE(h.Get<Button>("Play").pressed);
  // The pressed look scales the colour channels by 0.92 and leaves alpha alone: Play's red goes
  // from 1 to 0.92 and its green from 0.8 to 0.736. The button also sinks by 4 canvas units.
  EXPECT_FLOAT_EQ(image.color.r, before.r * 0.92f);
  EXPECT_FLOAT_EQ(image.color.g, before.g * 0.92f);
  EXPECT_FLOAT_EQ(image.color.a, before.a);
  EXPECT_FLOAT_EQ(h.Find("Play")->transform.position.y, y - 4);
  h.ReleaseCanvas(CentreOf("Play"));
  h.RunFrames(1);
  EXPECT_FALSE(h.Get<Button>("Play").pressed);
  // Compared exactly, not within a tolerance: the old colour has to come back from a saved copy,
  // since dividing by 0.92 could leave a rounding error that grows with each press.
  EXPECT_EQ(image.color, before);
  EXPECT_FLOAT_EQ(h.Find("Play")->transform.position.y, y);
}

TEST_F(UiWidgetsTest, AButtonThatAcceptsNoPressesTakesThemWithoutEffectAndShowsFaded) {
  auto& play = h.Get<Button>("Play");
  play.acceptsPresses = false;
  // The faded look is applied by a frame, not by setting the flag. It reaches the label, a child
  // object, as well as the button's own image.
  h.RunFrames(1);
  EXPECT_FLOAT_EQ(h.Get<Image>("Play").color.a, 0.4f);
  EXPECT_FLOAT_EQ(h.Get<TextLabel>("Play Label").color.a, 0.4f);
  Color faded = h.Get<Image>("Play").color;
  h.PressCanvas(CentreOf("Play"));
  h.RunFrames(1);
  EXPECT_EQ(h.Get<Image>("Play").color, faded);  // no press feedback
  h.ReleaseCanvas(CentreOf("Play"));
  h.RunFrames(1);
  EXPECT_TRUE(journal.empty());
  // A button that refuses presses still covers what lies behind it: the press belongs to the UI
  // and must not fall through to the game.
  EXPECT_EQ(Probe().pressed + Probe().held + Probe().released, 0);
  play.acceptsPresses = true;
  h.RunFrames(1);
  EXPECT_FLOAT_EQ(h.Get<Image>("Play").color.a, 1.f);
  h.Click("Play");
  EXPECT_EQ(journal, (std::vector<std::string>{"bound.play"}));
}

TEST_F(UiWidgetsTest, AFieldTakesTheFocusOnAPressAndShowsWhatIsTyped) {
  Type("lost");  // no field has the focus yet
  EXPECT_EQ(Field("Name").text, "");
  EXPECT_EQ(h.Get<TextLabel>("Placeholder").text, "Your name");
  // Kept to show later that losing the focus puts back the outline from the scene and not some
  // default.
  Color line = h.Get<Image>("Name").outlineColor;
  h.Click("Name");
  ASSERT_TRUE(Field("Name").Focused());
  EXPECT_EQ(h.engine().ui.Focused(), &Field("Name"));
  EXPECT_EQ(h.Get<Image>("Name").outlineColor, look::kFocusOutline);
  EXPECT_TRUE(h.engine().input.TextInputActive());
  EXPECT_EQ(Probe().pressed, 0);

  Type("Jo");
  EXPECT_EQ(Field("Name").text, "Jo");
  EXPECT_EQ(Field("Name").textComponent->text, "Jo");
  EXPECT_EQ(h.Find("Placeholder"), nullptr);  // hidden while there is text
  // The caret blinks after the text.
  GameObject* caret = h.Find("Caret");
  ASSERT_NE(caret, nullptr);
  // The text is aligned left, so each further letter pushes the caret to the right; comparing
  // positions avoids depending on the font's widths.
  float x = caret->transform.position.x;
  Type("e");
  EXPECT_GT(caret->transform.position.x, x);
  // Both states must turn up somewhere within 90 frames, which leaves the blink's period and
  // starting phase open.
  bool on = false, off = false;
  for (int i = 0; i < 90; ++i) {
    h.RunFrames(1);
    (h.Get<Image>("Caret").color.a > 0 ? on : off) = true;
  }
  EXPECT_TRUE(on && off);

  // A press elsewhere takes the focus away: typing goes nowhere, the outline is back.
  h.PressCanvas({0, -700});
  h.RunFrames(1);
  h.ReleaseCanvas({0, -700});
  h.RunFrames(1);
  EXPECT_FALSE(Field("Name").Focused());
  EXPECT_EQ(h.Get<Image>("Name").outlineColor, line);
  EXPECT_FALSE(h.engine().input.TextInputActive());
  // Without the focus the caret is made transparent; its object is still found, unlike the
  // placeholder, which is hidden as an object.
  EXPECT_EQ(h.Get<Image>("Caret").color.a, 0.f);
  Type("x");
  EXPECT_EQ(Field("Name").text, "Joe");
}

TEST_F(UiWidgetsTest, TypingStopsAtTheLimitCountedInCodePointsAndBackspaceRemovesOne) {
  struct Case {
    const char* name;
    const char* field;
    std::vector<std::string> typed;  // "\b" is the backspace key
    const char* expected;
  };
  // The Name field takes 5 code points and Number takes 2. "Zoë Müller" is cut to "Zoë M", 5 code
  // points in 6 bytes. "Maximilian" becomes "Maxim", two backspaces leave "Max", and "us" fits
  // again. String literals are split after some hex escapes because a following letter such as a
  // or b would be read as part of the escape.
  const Case cases[] = {
      {"under the limit", "Name", {"Ann"}, "Ann"},
      {"a paste beyond the limit stops at it", "Name", {"Maximilian"}, "Maxim"},
      {"keys beyond the limit are dropped", "Name", {"abc", "de", "f", "g"}, "abcde"},
      {"the limit counts code points, not bytes", "Name", {"Zoë Müller"}, "Zoë M"},
      {"four-byte code points", "Name", {"\xF0\x9F\x99\x82\xF0\x9F\x99\x82" "ab\xF0\x9F\x99\x82" "z"},
       "\xF0\x9F\x99\x82\xF0\x9F\x99\x82" "ab\xF0\x9F\x99\x82"},
      {"backspace removes a whole code point", "Name", {"Zoë", "\b", "e"}, "Zoe"},
      {"backspace on empty text", "Name", {"\b", "\b", "A"}, "A"},
      {"backspace then typing again within the limit", "Name", {"Maximilian", "\b", "\b", "us"},
       "Maxus"},
      {"no line breaks or control characters", "Name", {"a\nb\tc\x7F"}, "abc"},
      {"a broken sequence is skipped", "Name", {"a\xC3" "b\x80" "c"}, "abc"},
      {"digits only", "Number", {"7"}, "7"},
      {"digits refuse letters, signs and spaces", "Number", {"a-1 x.9"}, "19"},
      {"digits refuse other scripts' digits", "Number", {"\xD9\xA3" "4"}, "4"},
      {"digits stop at the limit", "Number", {"123"}, "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InputField& f = Field(c.field);
    // Cases share the two fields, so text left by the case before would use up part of the limit.
    f.text.clear();
    h.Click(c.field);
    ASSERT_TRUE(f.Focused());
    for (const auto& t : c.typed) {
      // The loop runs no frame between entries, so text and backspaces may arrive in the same
      // frame and have to be applied in the order typed: "Zoë", backspace, "e" must give "Zoe".
      if (t == "\b")
        h.PressBackspace();
      else
        h.TypeText(t);
    }
    h.RunFrames(1);
    EXPECT_EQ(f.text, c.expected);
    EXPECT_EQ(f.textComponent->text, c.expected);
  }
}

TEST_F(UiWidgetsTest, ADropdownOpensItsListOverEverythingAndAClickOnARowPicksIt) {
  auto& side = h.Get<Dropdown>("Side");
  EXPECT_EQ(side.captionLabel->text, "Pick a side");
  h.Click("Side");
  GameObject* list = h.engine().ui.OpenList();
  ASSERT_NE(list, nullptr);
  GameObject* canvas = h.Find("Canvas");
  EXPECT_EQ(list->Parent(), canvas);
  EXPECT_EQ(canvas->Children().back(), list);  // drawn last, over everything
  ASSERT_EQ(list->Children().size(), 3u);
  // Rows are named after the option's index, counted from 0, and the label sits on the row's first
  // child. Other tests find rows by these names.
  EXPECT_EQ(list->Children()[1]->Name(), "Item 1");
  EXPECT_EQ(list->Children()[1]->Children().front()->Get<TextLabel>()->text, "Centre");
  EXPECT_GE(h.Find("Item 0")->transform.size.y, 120.f);  // a thumb's height
  EXPECT_LT(h.Find("Item 0")->WorldPosition().y, h.Find("Side")->WorldPosition().y);
  EXPECT_EQ(side.captionLabel->text, "Pick a side");  // stays until a pick

  h.Click("Item 2");
  EXPECT_EQ(side.value, 2);
  EXPECT_TRUE(side.picked);
  EXPECT_EQ(side.captionLabel->text, "Right");
  EXPECT_EQ(h.engine().ui.OpenList(), nullptr);
  // Closing removes the rows from what Find can see, so tests can take a null "Item 0" as a sign
  // that the list is shut or scrolled.
  EXPECT_EQ(h.Find("Item 0"), nullptr);
  EXPECT_EQ(Probe().pressed + Probe().held + Probe().released, 0);
}

TEST_F(UiWidgetsTest, ALongListScrollsByDraggingAndADragPicksNothing) {
  auto& side = h.Get<Dropdown>("Side");
  side.ClearOptions();
  for (int i = 0; i < 34; ++i) side.options.push_back("Side " + std::to_string(i));
  h.Click("Side");
  GameObject* list = h.engine().ui.OpenList();
  ASSERT_NE(list, nullptr);
  // A window of rows inside the safe area; the rest wait below.
  const float half = Screen::kCanvasHeight * 0.5f;
  // The list keeps 80 units clear of the canvas's top and bottom edges; the extra half unit allows
  // for rounding.
  EXPECT_LE(list->WorldPosition().y + list->transform.size.y * 0.5f, half - 80 + 0.5f);
  EXPECT_GE(list->WorldPosition().y - list->transform.size.y * 0.5f, -half + 80 - 0.5f);
  ASSERT_NE(h.Find("Item 0"), nullptr);
  EXPECT_EQ(h.Find("Item 20"), nullptr);

  // Drag the rows up by twenty rows' height: no pick, later rows come into view.
  const Vec2 start = CentreOf("Item 3");
  // Measured before the drag, because the row height is the unit for the distance. Ten steps of
  // two rows make twenty rows, and y grows upwards, so a positive offset pulls later rows into
  // view.
  const float row = h.Find("Item 3")->transform.size.y;
  h.PressCanvas(start);
  h.RunFrames(1);
  for (int step = 1; step <= 10; ++step) {
    h.MoveScreen(h.engine().screen.CanvasToScreen(start + Vec2{0, row * 2 * float(step)}));
    h.RunFrames(1);
  }
  h.ReleaseCanvas(start + Vec2{0, row * 20});
  h.RunFrames(1);
  EXPECT_FALSE(side.picked);
  ASSERT_NE(h.engine().ui.OpenList(), nullptr);
  // After scrolling by about twenty rows the first row has left the window and row 22 is inside
  // it, ready to be picked by an ordinary click.
  EXPECT_EQ(h.Find("Item 0"), nullptr);
  ASSERT_NE(h.Find("Item 22"), nullptr);
  h.Click("Item 22");
  EXPECT_EQ(side.value, 22);
  EXPECT_EQ(side.captionLabel->text, "Side 22");

  // Opened again, the picked row is in view; it cannot scroll past the last row.
  h.Click("Side");
  EXPECT_NE(h.Find("Item 22"), nullptr);
  const Vec2 top = CentreOf("Item 22");
  h.PressCanvas(top);
  h.RunFrames(1);
  // Sixty rows is further than a list of 34 can scroll, so the scroll has to stop with the last
  // row, 33, in view. The value stays 22, as a drag picks nothing.
  h.MoveScreen(h.engine().screen.CanvasToScreen(top + Vec2{0, row * 60}));
  h.RunFrames(1);
  h.ReleaseCanvas(top + Vec2{0, row * 60});
  h.RunFrames(1);
  EXPECT_NE(h.Find("Item 33"), nullptr);
  EXPECT_EQ(side.value, 22);
}

TEST_F(UiWidgetsTest, AnOpenListScrollsWithTheWheelAndTheKeysMoveAHighlightThatEnterPicks) {
  auto& side = h.Get<Dropdown>("Side");
  side.ClearOptions();
  for (int i = 0; i < 34; ++i) side.options.push_back("Side " + std::to_string(i));
  auto step = [&](SDL_Keycode key) {
    h.PressKey(key);
    h.RunFrames(1);
  };
  // A row scrolled out of the window is not found and counts as unlit, and so does an index
  // outside the list such as -1 or 34. The neighbour checks below therefore need no special case
  // at the ends.
  auto lit = [&](int row) {
    GameObject* o = h.Find("Item " + std::to_string(row));
    return o && o->Get<Image>()->outlineWidth > 0;
  };
  h.Click("Side");
  ASSERT_NE(h.engine().ui.OpenList(), nullptr);
  EXPECT_EQ(h.engine().ui.HighlightedRow(), -1);  // nothing picked yet

  // The wheel turned towards the user brings later rows, three a notch, and stops at the ends.
  h.Wheel(-1);
  h.RunFrames(1);
  EXPECT_EQ(h.Find("Item 2"), nullptr);
  EXPECT_NE(h.Find("Item 3"), nullptr);
  // One notch moves three rows, so rows 3 to 10 are showing: the window holds eight rows, which is
  // also the step of Page Up and Page Down below.
  EXPECT_NE(h.Find("Item 10"), nullptr);
  EXPECT_EQ(h.Find("Item 11"), nullptr);
  // A hundred notches would be 300 rows; the scroll must stop at the last row, and at the first
  // one on the way back.
  h.Wheel(-100);
  h.RunFrames(1);
  EXPECT_NE(h.Find("Item 33"), nullptr);
  h.Wheel(100);
  h.RunFrames(1);
  EXPECT_NE(h.Find("Item 0"), nullptr);
  EXPECT_FALSE(side.picked);

  // Arrows move the highlight a row, Page Down a window; it stays in view.
  struct Move {
    SDL_Keycode key;
    int row;
  };
  // The first Down goes from no highlight (-1) to row 0. A page is eight rows: 2, 10, 18. At the
  // ends the row is clamped instead of wrapping: Up from 0 stays at 0, Page Down from 32 gives 33
  // and not 40, and Page Up from 33 gives 25, the row Enter then picks.
  for (Move m : {Move{SDLK_DOWN, 0}, Move{SDLK_DOWN, 1}, Move{SDLK_DOWN, 2}, Move{SDLK_PAGEDOWN, 10},
                 Move{SDLK_PAGEDOWN, 18}, Move{SDLK_UP, 17}, Move{SDLK_PAGEUP, 9}, Move{SDLK_PAGEUP, 1},
                 Move{SDLK_UP, 0}, Move{SDLK_UP, 0}, Move{SDLK_PAGEDOWN, 8}, Move{SDLK_PAGEDOWN, 16},
                 Move{SDLK_PAGEDOWN, 24}, Move{SDLK_PAGEDOWN, 32}, Move{SDLK_PAGEDOWN, 33},
                 Move{SDLK_DOWN, 33}, Move{SDLK_PAGEUP, 25}}) {
    step(m.key);
    SCOPED_TRACE(m.row);
    EXPECT_EQ(h.engine().ui.HighlightedRow(), m.row);
    EXPECT_TRUE(lit(m.row));
    EXPECT_FALSE(lit(m.row - 1));
    EXPECT_FALSE(lit(m.row + 1));
  }
  EXPECT_EQ(h.Find("Item 0"), nullptr);
  step(SDLK_RETURN);
  EXPECT_EQ(h.engine().ui.OpenList(), nullptr);
  EXPECT_TRUE(side.picked);
  EXPECT_EQ(side.value, 25);
  EXPECT_EQ(side.captionLabel->text, "Side 25");

  // Opened again the picked row is highlighted; Escape closes without a pick.
  h.Click("Side");
  // An option has been picked by now, so the highlight starts on it; at the first opening it was
  // -1 although value was already 0.
  EXPECT_EQ(h.engine().ui.HighlightedRow(), 25);
  EXPECT_TRUE(lit(25));
  // Moves the highlight to row 26 first, so that Escape has something to discard: the value must
  // remain 25.
  step(SDLK_DOWN);
  step(SDLK_ESCAPE);
  EXPECT_EQ(h.engine().ui.OpenList(), nullptr);
  EXPECT_EQ(side.value, 25);
  // With the list closed the keys and the wheel do nothing.
  step(SDLK_RETURN);
  h.Wheel(-1);
  h.RunFrames(1);
  // Enter finds no ringed button and none with a shortcut in this scene, so it must not reopen the
  // dropdown or pick again.
  EXPECT_EQ(h.engine().ui.OpenList(), nullptr);
  EXPECT_EQ(side.value, 25);
  EXPECT_EQ(Probe().pressed + Probe().held + Probe().released, 0);
}

TEST_F(UiWidgetsTest, ListKeysLeaveAFocusedFieldAsItWas) {
  h.Click("Name");
  ASSERT_TRUE(Field("Name").Focused());
  Type("Ab");
  for (SDL_Keycode key : {SDLK_UP, SDLK_DOWN, SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_RETURN, SDLK_ESCAPE}) {
    h.PressKey(key);
    h.RunFrames(1);
    EXPECT_TRUE(Field("Name").Focused());
    EXPECT_EQ(Field("Name").text, "Ab");
  }
  // The keys are used up even though the field ignores them. Left pending, they could act later,
  // for instance on a list opened afterwards.
  EXPECT_TRUE(h.engine().input.PendingKeys().empty());
  // Typing goes on where it was.
  Type("c");
  EXPECT_EQ(Field("Name").text, "Abc");
  EXPECT_EQ(h.engine().ui.OpenList(), nullptr);
}

TEST_F(UiWidgetsTest, APressBesideAnOpenListClosesItWithoutAPickAndWithoutReachingTheGame) {
  auto& side = h.Get<Dropdown>("Side");
  h.Click("Side");
  ASSERT_NE(h.engine().ui.OpenList(), nullptr);
  // On the Play button: the open list covers it.
  h.Click("Play");
  EXPECT_EQ(h.engine().ui.OpenList(), nullptr);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(side.picked);
  // 0 is also the index of the first option, so the value alone cannot show that no pick was made;
  // the picked flag and the caption tell the two apart.
  EXPECT_EQ(side.value, 0);
  EXPECT_EQ(side.captionLabel->text, "Pick a side");
  EXPECT_EQ(Probe().pressed + Probe().held + Probe().released, 0);
  // A click on the dropdown itself toggles its list.
  h.Click("Side");
  ASSERT_NE(h.engine().ui.OpenList(), nullptr);
  // The dropdown's own box lies outside the rows, so the press closes the list like any press
  // beside it, and the release that follows must not open it again.
  h.Click("Side");
  EXPECT_EQ(h.engine().ui.OpenList(), nullptr);
}

TEST_F(UiWidgetsTest, HiddenElementsTakeNoPresses) {
  h.Find("Play")->SetActive(false);
  // The coordinates are written out because CentreOf cannot look up a hidden object. With Play
  // gone there is no element at this point, so both press and release go to the game.
  h.PressCanvas({0, 600});
  h.RunFrames(1);
  h.ReleaseCanvas({0, 600});
  h.RunFrames(1);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(Probe().pressed, 1);
  EXPECT_EQ(Probe().released, 1);
}

}  // namespace
}  // namespace tl
