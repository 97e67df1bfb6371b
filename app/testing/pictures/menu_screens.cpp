// The menus' pictures: the main menu of a first launch and of a career under way, the new-game screen filled
// in and with the national sides' list dragged, the options and the credits after a
// first launch.
#include <gtest/gtest.h>

#include <string>

#include "app/testing/game_harness.h"
#include "app/testing/pictures/pictures.h"
#include "career/player.h"
#include "career/team.h"
#include "engine/ui/input_field.h"

namespace tl {
namespace {

using testing::GameHarness;
using pictures::Shoot;

// Loads a scene now, between frames.
void Enter(GameHarness& h, const std::string& scene) {
  ASSERT_TRUE(h.engine().LoadSceneNow(scene)) << h.engine().FatalError();
}

void Type(GameHarness& h, const char* field, const std::string& text) {
  h.Click(field);
  h.TypeText(text);
  h.RunFrames(1);
}

TEST(MenuScreens, TheMainMenuOfACareerUnderWayAndTheNewGameScreen) {
  GameHarness h;
  // A career reaches the hub once, so that the menu offers "Continue".
  Enter(h, "MainMenu");
  h.RunFrames(1);
  Shoot(h.engine(), "main-menu-first.png");  // a first launch: no career to continue
  h.Click("NewGame");
  h.RunFrames(1);
  Enter(h, "Hub");
  h.RunFrames(1);
  Enter(h, "MainMenu");
  h.RunFrames(1);
  Shoot(h.engine(), "main-menu.png");
  // The career the question names.
  Player& career = *Player::player(h.engine()).Get();
  career.playerName = MakeText("Ana Silva");
  career.playerAge = 22;
  for (const Team* club : career.teamList)
    if (TextOr(club->teamName, "") == "Manchester Red") career.playerTeam = club;
  h.Click("NewGame");
  h.RunFrames(1);
  Shoot(h.engine(), "main-menu-new-career.png");
  h.Click("StartNewCareer");
  h.RunFrames(1);
  Type(h, "UniformNumber", "0");
  h.RunFrames(1);
  Shoot(h.engine(), "new-game-kick-off-faded.png");
  h.Get<InputField>("UniformNumber").text.clear();
  h.RunFrames(1);
  Type(h, "PlayerName", "Leo Marchetti");
  Type(h, "UniformNumber", "10");
  h.Click("NationalTeamSelect");
  h.Click("Item 0");
  h.RunFrames(1);
  Shoot(h.engine(), "new-game.png");
}

TEST(MenuScreens, TheOptionsAndTheCreditsAfterAFirstLaunch) {
  for (const std::string panel : {"Options", "Credits"}) {
    GameHarness h;
    Enter(h, "MainMenu");
    h.RunFrames(1);
    h.Click(panel + "Button");
    h.RunFrames(1);
    Shoot(h.engine(), panel == "Options" ? "options.png" : "credits.png");
  }
}

TEST(MenuScreens, TheNationalSidesListDraggedTenRowsDown) {
  GameHarness h;
  Enter(h, "MainMenu");
  Enter(h, "NewGameStart");
  h.RunFrames(2);
  h.Click("NationalTeamSelect");
  GameObject* row = h.Find("Item 4");
  ASSERT_NE(row, nullptr) << "the national sides' list did not open";
  const Vec2 start = row->WorldPosition().xy();
  h.PressCanvas(start);
  h.RunFrames(1);
  for (int i = 1; i <= 10; ++i) {
    h.MoveScreen(h.engine().screen.CanvasToScreen(start + Vec2{0, 90.f * float(i)}));
    h.RunFrames(1);
  }
  Shoot(h.engine(), "new-game-sides.png");
  h.ReleaseCanvas(start + Vec2{0, 900});
  h.RunFrames(1);
}

TEST(MenuScreens, ANameInGreekChineseAndEmojiAndTheSidesListMovedByTheKeys) {
  GameHarness h;
  Enter(h, "MainMenu");
  Enter(h, "NewGameStart");
  h.RunFrames(2);
  Type(h, "PlayerName", "Νίκος 李 👍⚽");
  Type(h, "UniformNumber", "7");
  // The wheel brings later sides, Page Down and an arrow move the highlight, Enter picks.
  h.Click("NationalTeamSelect");
  h.Wheel(-1);
  h.RunFrames(1);
  h.PressKey(SDLK_PAGEDOWN);
  h.RunFrames(1);
  h.PressKey(SDLK_DOWN);
  h.RunFrames(1);
  Shoot(h.engine(), "new-game-keys.png");
  h.PressKey(SDLK_RETURN);
  h.RunFrames(2);
  Shoot(h.engine(), "new-game-name.png");
}

}  // namespace
}  // namespace tl
