// Labels speak the language shown: the wording a label is created with is shown in the
// current language, and shown anew when the language changes, unless a script wrote it.
// And the size a label is drawn at when the type is made larger: as large as asked where the
// text still fits its rectangle, smaller where it would not, never below its own size.
#include "engine/ui/text_label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/utf8.h"
#include "engine/render/text.h"
#include "engine/testing/harness.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text_metrics.h"

namespace tl {
namespace {

using testing::Harness;
using testing::HarnessOptions;

TEST(LabelLanguage, TheWordingFollowsTheLanguageUntilAScriptWritesTheLabel) {
  Harness h(HarnessOptions::EngineOnly());
  const auto strings = h.DataDir() / "strings";
  std::filesystem::create_directories(strings / "en");
  std::filesystem::create_directories(strings / "de");
  std::ofstream(strings / "en" / "Spiker.json") << R"({"_goal": "Goal!"})";
  std::ofstream(strings / "de" / "Spiker.json") << R"({"_goal": "Tor!"})";
  std::ofstream(strings / "de" / "Screens.json")
      << R"({"Options": "Optionen", "Sound": "Ton", "Your name": "Dein Name"})";
  h.engine().strings.Open(strings, "de", h.engine().log);
  h.LoadText("A", R"({"objects": [
    {"name": "Heading", "components": [{"type": "TextLabel", "text": "Options"}]},
    {"name": "Club", "components": [{"type": "TextLabel", "text": "Leeds Yellow"}]},
    {"name": "Written", "components": [{"type": "TextLabel", "text": "Sound"}]},
    {"name": "Later", "active": false, "components": [{"type": "TextLabel", "text": "Sound"}]},
    {"name": "Line", "components": [{"type": "TextLabel"}, {"type": "LocalizedText", "table": "Spiker", "entry": "_goal"}]},
    {"name": "Field", "components": [{"type": "InputField", "placeholder": "Your name",
      "placeholderComponent": {"component": "Field/Hint/TextLabel"}}], "children": [
      {"name": "Hint", "components": [{"type": "TextLabel"}]}]}]})");
  EXPECT_EQ(h.Get<TextLabel>("Heading").text, "Optionen");
  EXPECT_EQ(h.Get<TextLabel>("Club").text, "Leeds Yellow");
  EXPECT_EQ(h.Get<TextLabel>("Line").text, "Tor!");
  EXPECT_EQ(h.Get<TextLabel>("Hint").text, "Dein Name");
  h.Get<TextLabel>("Written").text = "12 pts";  // a script's own text

  h.engine().SetLanguage("en");
  EXPECT_EQ(h.Get<TextLabel>("Heading").text, "Options") << "at once, not in the next frame";
  EXPECT_EQ(h.Get<TextLabel>("Written").text, "12 pts");
  h.RunFrames(1);
  EXPECT_EQ(h.Get<TextLabel>("Line").text, "Goal!");
  GameObject* later = nullptr;
  for (const auto& o : h.engine().Objects())
    if (o->Name() == "Later") later = o.get();
  ASSERT_NE(later, nullptr);
  h.engine().SetLanguage("de");
  later->SetActive(true);  // created only now, in the language of now
  EXPECT_EQ(h.Get<TextLabel>("Later").text, "Ton");
  EXPECT_EQ(h.Get<TextLabel>("Heading").text, "Optionen");
}

