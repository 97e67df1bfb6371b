// The season's numbers and the cup panels through the real hub scene: league points
// move once per league match, the season's summary names every result, the hub shows
// the next season at once, the final table stays reachable, and a cup panel shows only
// the cup the club is in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/save_system.h"
#include "career/season_ledger.h"
#include "career/settings_keys.h"
#include "competitions/testing/cup_fixture.h"

namespace tl {
namespace {

using testing::CupTest;

class SeasonNumbersTest : public CupTest {
 protected:
  struct Points {
    int club, others;
    bool operator==(const Points&) const = default;
  };
  Points Now() {
    const Player& p = player();
    return {p.pT, p.tP1 + p.tP2 + p.tP3 + p.tP4 + p.tP5 + p.tP6 + p.tP7 + p.tP8 + p.tP9};
  }
  /// The European cup this season: München Rot, Madrid Blanco and Torino Nero drawn.
  Player& InTheCup(int count) {
    Player& p = AtStep(count);
    p.championsL = true;
    p.champing = true;
    p.ageCont = true;
    p.leg2 = MakeText("München Rot");
    p.leg3 = MakeText("Madrid Blanco");
    p.leg4 = MakeText("Torino Nero");
    p.DrawTeam = true;
    return p;
  }
  void BackThroughTheMainMenu() {
    engine().random.SetStrict(false);
    h().Load("MainMenu");
    player().nameAssign = false;
  }
};

// ---- league points: once per league match ----

TEST_F(SeasonNumbersTest, AHubEnteredAgainWithoutAMatchMovesNoPoints) {
  struct Case {
    const char* what;
    int count;         // the count before the match
    bool viaMainMenu;  // Menu → Main menu → Continue; else the hub loaded again (the options)
  };
  for (const Case c : {Case{"main menu, mid-league", 3, true}, Case{"hub again, mid-league", 3, false},
                       Case{"main menu, the league's last match", 9, true},
                       Case{"hub again, the league's last match", 9, false}}) {
    SCOPED_TRACE(c.what);
    Player& p = AtStep(c.count);
    p.pT = p.tP1 = p.tP2 = p.tP3 = p.tP4 = p.tP5 = p.tP6 = p.tP7 = p.tP8 = p.tP9 = 0;
    p.dorDone = true;  // the ceremony of the ninth is held
    Play(5);
    FirstFrame();
    const Points afterMatch = Now();
    EXPECT_EQ(afterMatch.club, 3);
    EXPECT_EQ(afterMatch.others, 13);
    for (int again = 0; again < 2; ++again) {
      if (c.viaMainMenu) BackThroughTheMainMenu();
      EnterAgain();
      h().RunFrames(2);
      EXPECT_EQ(Now(), afterMatch) << "entry " << again + 2 << " after the match";
    }
    // The next match moves them again, once.
    if (c.count + 1 < kLeagueMatches) {
      Play(4);
      FirstFrame();
      EXPECT_EQ(Now().club, afterMatch.club + 3);
      EXPECT_EQ(Now().others, afterMatch.others + 13);
    }
    h().Load("MainMenu");
  }
}

TEST_F(SeasonNumbersTest, CupMatchesAfterTheLeagueMoveNoLeaguePoints) {
  Player& p = InTheCup(10);
  p.pT = 31;
  p.tP1 = 30;
  const Points atLeagueEnd = Now();
  Play(4, {1});  // the semifinal won; the coin sends Torino Nero to the final
  FirstFrame();
  ASSERT_EQ(p.MatchCount, 11);
  EXPECT_EQ(Now(), atLeagueEnd);
  Play(5);  // the final won
  FirstFrame();
  ASSERT_EQ(p.MatchCount, 12);
  EXPECT_EQ(Now(), atLeagueEnd);
  EXPECT_EQ(TextOf("SeasonLine"), "League over · 31 pts");
  // The table as the league ended: the champions on top with 31.
  h().Click("EuroClose");
  testing::OpenPanel(h(), "LeaguePanel");
  EXPECT_EQ(TextOf("LegText0"), "31");
}

// ---- the season's summary ----

TEST_F(SeasonNumbersTest, TheSummaryNamesThePlacingEveryCupResultAndTheGoldenBall) {
  struct Case {
    const char* what;
    int semifinalStars, finalStars;  // 0: no final match (out in the semifinal)
    int goldenBallPlace;
    const char* cupLine;
    const char* goldenBallLine;
  };
  for (const Case c : {Case{"the cup won", 4, 5, 2, "Champions Cup: winners", "Golden ball: 2nd"},
                       Case{"the final lost", 5, 4, 1, "Champions Cup: lost the final", "Golden ball: won"},
                       Case{"out in the semifinal", 3, 0, 4, "Champions Cup: out in the semifinal",
                            "Golden ball: 4th"}}) {
    SCOPED_TRACE(c.what);
    SeasonLedger::StartAfresh(engine());
    Player& p = InTheCup(10);
    p.pT = 31;
    p.tP1 = 30;
    Play(c.semifinalStars, {0});
    FirstFrame();
    // The ceremony's place of this season, as the ceremony notes it.
    SeasonLedger::NoteCeremony(engine(), p.playerAge - 1, c.goldenBallPlace, c.goldenBallPlace == 1);
    if (c.finalStars) {
      Play(c.finalStars);
      FirstFrame();
      LetTheMomentPass();  // a won final has its moment over the hub
    } else {
      Script({1});  // the others' final: its coin
      h().Click("EuroClose");
    }
    h().Click("EuroClose");
    ASSERT_EQ(p.MatchCount, 13);
    h().RunFrames(8);
    ASSERT_TRUE(Shown("EndOfSeason"));
    EXPECT_EQ(TextOf("EosLeague"), "League champions · 31 points");
    const std::string honours = TextOf("EosHonours");
    EXPECT_NE(honours.find(c.cupLine), std::string::npos) << honours;
    EXPECT_NE(honours.find(c.goldenBallLine), std::string::npos) << honours;
    EXPECT_EQ(honours.find("World Cup"), std::string::npos) << honours;
    h().Load("MainMenu");
    settings().Set(settings_keys::kEuroFinalCounted, 0);
    settings().Set(settings_keys::kEuroSemifinalLost, 0);
  }
}

TEST_F(SeasonNumbersTest, TheSummaryNamesTheLeaguePlaceOutsideTheTopTwo) {
  Player& p = AtStep(9, "Serie Un", 4.0f);
  p.dorDone = true;
  p.pT = 20;
  p.tP1 = 40;
  p.tP2 = 38;
  p.tP3 = 30;
  Play(3);  // a weaker club draws with 3 stars: 21
  FirstFrame();
  h().RunFrames(8);
  ASSERT_TRUE(Shown("EndOfSeason"));
  EXPECT_EQ(TextOf("EosLeague"), "League: 4th · 21 points");
  EXPECT_EQ(TextOf("EosHonours"), "");
}

// ---- the next season at once, and the final table ----

TEST_F(SeasonNumbersTest, TheNextSeasonShowsInTheHubAtOnce) {
  Player& p = AtStep(9);
  p.dorDone = true;
  p.pT = 12;
  p.tP1 = 40;
  p.tP2 = 38;
  Play(5);
  FirstFrame();
  h().RunFrames(8);
  // After the tenth match the final table is reached from the season's end, over it.
  ASSERT_TRUE(Shown("EndOfSeason"));
  h().Click("EosTable");
  ASSERT_TRUE(Shown("LeaguePanel"));
  EXPECT_EQ(TextOf("LegText2"), "15");
  h().Click("LeagueBack");
  EXPECT_FALSE(Shown("LeaguePanel"));
  ASSERT_TRUE(Shown("EndOfSeason"));
  ASSERT_EQ(TextOf("EosNextLabel"), "Start the next season");
  h().Click("EosNext");
  h().RunFrames(1);
  ASSERT_EQ(engine().CurrentScene().Name(), "Hub");
  EXPECT_EQ(TextOf("SeasonLine"), "New season · first match next");
  testing::OpenPanel(h(), "LeaguePanel");
  for (int row = 0; row < 10; ++row)
    EXPECT_EQ(TextOf(("LegText" + std::to_string(row)).c_str()), "0") << row;
}

TEST_F(SeasonNumbersTest, TheFinalTableStaysReachableBesideTheCup) {
  for (int count : {10, 11, 12}) {
    SCOPED_TRACE(count);
    InTheCup(count - 1).fin = MakeText("Torino Nero");
    player().dorDone = true;
    if (count == 10) player().DrawTeam = false;
    Play(5, count == 10 ? std::vector<Random::Draw>{0, 0, 0} : std::vector<Random::Draw>{});
    FirstFrame();
    LetTheMomentPass();  // a won final has its moment over the hub
    if (count == 12) h().Click("EuroClose");  // the final's result closes
    EXPECT_TRUE(Shown("Europa"));
    ASSERT_TRUE(Shown("League"));
    // Once the cup is over the season's summary comes up over the buttons; it has a way
    // to the table of its own.
    h().Click(Shown("EndOfSeason") ? "EosTable" : "League");
    EXPECT_TRUE(Shown("LeaguePanel"));
    h().Load("MainMenu");
    settings().Set(settings_keys::kEuroFinalCounted, 0);
  }
}

// ---- a cup panel only for the cup the club is in ----

TEST_F(SeasonNumbersTest, TheEuropeanPanelStaysAwayWhereItHasNoPlace) {
  struct Case {
    const char* what;
    int count;
    bool inCup, worldCupRunning;
    bool semifinalLost = false;
  };
  for (const Case c : {Case{"after the cup's final, entered anew", 13, true, false},
                       Case{"out in the semifinal, after the season's end panel", 13, true, false, true},
                       Case{"after a world cup that followed the cup", 16, true, false},
                       Case{"a second-tier club in a world cup year, at the final", 12, false, true},
                       Case{"a second-tier club after its world cup", 13, false, false}}) {
    SCOPED_TRACE(c.what);
    Player& p = c.inCup ? InTheCup(c.count) : AtStep(c.count, "Premiere Sub", 2.5f);
    p.ageCont = true;
    p.fin = MakeText("Torino Nero");
    p.isOnWorldC = c.worldCupRunning;
    p.yearsSinceWorldCup = 0;
    settings().Set(settings_keys::kEuroSemifinalLost, c.semifinalLost ? p.playerAge : 0);
    if (c.worldCupRunning) {
      p.wcleg2 = MakeText("Nigeria");
      p.wcleg3 = MakeText("France");
      p.wcleg4 = MakeText("Nederland");
      p.DrawTeam = p.finded = true;
    }
    EnterAgain();
    h().RunFrames(3);
    EXPECT_FALSE(Shown("EuroPanel"));
    EXPECT_FALSE(Shown("Europa"));
    EXPECT_TRUE(Shown("League"));
    h().Load("MainMenu");
  }
}

TEST_F(SeasonNumbersTest, ALostSemifinalStaysLostWhenTheHubIsEnteredAgainAtTheFinalsCount) {
  Player& p = InTheCup(10);
  Play(2, {1});  // out; the coin sends Torino Nero to the final
  FirstFrame();
  Script({0});
  h().Click("EuroClose");  // the others' final
  ASSERT_EQ(p.MatchCount, 12);
  SaveSystem::SavePlayer(p);
  BackThroughTheMainMenu();
  EnterAgain({});
  ASSERT_TRUE(Shown("EuroPanel"));
  EXPECT_EQ(TextOf("F1"), "München Rot");
  EXPECT_EQ(TextOf("F2"), "Torino Nero");
  EXPECT_NE(TextOf("ChampName"), ClubName());
}

}  // namespace
}  // namespace tl
