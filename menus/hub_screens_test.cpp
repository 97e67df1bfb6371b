// Pictures of the hub in several career states, through the real scenes and the
// software renderer. Not part of the ordinary run:
//   TOUCHLINE_SHOTS=/tmp/hub menus_tests --gtest_also_run_disabled_tests --gtest_filter='HubScreens.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "career/save_system.h"
#include "career/testing/career_fixture.h"
#include "engine/render/software_canvas.h"
#include "engine/ui/button.h"

namespace tl {
namespace {

class HubScreens : public testing::CareerTest {
 protected:
  void Shoot(const std::string& name) {
    const char* dir = std::getenv("TOUCHLINE_SHOTS");
    const std::filesystem::path folder = dir ? dir : "/tmp/hub-shots";
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_TRUE(h().backend().Screenshot(engine(), folder / (name + ".png"), &error)) << error;
  }
  // A career under way at the club `club`, `age` years old, with `seasons` history lines.
  std::string name_ = "Ana Ferreira";
  void Career(int club, int age, float ovr, int seasons) {
    InstallHeadlessScreenshots(h().backend());
    CareerUnderWay();
    AtClub(club);
    Player& p = player();
    p.playerName = MakeText(name_);
    p.playerNumber = MakeText("9");
    p.kitNumber = p.playerNumber;
    p.playerAge = age;
    p.ovr = ovr;
    p.playerScore = ovr / 20;
    p.m2 = p.playerScore;
    std::string history;
    for (int i = 0; i < seasons; ++i)
      history += std::to_string(age - seasons + i) + "  " + TextOr(p.playerTeam->teamName, "") + "  " +
                 std::to_string(60 + 3 * i) + "\n";
    p.saver = MakeText(history);
    p.seasonCheck = age;
    p.footOne = MakeText("Velorinho");
    p.footTwo = MakeText("Kreuvel");
    p.footThree = MakeText("Thibarel");
    p.footFour = MakeText("Crayle");
    p.footFive = MakeText("Keldorf");
    SaveSystem::SavePlayer(p);  // the kit labels show the number as last saved
  }
};

TEST_F(HubScreens, DISABLED_Season) {
  Career(ClubWith("Premiere", 4.5f), 22, 84.5f, 5);
  Player& p = player();
  p.loyalty = 3;
  p.cleater = 7;
  p.hasDor = 2;
  p.MatchCount = 4;
  p.pT = 9;
  PlayMatch(4, {0});  // hub entry moves the other clubs by the first row
  h().RunFrames(1);
  h().RunFrames(2);
  Shoot("1-season");
  h().Click("StatsButton");
  Shoot("2-history");
  h().Click("StatBack");
  h().Click("MenuButton");
  Shoot("3-menu");
}

TEST_F(HubScreens, DISABLED_FirstVisit) {
  InstallHeadlessScreenshots(h().backend());
  AtClub(ClubWith("Premiere Sub", 2.5f));
  player().playerName = MakeText("Sam");
  player().playerNumber = MakeText("10");
  player().m2 = 3;
  EnterHub();
  h().RunFrames(2);
  Shoot("4-first-visit");
}

TEST_F(HubScreens, DISABLED_Ceremony) {
  Career(ClubWith("El Ligo", 5.0f), 24, 93, 6);
  player().MatchCount = 8;
  PlayMatch(5, {0});  // hub entry moves the other clubs by the first row
  h().RunFrames(1);
  h().RunFrames(2);
  Shoot("5-ceremony-button");
  h().Click("Next");
  h().RunFrames(3);
  Shoot("6-ceremony-welcome");
  for (int i = 0; i < 3; ++i) h().Click("DorBack");
  h().RunFrames(1);
  Shoot("7-ceremony-winner");
}

TEST_F(HubScreens, DISABLED_SeasonEnd) {
  Career(ClubWith("Serie Un", 4.0f), 25, 77, 7);
  Player& p = player();
  p.MatchCount = 9;
  p.Contract = 1;
  p.pT = 24;
  p.tP1 = 40;  // third place: no cup, so the season ends at the tenth match
  p.tP2 = 38;
  PlayMatch(3, {0});  // hub entry moves the other clubs by the first row
  h().RunFrames(1);
  h().RunFrames(12);
  Shoot("8-season-end");
}

TEST_F(HubScreens, DISABLED_BootDeal) {
  Career(ClubWith("Liga Eins", 4.5f), 21, 88, 4);
  player().MatchCount = 0;
  EnterHub();
  h().RunFrames(2);
  Shoot("9-boot-deal");
}

TEST_F(HubScreens, DISABLED_Retirement) {
  name_ = "Maximiliano Gündoğan";
  Career(ClubWith("Turkiye", 3.5f), 31, 71, 14);
  player().MatchCount = 3;
  EnterHub();
  h().RunFrames(2);
  Shoot("10-veteran");
  h().Click("Retire");
  h().RunFrames(1);
  Shoot("11-retired");
}

TEST_F(HubScreens, DISABLED_LoanAndWorldCup) {
  Career(ClubWith("Premiere", 5.0f), 20, 40, 2);
  player().MatchCount = 0;
  player().Contract = 1;
  player().playerScore = 2;
  EnterHub();
  h().RunFrames(2);
  Shoot("12-loan");
  player().MatchCount = 10;
  player().isOnWorldC = true;
  player().yearsSinceWorldCup = 3;
  PlayMatch(4, {0});  // hub entry moves the other clubs by the first row
  h().RunFrames(1);
  h().RunFrames(2);
  Shoot("13-world-cup");
}

}  // namespace
}  // namespace tl
