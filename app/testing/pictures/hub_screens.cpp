// The hub's pictures in several career states: a season under way, the golden ball
// night, the season's end and a boot deal for docs/; the history, the menu, a first
// visit, the ceremony's first steps, a veteran and his retirement, the career book
// written from the menu and from the retirement screen, a loan and a world cup season
// as further states. Matches are played by the careful bot with scripted
// draws.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>

#include "app/testing/pictures/pictures.h"
#include "career/save_system.h"
#include "career/season_ledger.h"
#include "career/testing/career_fixture.h"
#include "match/result_card.h"

namespace tl {
namespace {

using pictures::Shoot;
using pictures::ShootMore;

class HubScreens : public testing::CareerTest {
 protected:
  std::string name_ = "Ana Ferreira";

  /// A career under way at the club `club`, `age` years old, with `seasons` history lines.
  void Career(int club, int age, float ovr, int seasons) {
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

TEST_F(HubScreens, ASeasonUnderWayItsHistoryAndTheMenu) {
  Career(ClubWith("Premiere", 4.5f), 22, 84.5f, 5);
  Player& p = player();
  p.loyalty = 3;
  p.cleater = 7;
  p.hasDor = 2;
  p.MatchCount = 4;
  p.pT = 9;
  PlayMatch(4, {0});  // hub entry moves the other clubs by the first row
  h().RunFrames(3);
  Shoot(engine(), "hub.png");
  h().Click("StatsButton");
  ShootMore(engine(), "hub-history.png");
  h().Click("StatBack");
  h().Click("MenuButton");
  ShootMore(engine(), "hub-menu.png");
  h().Click("CareerBookButton");
  ShootMore(engine(), "hub-menu-career-book.png");
}

TEST_F(HubScreens, AFirstVisit) {
  AtClub(ClubWith("Premiere Sub", 2.5f));
  player().playerName = MakeText("Sam");
  player().playerNumber = MakeText("10");
  player().m2 = 3;
  EnterHub();
  h().RunFrames(2);
  ShootMore(engine(), "hub-first-visit.png");
}

TEST_F(HubScreens, TheGoldenBallNightWonByTheFootballer) {
  Career(ClubWith("El Ligo", 5.0f), 24, 93, 6);
  player().MatchCount = 8;
  PlayMatch(5, {0});  // hub entry moves the other clubs by the first row
  h().RunFrames(3);
  ShootMore(engine(), "hub-ceremony-button.png");
  // The five rivals' scores, drawn as the ceremony opens.
  engine().random.Script({91, 90, 94, 88, 93});
  h().Click("Next");
  h().RunFrames(3);
  EXPECT_EQ(engine().random.Pending(), 0u) << "the ceremony drew fewer scores";
  ShootMore(engine(), "hub-ceremony-welcome.png");
  for (int i = 0; i < 3; ++i) h().Click("DorBack");
  h().RunFrames(40);  // the trophy has risen
  Shoot(engine(), "hub-celebration.png");
  h().RunFrames(90);  // the moment is over
  Shoot(engine(), "hub-golden-ball.png");
}

TEST_F(HubScreens, TheGoldenBallNightOutsideTheTopThreeAndTheOverallAfterIt) {
  Career(ClubWith("Premiere", 4.5f), 21, 72, 3);
  player().MatchCount = 8;
  PlayMatch(3, {0});
  h().RunFrames(3);
  Shoot(engine(), "hub-overall-why.png");
  engine().random.Script({91, 90, 94, 88, 93});
  h().Click("Next");
  h().RunFrames(3);
  for (int i = 0; i < 3; ++i) h().Click("DorBack");
  h().RunFrames(1);
  Shoot(engine(), "hub-golden-ball-own-place.png");
}

TEST_F(HubScreens, TheResultCardOfALeagueMatch) {
  Career(ClubWith("Premiere", 4.5f), 22, 84, 5);
  player().MatchCount = 5;
  player().pT = 12;
  int shownFor = 0;
  PlayMatch(4, {0}, [&] {
    const ResultCard* card = engine().FindComponent<ResultCard>("ResultCard").Get();
    if (card && card->IsOpen() && ++shownFor == 20) Shoot(engine(), "match-result-league.png");
  });
  EXPECT_GE(shownFor, 20) << "the card closed before its picture";
}

TEST_F(HubScreens, TheKeyboardsFocusRingAndANewShirtNumber) {
  Career(ClubWith("Serie Un", 4.5f), 23, 64, 4);
  player().playerNumber = MakeText("7");
  player().MatchCount = 0;
  SaveSystem::SavePlayer(player());
  EnterHub();
  h().RunFrames(2);
  h().LetTheSceneSettle();
  for (int i = 0; i < 3; ++i) {
    h().PressKey(SDLK_TAB);
    h().RunFrames(1);
  }
  Shoot(engine(), "hub-focus-new-number.png");
}

TEST_F(HubScreens, TheSeasonsEnd) {
  Career(ClubWith("Serie Un", 4.0f), 25, 77, 7);
  Player& p = player();
  p.MatchCount = 9;
  p.Contract = 1;
  p.pT = 24;
  p.tP1 = 40;  // third place: no cup, so the season ends at the tenth match
  p.tP2 = 38;
  p.dorDone = true;
  PlayMatch(3, {0});  // hub entry moves the other clubs by the first row
  SeasonLedger::NoteCeremony(engine(), 25, 3, false);  // third at the golden-ball night
  h().RunFrames(13);
  Shoot(engine(), "hub-season-end.png");
}

TEST_F(HubScreens, ACupSeasonsEndAndTheNextSeasonStarted) {
  Career(ClubWith("Premiere", 4.5f), 23, 88, 5);
  Player& p = player();
  p.MatchCount = 11;
  p.Contract = 1;
  p.ageCont = true;
  p.yearsSinceWorldCup = 1;
  p.champing = true;
  p.championsL = true;
  p.pT = 27;
  p.tP1 = 25;
  p.tP2 = 22;
  p.leg2 = MakeText("Dortmund Gelb");
  p.leg3 = MakeText("Madrid Rojo");
  p.leg4 = MakeText("Napoli Blu");
  p.fin = p.leg3;
  p.DrawTeam = true;
  p.dorDone = true;
  SaveSystem::SavePlayer(p);
  SeasonLedger::NoteCeremony(engine(), p.playerAge - 1, 2, false);
  PlayMatch(5);  // the final won
  h().RunFrames(3);
  h().Click("EuroClose");  // the cup's end
  h().RunFrames(13);
  ShootMore(engine(), "hub-season-end-cups.png");
  engine().SetLanguage("de");
  h().Find("EndOfSeason")->SetActive(false);
  h().Find("Canvas")->VisitTree([](GameObject& o) {
    if (o.Name() == "EndOfSeason") o.SetActive(true);
    return true;
  });
  h().RunFrames(2);
  ShootMore(engine(), "hub-season-end-cups-de.png");
  engine().SetLanguage("en");
  h().Click("EosNext");
  h().RunFrames(3);
  ShootMore(engine(), "hub-next-season.png");
  h().Click("League");
  h().RunFrames(2);
  ShootMore(engine(), "hub-next-season-table.png");
}

TEST_F(HubScreens, ABootDeal) {
  Career(ClubWith("Liga Eins", 4.5f), 21, 88, 4);
  player().MatchCount = 0;
  EnterHub();
  h().RunFrames(2);
  Shoot(engine(), "hub-boot-deal.png");
}

TEST_F(HubScreens, AVeteranAndHisRetirement) {
  name_ = "Maximiliano Gündoğan";
  Career(ClubWith("Turkiye", 3.5f), 31, 71, 14);
  player().MatchCount = 3;
  EnterHub();
  h().RunFrames(2);
  ShootMore(engine(), "hub-veteran.png");
  h().Click("Retire");
  h().RunFrames(1);
  ShootMore(engine(), "hub-retired.png");
  h().Click("RetiredBookButton");
  ShootMore(engine(), "hub-retired-career-book.png");
}

TEST_F(HubScreens, ALoanAndAWorldCupSeason) {
  Career(ClubWith("Premiere", 5.0f), 20, 40, 2);
  player().MatchCount = 0;
  player().Contract = 1;
  player().playerScore = 2;
  EnterHub();
  h().RunFrames(2);
  ShootMore(engine(), "hub-loan.png");
  player().MatchCount = 10;
  player().isOnWorldC = true;
  player().yearsSinceWorldCup = 3;
  PlayMatch(4, {0});  // hub entry moves the other clubs by the first row
  h().RunFrames(3);
  ShootMore(engine(), "hub-world-cup.png");
}

}  // namespace
}  // namespace tl
