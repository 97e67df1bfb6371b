// The hub's panels, the season's end and retirement, through the real hub scene
// with the scripted pointer.
#include <gtest/gtest.h>

#include "career/testing/career_fixture.h"
#include "engine/ui/input_field.h"
#include "match/testing/match_bot.h"
#include "engine/ui/text_label.h"
#include "menus/end_of_season.h"
#include "menus/on_clicker.h"

namespace tl {
namespace {

using testing::CareerTest;

class HubTest : public CareerTest {
 protected:
  // A career under way at a first-tier club, `count` steps into the season.
  Player& AtStep(int count) {
    CareerUnderWay();
    AtClub(ClubWith("Premiere", 4.5f));
    Player& p = player();
    p.MatchCount = count;
    p.playerScore = 5;  // keeps his number and is never loaned
    p.yearsSinceWorldCup = 1;
    return p;
  }
  bool Shown(const char* name) { return h().Find(name) != nullptr; }
};

// ---- the season's end ----

struct SeasonEndCase {
  const char* what;
  bool championsL, euL, worldCup;
  int lastStep;  // the panel shows at the step after it
};

TEST_F(HubTest, TheSeasonEndPanelShowsAfterTheSeasonsLastStep) {
  for (SeasonEndCase c : {SeasonEndCase{"league only", false, false, false, 9},
                          SeasonEndCase{"first European cup", true, false, false, 11},
                          SeasonEndCase{"second European cup", false, true, false, 11},
                          SeasonEndCase{"world cup", false, false, true, 11},
                          SeasonEndCase{"European cup and world cup", true, false, true, 14}}) {
    for (int count : {c.lastStep, c.lastStep + 1}) {
      SCOPED_TRACE(::testing::Message() << c.what << " at " << count);
      Player& p = AtStep(count);
      p.championsL = c.championsL;
      p.euL = c.euL;
      p.isOnWorldC = c.worldCup;
      p.ageCont = true;  // this season's age step is taken
      p.pT = 0;
      p.tP1 = 30;  // at the tenth match the club places third: no cup of its own
      p.tP2 = 20;
      EnterHub();
      h().RunFrames(4);  // under 0.1 seconds: the check has not run yet
      EXPECT_FALSE(Shown("EndOfSeason"));
      h().RunFrames(4);
      EXPECT_EQ(Shown("EndOfSeason"), count > c.lastStep);
      h().RunFrames(30);  // it stays until its button is pressed
      EXPECT_EQ(Shown("EndOfSeason"), count > c.lastStep);
    }
  }
}

TEST_F(HubTest, AQuickNextPressAfterTheSeasonsLastStepPlaysNoExtraMatch) {
  // The season-end panel comes 0.1 s after hub entry; a press on the next-match button
  // before then used to start a match the season does not have, and the count ran on.
  for (SeasonEndCase c : {SeasonEndCase{"league only", false, false, false, 9},
                          SeasonEndCase{"first European cup", true, false, false, 11},
                          SeasonEndCase{"world cup", false, false, true, 11},
                          SeasonEndCase{"European cup and world cup", true, false, true, 14}}) {
    SCOPED_TRACE(c.what);
    Player& p = AtStep(c.lastStep + 1);
    p.championsL = c.championsL;
    p.euL = c.euL;
    p.isOnWorldC = c.worldCup;
    p.ageCont = true;
    p.pT = 0;
    p.tP1 = 30;
    p.tP2 = 20;
    EnterHub();
    h().RunFrames(1);
    ASSERT_FALSE(Shown("EndOfSeason"));
    h().Click("Next");
    h().RunFrames(1);
    EXPECT_EQ(engine().CurrentScene().Name(), "Hub");
    EXPECT_EQ(p.MatchCount, c.lastStep + 1);
    h().RunFrames(6);
    EXPECT_TRUE(Shown("EndOfSeason"));
  }
}

TEST_F(HubTest, TheSeasonEndButtonStartsTheNextSeasonAtTheSameClub) {
  Player& p = AtStep(9);
  p.Contract = 0;  // the tenth match completes the first season of the contract
  p.pT = 10;
  p.tP1 = 60;  // two clubs far ahead: third place, no cup
  p.tP2 = 50;
  p.leg2 = MakeText("Paris Bleu");
  p.fin = MakeText("Madrid Blanco");
  p.wcleg3 = MakeText("Argentina");
  p.DrawTeam = true;
  p.finded = true;
  PlayMatch(3, {0});  // hub entry moves the other clubs by the first row
  h().RunFrames(1);
  ASSERT_EQ(p.MatchCount, 10);
  ASSERT_EQ(p.Contract, 1);
  h().RunFrames(8);
  const Team* club = p.playerTeam;
  h().Click("EosNext");
  EXPECT_FALSE(Shown("EndOfSeason"));
  EXPECT_EQ(engine().CurrentScene().Name(), "Hub");
  EXPECT_EQ(p.playerTeam, club);
  EXPECT_EQ(p.Contract, 1);
  EXPECT_EQ(p.MatchCount, 0);
  EXPECT_FALSE(p.DrawTeam);
  EXPECT_FALSE(p.finded);
  for (int points : {p.pT, p.tP1, p.tP2, p.tP3, p.tP4, p.tP5, p.tP6, p.tP7, p.tP8, p.tP9}) EXPECT_EQ(points, 0);
  for (const Text* cup : {&p.leg2, &p.leg3, &p.leg4, &p.fin, &p.wcleg2, &p.wcleg3, &p.wcleg4, &p.wcfin})
    EXPECT_EQ(*cup, nullptr);
  h().RunFrames(10);
  EXPECT_FALSE(Shown("EndOfSeason"));  // the count of 0 keeps it hidden
}

TEST_F(HubTest, AfterTwoSeasonsTheContractEndsAndTheOffersFollow) {
  Player& p = AtStep(9);
  p.Contract = 1;
  p.tP1 = 60;
  p.tP2 = 50;
  p.pT = 12;
  PlayMatch(3, {0});  // hub entry moves the other clubs by the first row
  h().RunFrames(1);
  ASSERT_EQ(p.Contract, 2);
  h().RunFrames(8);
  EXPECT_EQ(h().Get<TextLabel>("EosNextLabel").text, "See the offers");
  const int clubIndex = p.playerTeamIndex;
  h().Click("EosNext");
  EXPECT_EQ(engine().CurrentScene().Name(), "TransferScene");
  EXPECT_EQ(p.Contract, 0);
  EXPECT_EQ(p.MatchCount, 0);
  EXPECT_EQ(p.pT, 0);
  // The transfer scene starts from the club just left, which may offer to keep him.
  EXPECT_EQ(p.playerTeam, p.teamList[std::size_t(clubIndex)]);
}

TEST_F(HubTest, ASeasonEndingDuringAWorldCupEndsTheWorldCupToo) {
  Player& p = AtStep(12);
  p.isOnWorldC = true;
  p.yearsSinceWorldCup = 4;  // the world cup's own end has not come
  p.ageCont = true;
  EnterHub();
  h().RunFrames(8);
  ASSERT_TRUE(Shown("EndOfSeason"));
  // In the hub the world cup's final covers the season's end, and its back button ends
  // the world cup first; the season-end button still ends one that runs.
  ASSERT_TRUE(Shown("WorldCupPanel"));
  h().Get<OnClicker>("HubManager").eosNext();
  EXPECT_FALSE(p.isOnWorldC);
  EXPECT_EQ(p.yearsSinceWorldCup, 0);
  EXPECT_FALSE(p.DrawTeam);
  h().RunFrames(2);
  EXPECT_FALSE(p.isOnWorldC);  // no call-up: the count is 0 and the years start again
}

TEST_F(HubTest, TheSeasonEndButtonShowsTheClubOnTheBannerAgain) {
  Player& p = AtStep(15);
  p.championsL = true;
  p.isOnWorldC = true;
  p.ageCont = true;
  p.yearsSinceWorldCup = 0;
  EnterHub();
  ASSERT_EQ(h().Get<TextLabel>("TeamName").text, *p.playerNationalTeam->nationalTeamName);
  h().RunFrames(8);
  h().Click("WCClose");  // the world cup's final comes first; its back button ends the world cup
  h().Click("EosNext");
  EXPECT_EQ(h().Get<TextLabel>("TeamName").text, *p.playerTeam->teamName);
}

TEST_F(HubTest, TheSeasonSummaryIsTheSeasonJustEnded) {
  Player& p = AtStep(9);
  p.playerName = MakeText("Ana");
  p.playerAge = 21;
  p.ovr = 81;
  p.pT = 3;
  p.tP1 = 60;
  p.tP2 = 50;
  PlayMatch(2, {0});  // hub entry moves the other clubs by the first row
  h().RunFrames(1);  // the tenth match: he turns 22
  ASSERT_EQ(p.playerAge, 22);
  h().RunFrames(8);
  const EndOfSeason& summary = h().Get<EndOfSeason>("EndOfSeason");
  EXPECT_EQ(TextOr(summary.playerName, ""), "Ana");
  EXPECT_EQ(TextOr(summary.playerTeam, ""), *p.playerTeam->teamName);
  EXPECT_EQ(summary.playerAge, 21);
  EXPECT_EQ(summary.playerOvr, p.ovr);
  EXPECT_EQ(h().Get<TextLabel>("EosAge").text, "21");
  EXPECT_EQ(h().Get<TextLabel>("EosClub").text, *p.playerTeam->teamName);
}

TEST_F(HubTest, ASeasonSummaryWithoutAClubLeavesTheClubOut) {
  Player& p = AtStep(10);
  p.playerTeam = nullptr;
  p.ageCont = true;
  EnterHub();
  h().RunFrames(8);
  ASSERT_TRUE(Shown("EndOfSeason"));
  EXPECT_EQ(h().Get<EndOfSeason>("EndOfSeason").playerTeam, nullptr);
  EXPECT_EQ(h().Get<TextLabel>("EosClub").text, "Without a club");
  h().Click("EosNext");
  EXPECT_EQ(engine().CurrentScene().Name(), "TransferScene");
}

// ---- panels ----

TEST_F(HubTest, EveryPanelClosesAndClosingOneEndsTheLoanNews) {
  struct Case {
    const char* opener;
    const char* panel;
    const char* closer;
  };
  for (Case c : {Case{"StatsButton", "StatisticsPanel", "StatBack"}, Case{"MenuButton", "Brokel", "BrokelClose"},
                 Case{"MenuButton", "Brokel", "ResumeButton"}, Case{"MenuButton", "Brokel", "BrokelBackdrop"}}) {
    SCOPED_TRACE(c.closer);
    Player& p = AtStep(4);
    p.onLoan = true;
    EnterHub();
    EXPECT_TRUE(Shown("Loan"));
    EXPECT_FALSE(Shown(c.panel));
    h().Click(c.opener);
    EXPECT_TRUE(Shown(c.panel));
    if (std::string(c.closer) == "BrokelBackdrop") {
      h().PressCanvas({0, 700});  // a tap beside the window
      h().RunFrames(1);
      h().ReleaseCanvas({0, 700});
      h().RunFrames(1);
    } else {
      h().Click(c.closer);
    }
    EXPECT_FALSE(Shown(c.panel));
    EXPECT_FALSE(Shown("Loan"));
    EXPECT_FALSE(p.onLoan);
  }
}

TEST_F(HubTest, AnOpenPanelTakesThePressesMeantForTheHubBelowIt) {
  AtStep(4);
  EnterHub();
  h().Click("StatsButton");
  const Vec2 next = h().Find("Next")->WorldPosition().xy();
  h().PressCanvas(next);
  h().RunFrames(1);
  h().ReleaseCanvas(next);
  h().RunFrames(2);
  EXPECT_EQ(engine().CurrentScene().Name(), "Hub");
  EXPECT_TRUE(Shown("StatisticsPanel"));
}

TEST_F(HubTest, TheMenuPanelLeadsToTheMainMenu) {
  AtStep(4);
  EnterHub();
  h().Click("MenuButton");
  h().Click("MainMenuButton");
  EXPECT_EQ(engine().CurrentScene().Name(), "MainMenu");
}

TEST_F(HubTest, TheTrophyNoticeShowsOnlyOnACareersFirstHubVisit) {
  AtClub(ClubWith("Premiere", 4.5f));
  ASSERT_EQ(settings().Get(settings_keys::kTutorial), 0);
  EnterHub();
  EXPECT_TRUE(Shown("TrophyNotice"));
  EnterHub();
  EXPECT_FALSE(Shown("TrophyNotice"));
}

// ---- retirement ----

TEST_F(HubTest, RetirementIsOfferedFromThirty) {
  for (int age : {29, 30, 34}) {
    SCOPED_TRACE(age);
    player().playerAge = age;
    AtStep(4);
    EnterHub();
    EXPECT_EQ(Shown("Retire"), age >= 30);
  }
}

TEST_F(HubTest, ARetiringFootballerIsLedToANewCareer) {
  Player& p = AtStep(4);
  p.playerAge = 31;
  EnterHub();
  h().Click("Retire");
  h().RunFrames(1);
  EXPECT_TRUE(Shown("StatisticsPanel"));
  EXPECT_FALSE(Shown("StatBack"));  // no way back into the career from here
  EXPECT_TRUE(Shown("NewGameButton"));
  EXPECT_TRUE(h().Get<OnClicker>("HubManager").retirement);
  h().Click("NewGameButton");
  EXPECT_EQ(engine().CurrentScene().Name(), "NewGameStart");
}

// ---- the season history ----

TEST_F(HubTest, TheSeasonHistoryShowsOneRowPerSeasonInColumns) {
  Player& p = AtStep(4);
  p.saver = MakeText("17  Leeds Yellow  61.5\n18  Gençlerkadrosu  70\n");
  EnterHub();
  EXPECT_FALSE(Shown("StatisticsPanel"));
  h().Click("StatsButton");
  EXPECT_EQ(h().Get<TextLabel>("StatisticsText").text, *p.saver);
  EXPECT_EQ(h().Get<TextLabel>("StatAges").text, "17\n18");
  EXPECT_EQ(h().Get<TextLabel>("StatClubs").text, "Leeds Yellow\nGençlerkadrosu");
  EXPECT_EQ(h().Get<TextLabel>("StatOveralls").text, "61.5\n70");
  EXPECT_FALSE(Shown("StatEmpty"));
  // The columns hang from one top edge, so their rows line up.
  const GameObject* ages = h().Find("StatAges");
  const GameObject* clubs = h().Find("StatClubs");
  EXPECT_EQ(ages->transform.position.y, clubs->transform.position.y);
  EXPECT_EQ(ages->transform.size.y, clubs->transform.size.y);
}

TEST_F(HubTest, TheSeasonHistoryKeepsTheLatestSeasonsWhenThereAreMore) {
  Player& p = AtStep(4);
  std::string history;
  for (int age = 17; age <= 34; ++age) history += std::to_string(age) + "  London Blue  80\n";
  p.saver = MakeText(history);
  EnterHub();
  h().Click("StatsButton");
  const std::string ages = h().Get<TextLabel>("StatAges").text;
  EXPECT_EQ(ages.substr(0, 2), "21");
  EXPECT_EQ(ages.substr(ages.size() - 2), "34");
}

TEST_F(HubTest, AnEmptySeasonHistorySaysWhenItsFirstLineComes) {
  Player& p = AtStep(4);
  p.saver = nullptr;
  EnterHub();
  h().Click("StatsButton");
  EXPECT_TRUE(Shown("StatEmpty"));
  EXPECT_EQ(h().Get<TextLabel>("StatAges").text, "");
}

// ---- two whole seasons, only through what a player can press ----

TEST(HubFlowTest, TwoSeasonsFromTheMainMenuToTheNextOffersWithoutADeadEnd) {
  testing::GameHarness h;
  Engine& engine = h.engine();
  engine.random.Seed(11);
  auto scene = [&] { return engine.CurrentScene().Name(); };
  int matches = 0, ceremonies = 0;
  auto play = [&] {
    ++matches;
    ASSERT_EQ(scene(), "MatchScene");
    h.RunFrames(1);
    testing::MatchBot bot(h);
    bot.Play();
    ASSERT_NE(scene(), "MatchScene") << "the match did not end";
  };
  h.Load("MainMenu");
  h.RunFrames(1);
  h.Click("NewGame");
  h.RunFrames(1);
  h.Click("PlayerName");
  h.TypeText("Ana");
  h.RunFrames(1);
  h.Click("UniformNumber");
  h.TypeText("9");
  h.RunFrames(1);
  h.Click("NextButton");
  play();  // the tutorial match
  ASSERT_EQ(scene(), "TransferScene");
  h.RunFrames(1);
  h.Click("Sign1");
  ASSERT_EQ(scene(), "Hub");
  const Player& p = *Player::player(engine).Get();
  int seasonsEnded = 0;
  for (int step = 0; step < 40 && seasonsEnded < 2; ++step) {
    ASSERT_EQ(scene(), "Hub");
    h.RunFrames(8);  // the season-end check has run
    testing::LetTheMomentPass(h);  // a trophy's moment, tapped away
    if (h.Find("Sponsorship")) h.Click("DeclineDeal");
    // A cup panel that shows a result is moved on with its back button.
    for (int press = 0; press < 4 && (h.Find("EuroPanel") || h.Find("WorldCupPanel")); ++press) {
      h.Click(h.Find("WorldCupPanel") ? "WCClose" : "EuroClose");
      h.RunFrames(8);
      testing::LetTheMomentPass(h);
    }
    if (h.Find("EndOfSeason")) {
      h.Click("EosNext");
      ++seasonsEnded;
      if (scene() == "TransferScene") {
        EXPECT_EQ(seasonsEnded, 2) << "the contract ends after two seasons";
        break;
      }
      EXPECT_EQ(p.MatchCount, 0);
      continue;
    }
    const bool ceremony = p.MatchCount == 9;
    h.Click("Next");
    if (ceremony) {
      ASSERT_EQ(scene(), "Hub") << "after the ninth match the ceremony comes first";
      h.RunFrames(2);
      for (int press = 0; press < 4; ++press) {
        testing::LetTheMomentPass(h);  // the golden ball's, when he wins it
        h.Click("DorBack");
      }
      EXPECT_EQ(h.Find("Joueurd'Or"), nullptr);
      EXPECT_TRUE(p.dorDone);
      ++ceremonies;
      h.Click("Next");
    }
    play();
  }
  EXPECT_EQ(seasonsEnded, 2);
  EXPECT_EQ(scene(), "TransferScene");
  EXPECT_EQ(p.playerAge, 19);
  EXPECT_EQ(ceremonies, 2);
  EXPECT_GE(matches, 21);  // the tutorial match and ten league matches a season, cup matches too
}

// ---- a hub started on its own ----

TEST(HubAloneTest, WithoutACareerEveryButtonIsSafe) {
  testing::GameHarness h;
  h.Load("Hub");  // no career record: the hub started directly, as for a screenshot
  h.RunFrames(10);
  struct Pair {
    const char* opener;
    const char* closer;
  };
  for (Pair p : {Pair{"StatsButton", "StatBack"}, Pair{"MenuButton", "ResumeButton"}, Pair{"League", "LeagueBack"},
                 Pair{"TrophyButton", "TrophyBack"}, Pair{"NewsButton", "NewsBack"}}) {
    SCOPED_TRACE(p.opener);
    h.Click(p.opener);
    if (h.Find(p.closer)) h.Click(p.closer);
    EXPECT_EQ(h.Find(p.closer), nullptr);
  }
  h.RunFrames(10);
  EXPECT_EQ(h.engine().CurrentScene().Name(), "Hub");
  h.Click("Next");
  EXPECT_EQ(h.engine().CurrentScene().Name(), "MatchScene");
}

}  // namespace
}  // namespace tl
