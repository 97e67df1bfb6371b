// Pictures of the hub's cup panels, through the real scenes and the software
// renderer. Not part of the ordinary run:
//   TOUCHLINE_SHOTS=/tmp/cups competitions_tests --gtest_also_run_disabled_tests --gtest_filter='CupScreens.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "career/save_system.h"
#include "career/testing/career_fixture.h"
#include "engine/render/software_canvas.h"

namespace tl {
namespace {

class CupScreens : public testing::CareerTest {
 protected:
  void Shoot(const std::string& name) {
    const char* dir = std::getenv("TOUCHLINE_SHOTS");
    const std::filesystem::path folder = dir ? dir : "/tmp/cup-shots";
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_TRUE(h().backend().Screenshot(engine(), folder / (name + ".png"), &error)) << error;
  }
  // A career under way at `club`, `count` steps into a season whose cup draw is made.
  Player& Career(int club, int count) {
    InstallHeadlessScreenshots(h().backend());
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
    SaveSystem::SavePlayer(p);
    return p;
  }
  void EuropeanDraw(Player& p) {
    p.leg2 = MakeText("München Rot");
    p.leg3 = MakeText("Madrid Blanco");
    p.leg4 = MakeText("Torino Nero");
    p.DrawTeam = true;
  }
};

TEST_F(CupScreens, DISABLED_TheDraw) {
  Player& p = Career(ClubWith("Premiere", 4.5f), 10);
  p.championsL = true;
  EuropeanDraw(p);
  EnterHub();
  h().RunFrames(2);
  Shoot("hub-european-cup-button");
  h().Click("Europa");
  h().RunFrames(1);
  Shoot("european-cup-draw");
}

TEST_F(CupScreens, DISABLED_FirstEuropeanCupSemifinalLost) {
  Player& p = Career(ClubWith("Premiere", 4.5f), 11);
  p.championsL = true;
  EuropeanDraw(p);
  p.soloScore = 3;
  engine().random.Script({1});  // the other semifinal
  EnterHub();
  h().RunFrames(2);
  Shoot("european-cup-semifinal-lost");
  engine().random.Script({0});  // the final between the two others
  h().Click("EuroClose");
  h().RunFrames(1);
  Shoot("european-cup-final-after-loss");
}

TEST_F(CupScreens, DISABLED_SecondEuropeanCupWon) {
  Player& p = Career(ClubWith("Serie Un", 4.5f), 12);
  p.euL = true;
  EuropeanDraw(p);
  p.fin = p.leg4;
  p.soloScore = 5;
  EnterHub();
  h().RunFrames(2);
  Shoot("european-cup-second-won");
}

TEST_F(CupScreens, DISABLED_WorldCupSemifinal) {
  Player& p = Career(ClubWith("Liga Eins", 4.0f), 11);
  p.nationalTeamIndex = 3;
  p.isOnWorldC = true;
  p.yearsSinceWorldCup = 0;
  p.wcleg2 = MakeText("Nigeria");
  p.wcleg3 = MakeText("France");
  p.wcleg4 = MakeText("Magyarország");
  p.DrawTeam = true;
  p.soloScore = 4;
  for (int side : {3, 17, 18, 24, 0}) {
    SCOPED_TRACE(side);
    p.finded = false;
    p.MatchCount = 11;
    engine().random.SetStrict(false);
    h().Load("Hub");
    Script({1, side});  // the world cup's other semifinal, then the panel's side
    h().RunFrames(2);
    if (side == 0) Shoot("hub-world-cup-button");
    h().Click("WorldCup");
    h().RunFrames(1);
    Shoot("world-cup-semifinal-" + std::to_string(side));
    h().Load("MainMenu");
  }
}

}  // namespace
}  // namespace tl
