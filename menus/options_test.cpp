// The options and credits panels of the main menu, driven through the real scene file.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/sprite_renderer.h"
#include "app/testing/game_harness.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "menus/credits.h"

namespace tl {
namespace {

using testing::GameHarness;
using testing::HarnessOptions;

// One option of the panel: its button, setting, label and check mark, and the stored
// value that means "on".
struct Option {
  const char* button;
  const char* key;
  const char* label;
  const char* check;
  int onValue;
  bool labelAtOnce;  // the button repaints its label itself
};

const Option kOptions[] = {
    {"IndButton", "Ind", "Ind", "CheckInd", 1, true},
    {"AudioButton", "Volume", "Audio", "CheckAudio", 0, false},
    {"DiffButton", "Diff", "GameMode", "CheckDiff", 1, false},
    {"LargerTextButton", "LargerText", "LargerText", "CheckLargerText", 1, false},
    {"SafeColoursButton", "SafeColours", "SafeColours", "CheckSafeColours", 1, false},
};

Color LabelColour(bool on) { return on ? Credits::kOn : Credits::kOffLabel; }
Color CheckColour(bool on) { return on ? Credits::kOn : Credits::kOffCheck; }

class OptionsTest : public ::testing::Test {
 protected:
  void OpenMenu() {
    h.Load("MainMenu");
    h.RunFrames(1);
  }
  void OpenOptions() {
    OpenMenu();
    h.Click("OptionsButton");
    ASSERT_NE(h.Find("OptionsPanel"), nullptr);
    h.RunFrames(1);  // the option display paints what the settings say
  }
  // The label and the check mark (its renderer and the tick image drawn for it).
  void ExpectShown(const Option& o, bool on, const char* when) {
    SCOPED_TRACE(std::string(o.key) + " " + when);
    EXPECT_EQ(h.Get<TextLabel>(o.label).color, LabelColour(on));
    EXPECT_EQ(h.Get<SpriteRenderer>(o.check).color, CheckColour(on));
    EXPECT_EQ(h.Get<Image>(o.check).color, CheckColour(on));
  }
  GameHarness h;
};

TEST_F(OptionsTest, PanelsAreHiddenUntilTheirButtonsAndCloseAgain) {
  OpenMenu();
  EXPECT_EQ(h.Find("OptionsPanel"), nullptr);
  EXPECT_EQ(h.Find("CreditsPanel"), nullptr);

  h.Click("OptionsButton");
  EXPECT_NE(h.Find("OptionsPanel"), nullptr);
  // The panel covers the menu: a press where "New career" lies behind it starts nothing.
  h.Click("NewGame");
  EXPECT_EQ(h.engine().CurrentScene().Name(), "MainMenu");
  EXPECT_NE(h.Find("OptionsPanel"), nullptr);
  h.Click("OptionsClose");
  EXPECT_EQ(h.Find("OptionsPanel"), nullptr);

  h.Click("CreditsButton");
  EXPECT_NE(h.Find("CreditsPanel"), nullptr);
  EXPECT_EQ(h.Find("OptionsPanel"), nullptr);
  h.Click("CreditsClose");
  EXPECT_EQ(h.Find("CreditsPanel"), nullptr);

  // A press beside the window closes the panel too.
  h.Click("OptionsButton");
  h.PressCanvas({0, 900});
  h.RunFrames(1);
  h.ReleaseCanvas({0, 900});
  h.RunFrames(1);
  EXPECT_EQ(h.Find("OptionsPanel"), nullptr);
}

TEST_F(OptionsTest, AFirstLaunchShowsAimingAidOnSoundOnAndNormalDifficulty) {
  OpenOptions();
  EXPECT_EQ(h.engine().settings.Get("Ind"), 1);
  EXPECT_EQ(h.engine().settings.Get("Volume"), 0);
  EXPECT_EQ(h.engine().settings.Get("Diff"), 0);
  EXPECT_FALSE(h.engine().audio.Paused());
  ExpectShown(kOptions[0], true, "aiming aid on");
  ExpectShown(kOptions[1], true, "sound on");
  ExpectShown(kOptions[2], false, "normal difficulty");
  ExpectShown(kOptions[3], false, "the usual type size");
  ExpectShown(kOptions[4], false, "the usual colours");
  EXPECT_EQ(h.engine().screen.textScale, 1.f);
}

TEST_F(OptionsTest, EachOptionPressedTwiceReturnsToItsFirstValue) {
  OpenOptions();
  for (const Option& o : kOptions) {
    SCOPED_TRACE(o.button);
    Settings& s = h.engine().settings;
    const int first = s.Get(o.key);
    const bool firstOn = first == o.onValue;

    h.Click(o.button);  // the click comes after this frame's option display
    EXPECT_EQ(s.Get(o.key), 1 - first);
    EXPECT_EQ(h.Get<TextLabel>(o.label).color, LabelColour(o.labelAtOnce ? !firstOn : firstOn));
    EXPECT_EQ(h.Get<SpriteRenderer>(o.check).color, CheckColour(firstOn));
    h.RunFrames(1);
    ExpectShown(o, !firstOn, "after one press");

    h.Click(o.button);
    EXPECT_EQ(s.Get(o.key), first);
    h.RunFrames(1);
    ExpectShown(o, firstOn, "after two presses");
  }
}

TEST_F(OptionsTest, TheSoundOptionPausesAndResumesAllAudio) {
  OpenOptions();
  EXPECT_TRUE(h.engine().audio.Play("kick", 1));
  h.Click("AudioButton");
  EXPECT_TRUE(h.engine().audio.Paused());
  EXPECT_FALSE(h.engine().audio.Play("kick", 1));
  EXPECT_TRUE(h.Get<Credits>("MenuManager").mute);
  // The pause outlives the menu.
  h.Click("OptionsClose");
  h.Click("NewGame");
  ASSERT_EQ(h.engine().CurrentScene().Name(), "NewGameStart");
  EXPECT_TRUE(h.engine().audio.Paused());
}

TEST(OptionsRestartTest, AMutedGameStaysMutedAfterARestartAndTheOptionShowsIt) {
  std::filesystem::path dir = testing::MakeTempFolder("touchline-menus");
  HarnessOptions keep;
  keep.dataDir = dir;
  {
    GameHarness first(keep);
    first.Load("MainMenu");
    first.RunFrames(1);
    first.Click("OptionsButton");
    first.Click("AudioButton");
    ASSERT_EQ(first.engine().settings.Get("Volume"), 1);
  }
  {
    // Started straight into a match: silent from the first frame, before any menu.
    GameHarness match(keep);
    EXPECT_TRUE(match.engine().audio.Paused());
  }
  {
    GameHarness second(keep);
    second.Load("MainMenu");
    EXPECT_TRUE(second.engine().audio.Paused());
    EXPECT_TRUE(second.Get<Credits>("MenuManager").mute);
    second.RunFrames(1);
    second.Click("OptionsButton");
    second.RunFrames(1);
    EXPECT_EQ(second.Get<TextLabel>("Audio").color, Credits::kOffLabel);
    EXPECT_EQ(second.Get<SpriteRenderer>("CheckAudio").color, Credits::kOffCheck);
    // One press turns the sound back on: flag, output and setting move together.
    second.Click("AudioButton");
    EXPECT_FALSE(second.engine().audio.Paused());
    EXPECT_EQ(second.engine().settings.Get("Volume"), 0);
  }
  std::filesystem::remove_all(dir);
}

TEST(OptionsRestartTest, LargerTextTakesEffectAtOnceAndStaysAfterARestart) {
  std::filesystem::path dir = testing::MakeTempFolder("touchline-menus");
  HarnessOptions keep;
  keep.dataDir = dir;
  {
    GameHarness first(keep);
    first.Load("MainMenu");
    first.RunFrames(1);
    first.Click("OptionsButton");
    ASSERT_EQ(first.engine().screen.textScale, 1.f);
    first.Click("LargerTextButton");
    EXPECT_EQ(first.engine().settings.Get("LargerText"), 1);
    EXPECT_EQ(first.engine().screen.textScale, 1.25f) << "the open panel grows at once";
    first.Click("SafeColoursButton");
    EXPECT_EQ(first.engine().settings.Get("SafeColours"), 1);
  }
  {
    // Started straight into a match: the larger type from the first frame.
    GameHarness match(keep);
    EXPECT_EQ(match.engine().screen.textScale, 1.25f);
    EXPECT_EQ(match.engine().settings.Get("SafeColours"), 1);
  }
  {
    GameHarness second(keep);
    second.Load("MainMenu");
    second.RunFrames(1);
    second.Click("OptionsButton");
    second.RunFrames(1);
    EXPECT_EQ(second.Get<TextLabel>("LargerText").color, Credits::kOn);
    second.Click("LargerTextButton");
    EXPECT_EQ(second.engine().screen.textScale, 1.f);
    EXPECT_EQ(second.engine().settings.Get("LargerText"), 0);
  }
  std::filesystem::remove_all(dir);
}

TEST(OptionsDiffTest, DifficultySwitchesBetweenNormalAndHardOnly) {
  struct Case {
    int stored, afterPress;
  };
  for (Case c : {Case{0, 1}, Case{1, 0}, Case{2, 2}, Case{-1, -1}}) {
    SCOPED_TRACE(c.stored);
    GameHarness h;
    h.engine().settings.Set("FirstTime", 1);  // not a first launch: the stored value stays
    h.engine().settings.Set("Diff", c.stored);
    h.Load("MainMenu");
    h.RunFrames(1);
    h.Click("OptionsButton");
    h.RunFrames(1);
    const Color labelBefore = h.Get<TextLabel>("GameMode").color;
    h.Click("DiffButton");
    EXPECT_EQ(h.engine().settings.Get("Diff"), c.afterPress);
    h.RunFrames(1);
    if (c.afterPress == 0 || c.afterPress == 1) {
      EXPECT_EQ(h.Get<TextLabel>("GameMode").color, LabelColour(c.afterPress == 1));
    } else {
      // A value that is neither leaves the option's colours as they were.
      EXPECT_EQ(h.Get<TextLabel>("GameMode").color, labelBefore);
    }
  }
}

}  // namespace
}  // namespace tl
