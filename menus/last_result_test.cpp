// What a match meant, as the result card tells it at full time and the hub after it:
// the league points and the place with its move, the cup round and whether the club
// went through, the rating, and why the overall moved after the ninth match. Through the
// real match and hub scenes, the matches played by the match bot with scripted draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/team.h"
#include "career/testing/career_fixture.h"
#include "engine/ui/text_label.h"
#include "match/result_card.h"

namespace tl {
namespace {

using testing::CareerTest;

class MatchMeaningTest : public CareerTest {
 protected:
  Player& AtStep(int count, std::string_view league = "Premiere", float rep = 4.5f) {
    CareerUnderWay();
    AtClub(ClubWith(league, rep));
    Player& p = player();
    p.MatchCount = count;
    p.playerScore = p.m2 = 3;
    p.yearsSinceWorldCup = 1;
    p.playerName = MakeText("Ana Silva");
    p.playerNumber = p.kitNumber = MakeText("7");
    return p;
  }
  /// Plays a match of `stars`; returns the card's two lines of meaning as shown at full time.
  std::pair<std::string, std::string> PlayAndReadCard(int stars, std::vector<Random::Draw> next = {}) {
    std::pair<std::string, std::string> card;
    PlayMatch(stars, std::move(next), [&] {
      const ResultCard* c = engine().FindComponent<ResultCard>("ResultCard").Get();
      if (c && c->IsOpen() && card.first.empty()) {
        card.first = h().Get<TextLabel>("CardStakes").text;
        card.second = h().Get<TextLabel>("CardRating").text;
      }
    });
    return card;
  }
  std::string Text(const char* name) { return h().Get<TextLabel>(name).text; }
  bool Shown(const char* name) { return h().Find(name) != nullptr; }
};

TEST_F(MatchMeaningTest, TheCardSaysWhatTheMatchCountedForAndTheRatingAfterIt) {
  struct Case {
    const char* what;
    int count;  // before the match
    std::string_view league;
    float rep;
    bool championsL;
    bool worldCup;
    int stars;
    const char* stakes;
    const char* rating;
  };
  const Case cases[] = {
      {"a win at a strong club", 3, "Premiere", 4.5f, false, false, 5, "League match 4 of 10 · +3 points",
       "Season rating 4"},
      {"a draw", 3, "Premiere", 4.5f, false, false, 3, "League match 4 of 10 · +1 point", "Season rating 3"},
      {"too few stars", 0, "Premiere", 4.5f, false, false, 2, "League match 1 of 10 · no points",
       "Season rating 2.5"},
      {"a weaker club draws with four", 9, "Premiere", 3.5f, false, false, 4, "League match 10 of 10 · +1 point",
       "Season rating 3.5"},
      {"the cup semifinal won", 10, "Premiere", 4.5f, true, false, 4,
       "European cup semifinal · won, into the final", "Season rating 3.5"},
      {"the cup semifinal lost", 10, "Premiere", 4.5f, true, false, 3, "European cup semifinal · lost, out of it",
       "Season rating 3"},
      {"the cup final needs five", 11, "Premiere", 4.5f, true, false, 4, "European cup final · lost",
       "Season rating 3.5"},
      {"the world cup final won", 11, "Premiere", 4.5f, false, true, 5, "World cup final · won!",
       "Season rating 4"},
      {"the world cup after the European cup", 12, "Premiere", 4.5f, true, true, 4,
       "World cup semifinal · won, into the final", "Season rating 3.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player& p = AtStep(c.count, c.league, c.rep);
    p.championsL = c.championsL;
    p.champing = c.championsL;
    p.ageCont = c.count >= 10;
    if (c.worldCup) {
      p.yearsSinceWorldCup = 4;
      p.isOnWorldC = true;
    }
    p.pT = 30;  // far ahead: the tenth match wins the league again, as the cup case assumes
    const bool league = c.count < 10;
    const auto [stakes, rating] = PlayAndReadCard(c.stars, league ? std::vector<Random::Draw>{0} : std::vector<Random::Draw>{});
    EXPECT_EQ(stakes, c.stakes);
    EXPECT_EQ(rating, c.rating);
    // The hub agrees with the card.
    EXPECT_EQ(Text("SeasonRating"), std::string("Rating ") + (std::string(c.rating).substr(14)));
    h().Load("MainMenu");
  }
}

TEST_F(MatchMeaningTest, TheHubShowsTheLastResultWithThePlaceAndItsMove) {
  struct Case {
    const char* what;
    int pT, tP1, tP2, tP5, tP6;
    int stars;
    int draw;  // the other clubs' row
    const char* line;
    const char* move;
  };
  // Row 3 gives the others 1, 0, 1, 0, 3, 3, 3, 1, 1; row 0 gives 3, 3, 3, 1, 1, 1, 1, 0, 0.
  const Case cases[] = {
      {"up two", 9, 10, 10, 0, 0, 5, 3, "+3 pts · 1st", "▲2"},
      {"down two", 9, 0, 0, 8, 8, 2, 3, "No points · 3rd", "▼2"},
      {"level", 9, 12, 0, 0, 0, 5, 0, "+3 pts · 2nd", "="},
      {"one point", 9, 0, 0, 0, 0, 3, 0, "+1 pt · 1st", "="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player& p = AtStep(3);
    p.pT = c.pT;
    p.tP1 = c.tP1;
    p.tP2 = c.tP2;
    p.tP5 = c.tP5;
    p.tP6 = c.tP6;
    PlayMatch(c.stars, {c.draw});
    h().RunFrames(2);
    ASSERT_TRUE(Shown("LastResultTile"));
    EXPECT_EQ(Text("LastResultLine"), c.line);
    EXPECT_EQ(Text("LastResultMove"), c.move);
    EXPECT_EQ(Text("LastResultWhy"), "");
    h().Load("MainMenu");
  }
}

TEST_F(MatchMeaningTest, AfterTheNinthMatchTheHubSaysWhyTheOverallMoved) {
  struct Case {
    const char* lang;
    const char* why;
  };
  for (Case c : {Case{"en", "Overall 60 → 75: rated 3.5 against the club's 4.5"},
                 Case{"de", "Gesamt 60 → 75: Bewertung 3,5 gegen 4,5 des Vereins"}}) {
    SCOPED_TRACE(c.lang);
    engine().strings.SetLanguage(c.lang);
    engine().decimalSeparator = std::string(c.lang) == "de" ? ',' : '.';
    Player& p = AtStep(8);
    p.ovr = 60;
    p.playerScore = p.m2 = 3;
    PlayMatch(4, {0});  // a rating of 3.5 after the match; the overall from (3.5 + 4) / 2
    h().RunFrames(2);
    ASSERT_EQ(p.MatchCount, 9);
    EXPECT_EQ(p.ovr, 75);
    EXPECT_EQ(Text("LastResultWhy"), c.why);
    h().Load("MainMenu");
  }
  engine().decimalSeparator = '.';
}

TEST_F(MatchMeaningTest, TheTileGivesWayToTheHubsNotices) {
  Player& p = AtStep(3);
  p.onLoan = true;  // the loan notice shows until a panel is closed
  PlayMatch(4, {0});
  h().RunFrames(2);
  ASSERT_TRUE(Shown("Loan"));
  EXPECT_FALSE(Shown("LastResultTile"));
  h().Click("NewsButton");
  h().Click("NewsBack");  // closing a panel ends the loan's news
  h().RunFrames(1);
  EXPECT_FALSE(Shown("Loan"));
  EXPECT_TRUE(Shown("LastResultTile"));
}

TEST_F(MatchMeaningTest, ANewShirtNumberIsExplainedOnceInTheHub) {
  struct Case {
    const char* what;
    int count;
    float rating;  // against the club's 4.5
    int loyalty;
    bool explained;
  };
  for (Case c : {Case{"below the club's level: a new number", 0, 3, 0, true},
                 Case{"at its level: the chosen number", 0, 4.5f, 0, false},
                 Case{"three renewals keep it", 0, 3, 3, false},
                 Case{"during the season nothing is said", 4, 3, 0, false}}) {
    SCOPED_TRACE(c.what);
    Player& p = AtStep(c.count);
    p.playerScore = p.m2 = c.rating;
    p.loyalty = c.loyalty;
    EnterHub();
    h().RunFrames(2);
    EXPECT_EQ(Shown("NumberNotice"), c.explained);
    if (c.explained) {
      const std::string worn = TextOr(p.kitNumber, "");
      ASSERT_NE(worn, "7");
      EXPECT_EQ(Text("NumberNoticeText"),
                "No. " + worn + " at " + TextOr(p.playerTeam->teamName, "") + ": your 7 was taken");
      EXPECT_EQ(Text("NumberBadgeLabel"), worn);
      EXPECT_FALSE(Shown("LastResultTile")) << "the notice takes the tile's place";
    }
    h().Load("MainMenu");
  }
}

}  // namespace
}  // namespace tl
