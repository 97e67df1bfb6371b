// The game in German: the options with the language row switched, a season under way in
// the hub, its news and fans, and a match's commentary. The pictures of the README's
// "Deutsch" section.
#include <gtest/gtest.h>

#include <string>

#include "app/testing/game_harness.h"
#include "app/testing/pictures/pictures.h"
#include "career/save_system.h"
#include "career/testing/career_fixture.h"

namespace tl {
namespace {

using pictures::Shoot;
using pictures::ShootMore;

TEST(GermanScreens, TheOptionsAfterTheLanguageRowWasPressed) {
  testing::GameHarness h;
  ASSERT_TRUE(h.engine().LoadSceneNow("MainMenu")) << h.engine().FatalError();
  h.RunFrames(1);
  h.Click("OptionsButton");
  h.Click("LanguageButton");
  h.RunFrames(1);
  Shoot(h.engine(), "de-options.png");
  h.Click("OptionsClose");
  ShootMore(h.engine(), "de-main-menu.png");
}

class GermanHub : public testing::CareerTest {};

TEST_F(GermanHub, ASeasonUnderWayAndItsNews) {
  engine().SetLanguage("de");
  CareerUnderWay();
  AtClub(ClubWith("Liga Eins", 4.5f));
  Player& p = player();
  p.playerName = MakeText("Jonas Brandt");
  p.playerNumber = MakeText("9");
  p.kitNumber = p.playerNumber;
  p.playerAge = 23;
  p.ovr = 86;
  p.playerScore = 4.5f;
  p.m2 = p.playerScore;
  p.hasDor = 1;
  p.MatchCount = 4;
  p.pT = 9;
  SaveSystem::SavePlayer(p);
  PlayMatch(4, {0});
  h().RunFrames(3);
  Shoot(engine(), "de-hub.png");
  h().Click("NewsButton");
  h().RunFrames(1);
  Shoot(engine(), "de-news.png");
  h().Click("NewsBack");
  h().Click("League");
  h().RunFrames(1);
  ShootMore(engine(), "de-league.png");
}

}  // namespace
}  // namespace tl
