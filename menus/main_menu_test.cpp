// The main menu and the new-game screen through their real scene files: which buttons
// lead where, when "Continue" is offered, and what the new-game fields accept.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <SDL_keycode.h>

#include <vector>

#include "app/testing/game_harness.h"
#include "career/player.h"
#include "career/team.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

using testing::GameHarness;

// A career that has reached the hub once: the menu's new-game button, the new-game screen
// and the first hub visit, which ends the set-up and saves.
void PlayToTheFirstHubVisit(GameHarness& h) {
  h.Load("MainMenu");
  h.RunFrames(1);
  h.Click("NewGame");
  // A failed ASSERT returns from this helper only, so the calling test runs on after it. The
  // helper returns void because ASSERT macros need that.
  ASSERT_EQ(h.engine().CurrentScene().Name(), "NewGameStart");
  h.RunFrames(1);
  // The hub is loaded directly from the new-game screen, with no match played and no fields filled
  // in. The visit alone has to turn "Tutorial" to 1, which is checked below and which makes the
  // menu offer "Continue".
  h.Load("Hub");
  h.RunFrames(1);
  ASSERT_EQ(h.engine().settings.Get("Tutorial"), 1);
}

TEST(MenuButtonsTest, EachButtonOpensTheScreenTheCareerFlowExpects) {
  struct Case {
    const char* scene;
    const char* button;
    const char* opens;  // null: the scene stays and the panel `panel` opens
    const char* panel;
  };
  // "NewCareerPanel" in the scene column is no scene: the loop below takes it as the main menu
  // with the question already open. Each row gets its own harness, so no row depends on what an
  // earlier one left behind.
  for (Case c : {Case{"MainMenu", "Continue", "Hub", nullptr},
                 Case{"MainMenu", "NewGame", nullptr, "NewCareerPanel"},  // a career is under way
                 Case{"NewCareerPanel", "StartNewCareer", "NewGameStart", nullptr},
                 Case{"MainMenu", "OptionsButton", nullptr, "OptionsPanel"},
                 Case{"MainMenu", "CreditsButton", nullptr, "CreditsPanel"},
                 Case{"NewGameStart", "NextButton", "MatchScene", nullptr},
                 Case{"NewGameStart", "BackButton", "MainMenu", nullptr}}) {
    SCOPED_TRACE(c.button);
    GameHarness h;
    PlayToTheFirstHubVisit(h);  // so that the menu offers "Continue"
    if (std::string(c.scene) == "NewCareerPanel") {  // the main menu, asking
      h.Load("MainMenu");
      h.RunFrames(1);
      h.Click("NewGame");
      h.RunFrames(1);
    } else {
      h.Load(c.scene);
      h.RunFrames(1);
    }
    if (std::string(c.button) == "NextButton") {  // it takes presses once both fields are filled
      // The first element fixes the list's type as a pair of C strings, which lets the second be a
      // bare brace pair.
      for (auto [field, text] : {std::pair{"PlayerName", "Ana"}, {"UniformNumber", "9"}}) {
        h.Click(field);
        h.TypeText(text);
        h.RunFrames(2);
      }
    }
    h.Click(c.button);
    if (c.opens) {
      // The name is read with no frame run after the click, so the scene change must be complete
      // when Click returns. A panel, by contrast, gets one frame before it is looked up.
      EXPECT_EQ(h.engine().CurrentScene().Name(), c.opens);
    } else {
      EXPECT_EQ(h.engine().CurrentScene().Name(), "MainMenu" == std::string(c.scene) ? "MainMenu" : c.scene);
      h.RunFrames(1);
      EXPECT_NE(h.Find(c.panel), nullptr);
    }
  }
}

TEST(MenuButtonsTest, NewCareerOpensTheNewGameScreenBackReturnsAndContinueOpensTheHub) {
  GameHarness h;
  PlayToTheFirstHubVisit(h);
  h.Load("MainMenu");
  h.RunFrames(1);
  EXPECT_TRUE(h.engine().ads.Initialized());
  h.Click("Continue");
  EXPECT_EQ(h.engine().CurrentScene().Name(), "Hub");
  h.Load("MainMenu");
  h.RunFrames(1);
  h.Click("NewGame");
  // No frame runs between the two clicks, so the question must take presses as soon as "NewGame"
  // has opened it.
  h.Click("StartNewCareer");
  ASSERT_EQ(h.engine().CurrentScene().Name(), "NewGameStart");
  h.RunFrames(1);
  h.Click("BackButton");
  EXPECT_EQ(h.engine().CurrentScene().Name(), "MainMenu");
}

