// Labels speak the language shown: the wording a label is created with is shown in the
// current language, and shown anew when the language changes, unless a script wrote it.
#include "engine/ui/text_label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/harness.h"
#include "engine/ui/localized_text.h"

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

}  // namespace
}  // namespace tl
