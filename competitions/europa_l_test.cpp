// The European cup through the real hub scene, hub visit by hub visit, with the
// match ratings and the coins scripted.
#include "competitions/europa_l.h"

#include <gtest/gtest.h>

#include "career/save_system.h"
#include "career/settings_keys.h"
#include "competitions/testing/cup_fixture.h"
#include "engine/ui/button.h"

namespace tl {
namespace {

using testing::CupTest;

class EuropeanCupTest : public CupTest {
 protected:
  /// A draw already made this season: München Rot, Madrid Blanco and Torino Nero.
  Player& Drawn(int count, bool firstCup = true) {
    Player& p = AtStep(count);
    p.championsL = firstCup;
    p.euL = !firstCup;
    p.ageCont = true;  // the tenth match's age step is taken
    p.leg2 = MakeText("München Rot");
    p.leg3 = MakeText("Madrid Blanco");
    p.leg4 = MakeText("Torino Nero");
    p.DrawTeam = true;
    return p;
  }
};

TEST_F(EuropeanCupTest, ASeasonWithTheFirstCupFromTheDrawToTheSeasonsEnd) {
  Player& p = AtStep(9);
  EndLeagueIn(1);
  // The tenth match: the league is won, and the draw gives a club of Liga Eins, one of
  // El Ligo and one of Serie Un.
  Play(3, {2, 5, 7});
  FirstFrame();
  ASSERT_EQ(p.MatchCount, 10);
  ASSERT_TRUE(p.championsL);
  const std::string club = ClubName();
  const std::string leg2 = Clubs("Liga Eins")[2], leg3 = Clubs("El Ligo")[5], leg4 = Clubs("Serie Un")[7];
  EXPECT_EQ(TextOr(p.leg2, ""), leg2);
  EXPECT_EQ(TextOr(p.leg3, ""), leg3);
  EXPECT_EQ(TextOr(p.leg4, ""), leg4);
  EXPECT_TRUE(p.DrawTeam);
  EXPECT_FALSE(Shown("EuroPanel"));
  EXPECT_TRUE(Shown("Europa"));
  EXPECT_TRUE(Shown("League"));  // the final table stays reachable beside the cup
  h().RunFrames(8);
  EXPECT_FALSE(Shown("EndOfSeason"));

  // The cup button shows the draw in the first cup's colours; its back button only closes it.
  LetTheMomentPass();  // the league title's
  h().Click("Europa");
  ASSERT_TRUE(Shown("EuroPanel"));
  EXPECT_EQ(TextOf("L1"), club);
  EXPECT_EQ(TextOf("L2"), leg2);
  EXPECT_EQ(SpriteOf("EUBack"), engine().sprites.Find("cup_logo_first"));
  ExpectColour(ColourOf("Last4"), Rgb255(30, 64, 150), "the first cup keeps the layout's colours");
  h().Click("EuroClose");
  EXPECT_FALSE(Shown("EuroPanel"));
  EXPECT_EQ(p.MatchCount, 10);

  // A second visit at the same count shows the same draw.
  EnterAgain();
  h().Click("Europa");
  EXPECT_EQ(TextOf("L2"), leg2);
  EXPECT_EQ(TextOf("L3"), leg3);
  EXPECT_EQ(TextOf("L4"), leg4);
  EXPECT_EQ(TextOr(p.leg2, ""), leg2);
  h().Click("EuroClose");

  // The semifinal: 4 stars go through; the coin sends the fourth club to the final.
  Play(4, {1});
  FirstFrame();
  ASSERT_EQ(p.MatchCount, 11);
  EXPECT_FALSE(Shown("EuroPanel"));
  EXPECT_EQ(TextOf("F1"), club);
  EXPECT_EQ(TextOf("F2"), leg4);
  EXPECT_EQ(TextOr(p.fin, ""), leg4);
  h().RunFrames(8);
  EXPECT_FALSE(Shown("EndOfSeason"));

  // The final: 5 stars win the first cup; the panel opens on the result.
  Play(5);
  FirstFrame();
  ASSERT_EQ(p.MatchCount, 12);
  ASSERT_TRUE(Shown("EuroPanel"));
  EXPECT_EQ(TextOf("ChampName"), club);
  EXPECT_EQ(p.ChampL, 1);
  EXPECT_EQ(p.EuroL, 0);
  h().RunFrames(8);
  EXPECT_TRUE(Shown("EndOfSeason"));  // under the cup panel, which takes every press first
  h().Click("Next");
  h().Click("EosNext");
  EXPECT_EQ(engine().CurrentScene().Name(), "Hub");
  EXPECT_EQ(p.MatchCount, 12);

  // Entering the hub again before the back button shows the final again, counted once.
  EnterAgain();
  EXPECT_TRUE(Shown("EuroPanel"));
  EXPECT_EQ(TextOf("ChampName"), club);
  EXPECT_EQ(p.ChampL, 1);

  // The back button ends the cup: the count moves on and the banner shows the national side.
  h().Click("EuroClose");
  EXPECT_EQ(p.MatchCount, 13);
  EXPECT_FALSE(Shown("EuroPanel"));
  EXPECT_EQ(TextOf("TeamName"), SideName());
  h().RunFrames(8);
  ASSERT_TRUE(Shown("EndOfSeason"));
  h().Click("EosNext");
  EXPECT_EQ(p.MatchCount, 0);
  EXPECT_EQ(p.ChampL, 1);
}

TEST_F(EuropeanCupTest, TheSemifinalIsWonWithFourStarsAndLostWithThree) {
  for (int stars : {4, 3}) {
    SCOPED_TRACE(stars);
    Player& p = Drawn(10);
    Play(stars, {0});  // the coin sends the third club to the final
    FirstFrame();
    ASSERT_EQ(p.MatchCount, 11);
    const bool through = stars == 4;
    EXPECT_EQ(TextOf("F1"), through ? ClubName() : "München Rot");
    EXPECT_EQ(TextOr(p.fin, ""), "Madrid Blanco");
    // Out, the panel stays open over the hub.
    EXPECT_EQ(Shown("EuroPanel"), !through);
    h().Load("MainMenu");
  }
}

TEST_F(EuropeanCupTest, AfterALostSemifinalThePanelTakesEveryPressUntilTheCupIsOver) {
  Player& p = Drawn(10);
  Play(2, {1});
  FirstFrame();
  ASSERT_TRUE(Shown("EuroPanel"));
  // No cup match for a club that is out: the next-match button and the hub's others are covered.
  for (const char* covered : {"Next", "Europa", "MenuButton", "TrophyButton"}) {
    h().Click(covered);
    EXPECT_EQ(engine().CurrentScene().Name(), "Hub") << covered;
    EXPECT_EQ(p.MatchCount, 11) << covered;
  }
  EXPECT_FALSE(Shown("Brokel"));
  EXPECT_FALSE(Shown("TrophyRoom"));
  // The first back press shows the final between the two others; the coin picks the winner.
  Script({0});
  h().Click("EuroClose");
  EXPECT_EQ(p.MatchCount, 12);
  ASSERT_TRUE(Shown("EuroPanel"));
  EXPECT_EQ(TextOf("F1"), "München Rot");
  EXPECT_EQ(TextOf("F2"), "Torino Nero");
  EXPECT_EQ(TextOf("ChampName"), "Torino Nero");
  EXPECT_EQ(p.ChampL, 0);
  // The second closes it at the cup's end, and the season can end.
  h().Click("EuroClose");
  EXPECT_EQ(p.MatchCount, 13);
  EXPECT_FALSE(Shown("EuroPanel"));
  h().RunFrames(8);
  EXPECT_TRUE(Shown("EndOfSeason"));
}

TEST_F(EuropeanCupTest, OpenedAgainOnceTheCupIsOverThePanelOnlyCloses) {
  Player& p = Drawn(11);
  p.fin = p.leg4;
  Play(5);
  FirstFrame();
  LetTheMomentPass();  // the cup's
  h().Click("EuroClose");
  ASSERT_EQ(p.MatchCount, 13);
  // Opened once more (the season's end covers the cup button by the time a settled press
  // could reach it, so its click is made directly), the panel shows the final again.
  h().Get<Button>("Europa").Click();
  h().RunFrames(1);
  ASSERT_TRUE(Shown("EuroPanel"));
  h().Click("EuroClose");
  EXPECT_FALSE(Shown("EuroPanel"));
  EXPECT_EQ(p.MatchCount, 13);
  EXPECT_EQ(p.ChampL, 1);
}

TEST_F(EuropeanCupTest, OnlyFiveStarsWinTheFinal) {
  struct Case {
    int stars;
    bool firstCup;
    int champL, euroL;
  };
  for (Case c : {Case{4, true, 0, 0}, Case{5, true, 1, 0}, Case{4, false, 0, 0}, Case{5, false, 0, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.stars << " stars, first cup " << c.firstCup);
    Player& p = Drawn(11, c.firstCup);
    p.fin = p.leg4;
    p.ChampL = p.EuroL = 0;
    Play(c.stars);
    FirstFrame();
    ASSERT_TRUE(Shown("EuroPanel"));
    EXPECT_EQ(TextOf("F1"), ClubName());
    EXPECT_EQ(TextOf("ChampName"), c.stars == 5 ? ClubName() : "Torino Nero");
    EXPECT_EQ(p.ChampL, c.champL);
    EXPECT_EQ(p.EuroL, c.euroL);
    LetTheMomentPass();
    h().Click("EuroClose");  // the cup's end: the next season starts afresh
    EXPECT_EQ(p.MatchCount, 13);
    h().Load("MainMenu");
    settings().Set(settings_keys::kEuroFinalCounted, 0);
  }
}

TEST_F(EuropeanCupTest, WithoutACupPlaceThereIsNoCupToPlayOrCount) {
  // A club in neither cup (a world cup year keeps its season going past the tenth match):
  // the cup's button, panel and final are not there, and a five-star match counts nothing.
  Player& p = Drawn(11);
  p.championsL = p.euL = false;
  p.fin = p.leg3;
  Play(5);
  FirstFrame();
  EXPECT_FALSE(Shown("EuroPanel"));
  EXPECT_FALSE(Shown("Europa"));
  EXPECT_TRUE(Shown("League"));
  EXPECT_EQ(TextOf("ChampName"), "To be decided");
  EXPECT_EQ(p.ChampL, 0);
  EXPECT_EQ(p.EuroL, 0);
  EXPECT_EQ(p.worldC, 0);
}

TEST_F(EuropeanCupTest, ASecondTierChampionDrawsNoOpponents) {
  Player& p = AtStep(9, "Premiere Sub", 2.5f);
  EndLeagueIn(1);
  Play(3);
  FirstFrame();
  ASSERT_EQ(p.MatchCount, 10);
  EXPECT_EQ(p.premiereSubC, 1);
  EXPECT_FALSE(p.championsL);
  // The labels keep the layout's texts, and those become the draw.
  for (const char* label : {"L2", "L3", "L4"}) EXPECT_EQ(TextOf(label), "To be drawn") << label;
  for (const Text* leg : {&p.leg2, &p.leg3, &p.leg4}) EXPECT_EQ(TextOr(*leg, "<absent>"), "To be drawn");
  EXPECT_EQ(TextOf("L1"), ClubName());
  EXPECT_TRUE(p.DrawTeam);
}

TEST_F(EuropeanCupTest, TheDrawTakesItsLeaguesByTheClubsLeague) {
  struct Case {
    const char* league;
    float rep;
    const char* l2, *l3, *l4;
  };
  for (Case c : {Case{"El Ligo", 4.5f, "Liga Eins", "Premiere", "Serie Un"},
                 Case{"Liga Eins", 4.5f, "Premiere", "El Ligo", "Serie Un"},
                 Case{"Turkiye", 4.0f, "Premiere", "El Ligo", "Serie Un"},
                 Case{"Ligue Une", 4.5f, "Liga Eins", "Premiere", "El Ligo"},
                 Case{"Serie Un", 4.5f, "Liga Eins", "Premiere", "El Ligo"}}) {
    SCOPED_TRACE(c.league);
    Player& p = AtStep(9, c.league, c.rep);
    EndLeagueIn(2);
    p.DrawTeam = false;
    Play(3, {0, 9, 4});
    FirstFrame();
    ASSERT_EQ(p.MatchCount, 10);
    EXPECT_TRUE(p.euL);
    EXPECT_EQ(TextOr(p.leg2, ""), Clubs(c.l2)[0]);
    EXPECT_EQ(TextOr(p.leg3, ""), Clubs(c.l3)[9]);
    EXPECT_EQ(TextOr(p.leg4, ""), Clubs(c.l4)[4]);
    h().Load("MainMenu");
  }
}

TEST_F(EuropeanCupTest, TheSecondCupWearsItsLogoAndColours) {
  Drawn(10, false);
  EnterAgain();
  LetTheMomentPass();  // level with every club: the league's title too
  h().Click("Europa");
  EXPECT_EQ(SpriteOf("EUBack"), engine().sprites.Find("cup_logo_second"));
  ExpectColour(ColourOf("EuroPanel"), Rgb255(35, 31, 32), "the panel");
  for (const char* stage : {"Last4", "Final", "Champion"}) ExpectColour(ColourOf(stage), Rgb255(255, 107, 0), stage);
}

TEST_F(EuropeanCupTest, AWonFinalIsSavedAtOnceAndCountedOnceAcrossARestart) {
  const std::filesystem::path folder = testing::MakeTempFolder("cups");
  Start(folder);
  Player& p = Drawn(11);
  p.fin = p.leg4;
  Play(5);
  FirstFrame();
  ASSERT_EQ(player().ChampL, 1);
  // Saved with the win before anything else happens: a stop now cannot lose it.
  EXPECT_EQ(SaveSystem::LoadPlayerOrDefault(engine()).pChampL, 1);
  // The app stops before the back button; started again, it comes back to the final.
  Start(folder);
  h().RunFrames(1);  // the main menu's first frame reloads the career
  ASSERT_EQ(player().MatchCount, 12);
  EnterAgain();
  EXPECT_TRUE(Shown("EuroPanel"));
  EXPECT_EQ(TextOf("ChampName"), ClubName());
  EXPECT_EQ(player().ChampL, 1);
  h().Click("EuroClose");
  EXPECT_EQ(player().MatchCount, 13);
  h().Load("MainMenu");
  std::filesystem::remove_all(folder);
}

TEST_F(EuropeanCupTest, ANewSeasonsFinalCountsAgain) {
  Player& p = Drawn(11);
  p.fin = p.leg4;
  Play(5);
  FirstFrame();
  ASSERT_EQ(p.ChampL, 1);
  LetTheMomentPass();
  h().Click("EuroClose");
  h().RunFrames(8);
  h().Click("EosNext");
  ASSERT_EQ(p.MatchCount, 0);
  // The next season's first league match.
  Play(3);
  FirstFrame();
  EXPECT_EQ(settings().Get(settings_keys::kEuroFinalCounted), 0);
  // Its final, a year older.
  Drawn(11);
  p.playerAge = 25;
  p.fin = p.leg4;
  Play(5);
  FirstFrame();
  EXPECT_EQ(p.ChampL, 2);
}

TEST_F(EuropeanCupTest, ASceneWhoseDrawListHasNoClubFailsToLoad) {
  const std::string scene = R"json({"version": 1, "objects": [
    {"name": "EuroMang", "components": [{"type": "EuropaL", "Premiere": {"clubs": {"league": "Premiere"}},
      "ElLigo": [], "SerieUn": {"clubs": {"league": "Serie Un"}}, "LigaEins": {"clubs": {"league": "Liga Eins"}}}]}
  ]})json";
  EXPECT_FALSE(engine().LoadSceneFromText("Hub", scene));
  EXPECT_NE(engine().FatalError().find("ElLigo"), std::string::npos) << engine().FatalError();
}

}  // namespace
}  // namespace tl