// The new-game screen gives up a career under way as soon as it opens: the menu asks
// first, naming that career, and keeping it is the main action.
TEST(NewCareerQuestionTest, ACareerUnderWayIsGivenUpOnlyAfterTheQuestion) {
  // Each row is the state before the press, the input that follows it and the expected end. The
  // clicks run first and the key after them; a row with neither checks what the press on "NewGame"
  // does by itself.
  struct Case {
    const char* what;
    bool underWay;
    std::vector<const char*> clicks;  // after "New career"
    SDL_Keycode key;                  // then pressed, or 0
    const char* scene;
    bool panelShown;
  };
  const Case cases[] = {
      {"no career: straight to the new-game screen", false, {}, 0, "NewGameStart", false},
      {"a career: the question", true, {}, 0, "MainMenu", true},
      {"keep it", true, {"KeepCareer"}, 0, "MainMenu", false},
      {"a tap beside the question keeps it", true, {"NewCareerBackdrop"}, 0, "MainMenu", false},
      {"Escape keeps it", true, {}, SDLK_ESCAPE, "MainMenu", false},
      {"Enter takes the main action: keep it", true, {}, SDLK_RETURN, "MainMenu", false},
      {"give it up", true, {"StartNewCareer"}, 0, "NewGameStart", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness h;
    if (c.underWay) {
      PlayToTheFirstHubVisit(h);
    } else {
      h.Load("MainMenu");
      h.RunFrames(1);
    }
    // Both branches load the menu again, so the press meets a menu built after the career's state
    // was settled, whether or not a hub visit came before.
    h.Load("MainMenu");
    h.RunFrames(1);
    h.Click("NewGame");
    for (const char* button : c.clicks) h.Click(button);
    if (c.key) {
      h.PressKey(c.key);
      h.RunFrames(1);
    }
    h.RunFrames(1);
    EXPECT_EQ(h.engine().CurrentScene().Name(), c.scene);
    // Only rows that stay in the menu reach these checks. "Give it up" ends on the new-game
    // screen, where "Tutorial" has gone back to 0, so the career checks would not hold for it.
    if (h.engine().CurrentScene().Name() == "MainMenu") {
      EXPECT_EQ(h.Find("NewCareerPanel") != nullptr, c.panelShown);
      EXPECT_EQ(h.engine().settings.Get("Tutorial"), 1) << "the career is kept";
      EXPECT_NE(h.Find("Continue"), nullptr);
    }
  }
}

TEST(MenuKeysTest, EscapeClosesAPanelOrGoesBackAndEnterKicksOff) {
  // For the panel rows the scene is "MainMenu" before and after the key, so the scene name alone
  // could not show that the key worked; `gone` names the panel that must have disappeared.
  struct Case {
    const char* what;
    const char* scene;
    const char* open;   // clicked first, or null
    bool fill;          // the new-game fields filled in
    SDL_Keycode key;
    const char* after;  // the scene after the key
    const char* gone;   // a panel the key closed, or null
  };
  const Case cases[] = {
      {"Escape closes the options", "MainMenu", "OptionsButton", false, SDLK_ESCAPE, "MainMenu", "OptionsPanel"},
      {"Escape closes the credits", "MainMenu", "CreditsButton", false, SDLK_ESCAPE, "MainMenu", "CreditsPanel"},
      {"Escape goes back from the new-game screen", "NewGameStart", nullptr, false, SDLK_ESCAPE, "MainMenu", nullptr},
      {"Enter kicks off once both fields are good", "NewGameStart", nullptr, true, SDLK_RETURN, "MatchScene", nullptr},
      {"Enter does nothing while Kick off is faded", "NewGameStart", nullptr, false, SDLK_RETURN, "NewGameStart",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness h;
    // The scene is loaded without an earlier hub visit: none of these keys depends on a career
    // being under way.
    h.Load(c.scene);
    h.RunFrames(1);
    if (c.open) h.Click(c.open);
    if (c.fill) {
      for (auto [field, text] : {std::pair{"PlayerName", "Ana"}, {"UniformNumber", "9"}}) {
        h.Click(field);
        h.TypeText(text);
        h.RunFrames(2);
      }
      h.Click("Subheading");  // no field keeps the keyboard
      h.RunFrames(2);
    }
    h.PressKey(c.key);
    h.RunFrames(2);
    EXPECT_EQ(h.engine().CurrentScene().Name(), c.after);
    if (c.gone) {
      EXPECT_EQ(h.Find(c.gone), nullptr);
    }
  }
}

TEST(NewCareerQuestionTest, TheQuestionNamesTheCareerThatWouldEnd) {
  struct Case {
    const char* lang;
    const char* line;
  };
  for (Case c : {Case{"en", "Ana Silva's career (age 22, Manchester Red) ends here."},
                 Case{"de", "Die Karriere von Ana Silva (22 Jahre, Manchester Red) endet hier."}}) {
    SCOPED_TRACE(c.lang);
    testing::HarnessOptions options;
    options.language = c.lang;
    GameHarness h(options);
    PlayToTheFirstHubVisit(h);
    h.Load("MainMenu");
    h.RunFrames(1);
    // The record is changed after the menu has loaded and before the press, and the label is read
    // right after it. The question must therefore take name, age and club at the press; text
    // prepared at load would miss them.
    Player& p = *Player::player(h.engine()).Get();
    p.playerName = MakeText("Ana Silva");
    p.playerAge = 22;
    // The club is picked from the record's own list, so `playerTeam` points at a team that list
    // holds. If no name matches, the old club stays and the expected sentence fails.
    for (const Team* club : p.teamList)
      if (TextOr(club->teamName, "") == "Manchester Red") p.playerTeam = club;
    h.Click("NewGame");
    EXPECT_EQ(h.Get<TextLabel>("NewCareerQuestion").text, c.line);
  }
}

TEST(ContinueTest, OfferedOnlyWhileACareerIsUnderWay) {
  struct Case {
    int tutorial;
    bool offered;
  };
  // Only 0 hides the button. The rows with 2 and -1 pin down that any other value counts as a
  // career, so a test for exactly 1, or for above 0, would fail here.
  for (Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{-1, true}}) {
    SCOPED_TRACE(c.tutorial);
    GameHarness h;
    h.Load("MainMenu");  // the first launch writes the default save file
    h.RunFrames(1);
    h.engine().settings.Set("Tutorial", c.tutorial);
    h.Load("MainMenu");
    h.RunFrames(1);
    EXPECT_EQ(h.Find("Continue") != nullptr, c.offered);
  }
}

TEST(ContinueTest, ANewCareerOffersContinueOnlyAfterItsFirstHubVisit) {
  GameHarness h;
  h.Load("MainMenu");
  h.RunFrames(1);
  EXPECT_EQ(h.Find("Continue"), nullptr);  // no career yet

  PlayToTheFirstHubVisit(h);
  h.Load("MainMenu");
  h.RunFrames(1);
  EXPECT_NE(h.Find("Continue"), nullptr);

  // Starting another career withdraws it again, even when the user backs out.
  h.Click("NewGame");
  h.Click("StartNewCareer");
  ASSERT_EQ(h.engine().CurrentScene().Name(), "NewGameStart");
  h.RunFrames(1);
  // Opening the screen is enough to set this to 0. Going back does not restore the 1, which is why
  // the menu below has no "Continue".
  EXPECT_EQ(h.engine().settings.Get("Tutorial"), 0);
  h.Click("BackButton");
  ASSERT_EQ(h.engine().CurrentScene().Name(), "MainMenu");
  h.RunFrames(1);
  EXPECT_EQ(h.Find("Continue"), nullptr);
  EXPECT_NE(h.Find("NewGame"), nullptr);
  // And its first hub visit brings it back.
  h.Load("Hub");
  h.RunFrames(1);
  h.Load("MainMenu");
  h.RunFrames(1);
  EXPECT_NE(h.Find("Continue"), nullptr);
}

// The harness is a member, so each test starts with a fresh engine and the new-game screen one
// frame old.
class NewGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Load("NewGameStart");
    h.RunFrames(1);
  }
  void Type(const char* field, const std::string& text) {
    h.Click(field);
    // Typed text goes to the focused field, so a click that missed would otherwise show up only
    // later as a puzzling wrong text. The addresses are compared: it must be this very field.
    ASSERT_EQ(h.engine().ui.Focused(), &h.Get<InputField>(field));
    h.TypeText(text);
    h.RunFrames(1);
  }
  GameHarness h;
};