TEST(TextLabelDrawnSize, GrowsAsFarAsTheTextStillFitsItsRectangle) {
  std::string error;
  ASSERT_TRUE(Fonts::Open(&error)) << error;
  struct Case {
    const char* what;
    const char* text;
    bool wrap;
    Vec2 box;
    float atLeast, atMost;  // the drawn size, canvas units, for 40 asked 1.25 times larger
    float widthAt = 0;      // >0: the box is as wide as the text at this size
  };
  const Case cases[] = {
      {"a short word in a roomy box", "Sound", true, {600, 200}, 50, 50},
      {"one line that only its own size fits", "Kicks, cheers and clicks", false, {0, 60}, 40, 40, 40},
      {"one line with room to grow some way", "Kicks, cheers and clicks", false, {0, 60}, 44, 46, 46},
      // Two lines at 40 fill the box's height; at 50 the text would need a third.
      {"wrapped lines that fill their box", "The table moves on after every league match", true,
       {560, 100}, 40, 49},
      {"a single line taller than a low box", "Sound", true, {600, 30}, 50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextLabel label;
    label.text = c.text;
    label.fontSize = 40;
    label.wrap = c.wrap;
    Vec2 box = c.box;
    if (c.widthAt > 0) box.x = TextExtent(c.text, c.widthAt, false, false, 0).x + 1;
    EXPECT_EQ(label.DrawnFontSize(box, 1, 1), 40) << "the usual size";
    const float drawn = label.DrawnFontSize(box, 1.25f, 1);
    EXPECT_GE(drawn, c.atLeast);
    EXPECT_LE(drawn, c.atMost);
    if (drawn > 40) {
      EXPECT_TRUE(TextFits(c.text, drawn, false, c.wrap, box));
    }
    // Worked out again when the text changes.
    label.text = std::string("A");
    EXPECT_EQ(label.DrawnFontSize(box, 1.25f, 1), 50);
  }
}

TEST(TextLabelDrawnSize, ATextTooLongShrinksToItsLeastSizeThenIsCutWithAnEllipsis) {
  std::string error;
  ASSERT_TRUE(Fonts::Open(&error)) << error;
  const std::string wide(20, 'W');
  struct Case {
    const char* what;
    std::string text;
    float boxAt;         // the box is as wide as `boxText` at this size (0: 2000 wide)
    std::string boxText;
    float textScale;
    float drawnAtLeast, drawnAtMost;
    bool cut;
  };
  const Case cases[] = {
      {"fits at its own size", "Ana Ferreira", 0, "", 1, 44, 44, false},
      {"larger text where it fits", "Ana Ferreira", 0, "", 1.25f, 54, 55, false},
      {"shrinks as far as it must", wide, 40, wide, 1, 40, 41, false},
      {"larger text shrinks too", wide, 40, wide, 1.25f, 40, 41, false},
      {"cut at its least size", wide, 34, std::string(14, 'W'), 1, 34, 34, true},
      {"cut, other letters", std::string("ÆÆÆÆÆÆÆÆÆÆÆÆÆÆÆÆÆÆÆÆ"), 34, std::string(12, 'W'), 1, 34, 34, true},
      {"cut, wide letters", std::string("漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢漢"), 34, std::string(12, 'W'), 1.25f, 34, 34, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextLabel label;
    label.text = c.text;
    label.fontSize = 44;
    label.minFontSize = 34;
    label.ellipsis = true;
    label.wrap = false;
    label.bold = true;
    const Vec2 box{c.boxAt > 0 ? TextExtent(c.boxText, c.boxAt, true, false, 0).x + 1 : 2000, 62};
    const float drawn = label.DrawnFontSize(box, c.textScale, 1);
    EXPECT_GE(drawn, c.drawnAtLeast);
    EXPECT_LE(drawn, c.drawnAtMost);
    const std::string& shown = label.DrawnText(box, c.textScale, 1);
    EXPECT_TRUE(TextFits(shown, drawn, true, false, box)) << shown;
    EXPECT_EQ(label.text, c.text) << "the label keeps its whole text";
    if (c.cut) {
      ASSERT_GE(shown.size(), 3u);
      EXPECT_EQ(shown.substr(shown.size() - 3), "…");
      EXPECT_EQ(c.text.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << "a start of the text";
      // The longest start that fits: one letter more would not.
      const std::string longer = c.text.substr(0, NextCodePointStart(c.text, shown.size() - 3)) + "…";
      EXPECT_FALSE(TextFits(longer, drawn, true, false, box)) << longer;
    } else {
      EXPECT_EQ(shown, c.text);
    }
  }
  // Without a least size a label keeps to its own size, and without the ellipsis its text.
  TextLabel plain;
  plain.text = wide;
  plain.fontSize = 44;
  plain.wrap = false;
  const Vec2 narrow{200, 62};
  EXPECT_EQ(plain.DrawnFontSize(narrow, 1, 1), 44);
  EXPECT_EQ(plain.DrawnText(narrow, 1, 1), wide);
}

TEST(TextLabelDrawnSize, AnEllipsisCutsAtAWholeLetterAndDropsTheBlankBeforeIt) {
  std::string error;
  ASSERT_TRUE(Fonts::Open(&error)) << error;
  struct Case {
    std::string text;
    std::string fitsWhole;  // the box is as wide as this with "…"
    std::string shown;
  };
  const Case cases[] = {
      {"Lorraine Blanche", "Lorraine", "Lorraine…"},
      {"Lorraine Blanche", "Lorraine ", "Lorraine…"},
      {"Zoë Ångström", "Zoë Å", "Zoë Å…"},
      {"漢字かな", "漢", "漢…"},
      {"Short", "Short", "Short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const float width = TextExtent(c.fitsWhole + (c.fitsWhole == c.text ? "" : "…"), 40, false, false, 0).x + 0.5f;
    EXPECT_EQ(CutWithEllipsis(c.text, 40, false, width), c.shown);
  }
}

}  // namespace
}  // namespace tl
