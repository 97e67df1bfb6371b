// The new-game screen through its real scene: when "Kick off" takes presses, how the name
// and the number are tidied before the career takes them, and the shirt preview.
#include <gtest/gtest.h>

#include <string>

#include "app/testing/game_harness.h"
#include "art/colour_difference.h"
#include "career/player.h"
#include "career/team.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

using testing::GameHarness;

class NewGameScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Load("MainMenu");
    h.RunFrames(1);
    h.Click("NewGame");
    h.RunFrames(1);
  }
  /// Types into `field` (which keeps the focus).
  void Type(const char* field, const std::string& text) {
    h.Click(field);
    h.TypeText(text);
    h.RunFrames(2);
  }
  /// A press beside every field: none has the focus any more.
  void TapBeside() {
    h.Click("Subheading");
    h.RunFrames(2);
  }
  GameHarness h;
};

TEST_F(NewGameScreen, KickOffTakesPressesForANameOfMoreThanBlanksAndANumberFrom1To99) {
  // A faded "Kick off" says under it what it waits for, and the shirt shows only a number
  // it would take.
  constexpr const char* kName = "A name is needed";
  constexpr const char* kNumber = "A shirt number from 1 to 99 is needed";
  constexpr const char* kBoth = "A name and a shirt number from 1 to 99 are needed";
  struct Case {
    const char* name;
    const char* number;
    bool takes;
    const char* hint;
    const char* shirt;
  };
  const Case cases[] = {
      {"Ana", "7", true, "", "7"},           {"   ", "7", false, kName, "7"},
      {"\u00a0 \u3000", "7", false, kName, "7"}, {"Ana", "0", false, kNumber, ""},
      {"Ana", "00", false, kNumber, ""},     {"Ana", "99", true, "", "99"},
      {"Ana", "07", true, "", "7"},          {"  Ana  ", "1", true, "", "1"},
      {"", "5", false, kName, "5"},          {"Ana", "", false, kNumber, ""},
      {"", "", false, kBoth, ""},            {" ", "0", false, kBoth, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.name + "\" / \"" + c.number + "\"");
    h.Get<InputField>("PlayerName").text.clear();
    h.Get<InputField>("UniformNumber").text.clear();
    h.RunFrames(1);
    Type("PlayerName", c.name);
    Type("UniformNumber", c.number);
    TapBeside();
    EXPECT_EQ(h.Get<Button>("NextButton").acceptsPresses, c.takes);
    EXPECT_EQ(h.Get<TextLabel>("KickOffHint").text, c.hint);
    EXPECT_EQ(h.Get<TextLabel>("KitNumber").text, c.shirt);
  }
}

TEST_F(NewGameScreen, TheNameAndTheNumberAreTidiedBeforeTheCareerTakesThem) {
  Type("PlayerName", "  Ana Li ");
  Type("UniformNumber", "07");
  TapBeside();
  EXPECT_EQ(h.Get<TextLabel>("Text").text, "Ana Li");
  EXPECT_EQ(h.Get<TextLabel>("UniText").text, "7");
  // Typing on: a blank between words stays while the field is being typed into.
  Type("PlayerName", " ");
  EXPECT_EQ(h.Get<InputField>("PlayerName").text, "Ana Li ");
  Type("PlayerName", "Ru ");  // still typing, then straight onto "Kick off"
  h.Click("NextButton");
  ASSERT_EQ(h.engine().CurrentScene().Name(), "MatchScene");
  const Player& player = h.Get<Player>("Player");
  ASSERT_NE(player.playerName, nullptr);
  EXPECT_EQ(*player.playerName, "Ana Li Ru");
  ASSERT_NE(player.playerNumber, nullptr);
  EXPECT_EQ(*player.playerNumber, "7");
}

// The shirt wears the side picked and the number typed, readable on every side's kit; the
// first side shows as chosen until another is picked.
TEST_F(NewGameScreen, TheShirtShowsThePickedSidesKitAndTheTypedNumber) {
  const Player& player = h.Get<Player>("Player");
  const Image& shirt = h.Get<Image>("Kit");
  const TextLabel& number = h.Get<TextLabel>("KitNumber");
  ASSERT_EQ(player.nationalTeams.size(), 34u);
  EXPECT_EQ(shirt.sprite, h.engine().sprites.Find(player.nationalTeams[0]->nationalTeamKit));
  EXPECT_EQ(number.text, "");
  Type("UniformNumber", "2");
  EXPECT_EQ(number.text, "2");
  Type("UniformNumber", "3");
  EXPECT_EQ(number.text, "23") << "as it is typed";
  for (size_t i = 0; i < player.nationalTeams.size(); ++i) {
    const NationalTeam& side = *player.nationalTeams[i];
    SCOPED_TRACE(*side.nationalTeamName);
    h.Get<Dropdown>("NationalTeamSelect").Pick(int(i));
    h.RunFrames(1);
    ASSERT_NE(shirt.sprite, nullptr);
    EXPECT_EQ(shirt.sprite, h.engine().sprites.Find(side.nationalTeamKit));
    const Color body = Color::From255(side.kit.primary[0], side.kit.primary[1], side.kit.primary[2]);
    EXPECT_GE(ColourDifference(number.color, body), 40) << "the number reads on the shirt";
  }
}

}  // namespace
}  // namespace tl