TEST_F(NewGameTest, NextAcceptsPressesOnlyWithBothANameAndANumber) {
  // The reference is used to the end of the test, which holds only while the scene stays loaded;
  // the press on the faded button below must not change it.
  Button& next = h.Get<Button>("NextButton");
  EXPECT_FALSE(next.acceptsPresses);
  Type("PlayerName", "Ana");
  h.RunFrames(1);
  EXPECT_FALSE(next.acceptsPresses);
  // A press with a name but no number goes nowhere.
  h.Click("NextButton");
  EXPECT_EQ(h.engine().CurrentScene().Name(), "NewGameStart");
  EXPECT_TRUE(h.engine().FatalError().empty());

  Type("UniformNumber", "7");
  h.RunFrames(1);
  EXPECT_TRUE(next.acceptsPresses);
  // Emptying either field takes it away again.
  h.PressBackspace();
  h.RunFrames(2);
  EXPECT_EQ(h.Get<TextLabel>("UniText").text, "");
  EXPECT_FALSE(next.acceptsPresses);
}

TEST_F(NewGameTest, TheNameTakesAnyLettersUpToTwentyAndAPasteIsCutThere) {
  struct Case {
    std::string typed, kept;
  };
  std::string thousand(1000, 'x');
  std::string accents;
  // Each "é" takes two bytes in UTF-8, so this paste is 1000 bytes long. The 20 expected to remain
  // are 40 bytes: the limit counts characters, and a byte limit of 20 would keep only ten.
  for (int i = 0; i < 500; ++i) accents += "é";
  std::string twentyAccents;
  for (int i = 0; i < 20; ++i) twentyAccents += "é";
  for (const Case& c : {Case{thousand, std::string(20, 'x')}, Case{accents, twentyAccents},
                        Case{"Çağlar Şenİıöü", "Çağlar Şenİıöü"},
                        Case{"Zoë Núñez-Ødegård", "Zoë Núñez-Ødegård"},
                        Case{"\u26bd \u0623\u062d\u0645\u062f \U0001F600", "\u26bd \u0623\u062d\u0645\u062f \U0001F600"}}) {
    SCOPED_TRACE(c.kept);
    InputField& name = h.Get<InputField>("PlayerName");
    // The harness is shared by all rows, and typing adds to what the field holds. After the first
    // row it is full with 20 letters, so without clearing it the next row would have no room.
    name.text.clear();
    Type("PlayerName", c.typed);
    EXPECT_EQ(name.text, c.kept);
    EXPECT_EQ(h.Get<TextLabel>("Text").text, c.kept);
  }
}

