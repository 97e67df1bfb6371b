// The hub's cup panels: the first European cup after a lost semifinal and the second one
// won for docs/; the cup button, the draw and the world cup in the colours of several
// sides as further states. The cup steps run through the real hub scene with scripted
// ratings, coins and picks.
#include <gtest/gtest.h>

#include <string>

#include "app/testing/pictures/pictures.h"
#include "career/save_system.h"
#include "career/testing/career_fixture.h"

namespace tl {
namespace {

using pictures::Shoot;
using pictures::ShootMore;

class CupScreens : public testing::CareerTest {
 protected:
  /// A career under way at `club`, `count` steps into a season whose European draw is made.
  Player& Career(int club, int count) {
    CareerUnderWay();
    AtClub(club);
    Player& p = player();
    p.playerName = MakeText("Ana Ferreira");
    p.playerNumber = MakeText("9");
    p.kitNumber = p.playerNumber;
    p.playerAge = 24;
    p.ovr = 88;
    p.playerScore = 4.5f;
    p.MatchCount = count;
    p.ageCont = true;
    p.leg2 = MakeText("München Rot");
    p.leg3 = MakeText("Madrid Blanco");
    p.leg4 = MakeText("Torino Nero");
    p.DrawTeam = true;
    SaveSystem::SavePlayer(p);  // the kit labels show the number as last saved
    return p;
  }
};

TEST_F(CupScreens, TheCupButtonAndTheDraw) {
  Career(ClubWith("Premiere", 4.5f), 10).championsL = true;
  EnterHub();
  h().RunFrames(2);
  ShootMore(engine(), "hub-european-cup-button.png");
  h().Click("Europa");
  ShootMore(engine(), "hub-european-cup-draw.png");
}

TEST_F(CupScreens, TheFirstCupAfterALostSemifinal) {
  Player& p = Career(ClubWith("Premiere", 4.5f), 11);
  p.championsL = true;
  p.soloScore = 3;
  engine().random.Script({1});  // the other semifinal
  EnterHub();
  h().RunFrames(2);
  ShootMore(engine(), "hub-european-cup-out.png");
  engine().random.Script({0});  // the final between the two others
  h().Click("EuroClose");
  h().RunFrames(1);
  Shoot(engine(), "hub-european-cup.png");
}

TEST_F(CupScreens, TheSecondCupWon) {
  Player& p = Career(ClubWith("Serie Un", 4.5f), 12);
  p.euL = true;
  p.fin = p.leg4;
  p.soloScore = 5;
  EnterHub();
  h().RunFrames(2);
  Shoot(engine(), "hub-european-cup-second.png");
}

TEST_F(CupScreens, TheWorldCupInItsSidesColours) {
  Player& p = Career(ClubWith("Liga Eins", 4.0f), 11);
  p.nationalTeamIndex = 3;
  p.isOnWorldC = true;
  p.wcleg2 = MakeText("Nigeria");
  p.wcleg3 = MakeText("France");
  p.wcleg4 = MakeText("Magyarország");
  p.soloScore = 4;
  for (int side : {18, 3, 17, 24, 0}) {
    p.finded = false;
    p.MatchCount = 11;
    engine().random.SetStrict(false);
    h().Load("Hub");
    Script({1, side});  // the world cup's other semifinal, then the panel's side
    h().RunFrames(2);
    if (side == 18) ShootMore(engine(), "hub-world-cup-button.png");
    h().Click("WorldCup");
    h().RunFrames(1);
    if (side == 18)
      Shoot(engine(), "hub-world-cup-panel.png");
    else
      ShootMore(engine(), "hub-world-cup-panel-" + std::to_string(side) + ".png");
    h().Load("MainMenu");
  }
}

}  // namespace
}  // namespace tl
