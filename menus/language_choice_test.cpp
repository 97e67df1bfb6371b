// The options' language row: a press switches the whole menu at once, the choice is
// kept in the settings and speaks again at the next start; --lang stays the first word.
#include "menus/language_choice.h"

#include <gtest/gtest.h>

#include "app/testing/game_harness.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

using testing::GameHarness;
using testing::HarnessOptions;

void OpenOptions(GameHarness& h) {
  h.Load("MainMenu");
  h.RunFrames(1);
  h.Click("OptionsButton");
  h.RunFrames(1);
}

// What the menu shows in one language: the panel's own labels, the row's value and the
// menu's buttons behind the panel.
struct Shown {
  const char* language;
  int stored;
  const char* value;
  const char* heading;
  const char* aimingAid;
  const char* newCareer;
};
constexpr Shown kGerman{"de", 2, "Deutsch", "Optionen", "Zielhilfe", "Neue Karriere"};
constexpr Shown kEnglish{"en", 1, "English", "Options", "Aiming aid", "New career"};

void ExpectShown(GameHarness& h, const Shown& s) {
  SCOPED_TRACE(s.language);
  EXPECT_EQ(h.engine().strings.Language(), s.language);
  EXPECT_EQ(h.engine().settings.Get("Language"), s.stored);
  EXPECT_EQ(h.Get<TextLabel>("LanguageValue").text, s.value);
  EXPECT_EQ(h.Get<TextLabel>("OptionsHeading").text, s.heading);
  EXPECT_EQ(h.Get<TextLabel>("Ind").text, s.aimingAid);
  EXPECT_EQ(h.Get<TextLabel>("NewGameLabel").text, s.newCareer);
}

TEST(LanguageRow, APressSwitchesTheMenuAtOnceAndTheNextPressSwitchesBack) {
  GameHarness h;
  OpenOptions(h);
  EXPECT_EQ(h.Get<TextLabel>("LanguageValue").text, "English");
  EXPECT_EQ(h.engine().settings.Get("Language"), 0) << "nothing chosen before the first press";
  h.Click("LanguageButton");
  ExpectShown(h, kGerman);
  h.Click("LanguageButton");
  ExpectShown(h, kEnglish);
  h.Click("LanguageButton");
  // The next screen is built in the language chosen, the texts of its scripts too.
  h.Click("OptionsClose");
  h.Click("NewGame");
  h.RunFrames(2);
  EXPECT_EQ(h.Get<TextLabel>("NextLabel").text, "Anstoß");
  EXPECT_EQ(h.Get<Dropdown>("NationalTeamSelect").captionText, "Nationalteam wählen");
}

TEST(LanguageRow, TheStoredChoiceSpeaksAtTheNextStartUnlessLangIsGiven) {
  GameHarness first;
  OpenOptions(first);
  first.Click("LanguageButton");
  ASSERT_EQ(first.engine().settings.Get("Language"), 2);

  // A new start on the same data folder without --lang: the stored choice.
  HarnessOptions options;
  options.dataDir = first.DataDir();
  GameHarness again(options);
  LanguageChoice::ApplyStored(again.engine());
  OpenOptions(again);
  ExpectShown(again, kGerman);
}

TEST(LanguageRow, AStoredValueThatNamesNoLanguageChangesNothing) {
  for (int stored : {0, 3, -1}) {
    SCOPED_TRACE(stored);
    GameHarness h;
    h.engine().settings.Set("Language", stored);
    LanguageChoice::ApplyStored(h.engine());
    EXPECT_EQ(h.engine().strings.Language(), "en");
  }
}

}  // namespace
}  // namespace tl