TEST_F(NewGameTest, TheNumberTakesTwoDigitsAndRefusesLetters) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // Refused characters are dropped one by one and do not end the input: "a7b" keeps its 7 and "-5"
  // loses only the sign. "123" is cut after two digits, and digits of another script are refused
  // like letters.
  for (Case c : {Case{"7", "7"}, Case{"a7b", "7"}, Case{"123", "12"}, Case{"ab", ""},
                 Case{"\u0663\u0664", ""}, Case{"-5", "5"}}) {
    SCOPED_TRACE(c.typed);
    InputField& number = h.Get<InputField>("UniformNumber");
    number.text.clear();
    Type("UniformNumber", c.typed);
    EXPECT_EQ(number.text, c.kept);
    EXPECT_EQ(h.Get<TextLabel>("UniText").text, c.kept);
  }
}

TEST(NewGameStartTest, OpeningTheScreenMarksANewCareerAsBeingSetUp) {
  GameHarness h;
  // Starting from 1 makes the check mean something: the 0 read below can then come only from
  // opening the screen.
  h.engine().settings.Set("Tutorial", 1);
  h.Load("NewGameStart");
  h.RunFrames(1);
  EXPECT_EQ(h.engine().settings.Get("Tutorial"), 0);
}

}  // namespace
}  // namespace tl
