// The season cycle: the career record's per-frame step.
#include <gtest/gtest.h>

#include <ostream>

#include "career/testing/career_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

using testing::CareerTest;

// ---- end-of-league placing ----

struct PlacingCase {
  // It names the case both in the failure text and in the generated test name, so it must be
  // unique in the table and hold only letters, digits and underscores.
  const char* what;
  const char* league;
  int pT;
  std::array<int, 9> others;
  // It seeds champing and both cup flags before the hub is entered, which is why
  // "title_already_counted" expects both flags still set afterwards.
  bool champingBefore;
  bool titleCounted;
  bool championsL, euL;
};

// Failure messages name the case, not the bytes of its pointers.
void PrintTo(const PlacingCase& c, std::ostream* os) { *os << c.what; }

class PlacingTest : public CareerTest, public ::testing::WithParamInterface<PlacingCase> {};

// A league without a counter gives 0 before and after the hub entry, so such a case has to expect
// no title counted.
int TitlesIn(const Player& p, std::string_view league) {
  if (league == "Premiere") return p.premiereC;
  if (league == "Premiere Sub") return p.premiereSubC;
  if (league == "El Ligo") return p.elLigoC;
  if (league == "Liga Eins") return p.ligaEinsC;
  if (league == "Ligue Une") return p.ligueUneC;
  if (league == "Serie Un") return p.serieUnC;
  if (league == "Turkiye") return p.turkiyeC;
  if (league == "Turkiye Alt") return p.turkiyeAltC;
  return 0;
}

// Each case puts the player at a club of the named league, sets the ten figures of the table at
// the tenth match, enters the hub once and compares the title counter and cup flags with the case.
TEST_P(PlacingTest, AtTheTenthMatch) {
  const PlacingCase& c = GetParam();
  CareerUnderWay();
  Player& p = player();
  // It is declared outside the branch because playerTeam points straight at it, so it has to live
  // through the hub entry below.
  Team unlisted;  // a club of a league the titles table does not name
  unlisted.teamName = MakeText("Nowhere Town");
  unlisted.teamLeague = MakeText("Regional");
  unlisted.teamRep = 3;
  if (std::string_view(c.league) == "Regional") {
    p.playerTeam = &unlisted;
  } else {
    // Takes the first club of the league. The search ends only at a match, so a league in the
    // table must be that of some club in teamList, or "Regional".
    int index = 0;
    while (TextOr(p.teamList[std::size_t(index)]->teamLeague, "") != c.league) ++index;
    AtClub(index);
  }
  p.MatchCount = 10;
  p.pT = c.pT;
  int* others[] = {&p.tP1, &p.tP2, &p.tP3, &p.tP4, &p.tP5, &p.tP6, &p.tP7, &p.tP8, &p.tP9};
  for (int i = 0; i < 9; ++i) *others[i] = c.others[std::size_t(i)];
  p.champing = c.champingBefore;
  p.championsL = p.euL = c.champingBefore;  // a repeat visit keeps what the first one set
  // Read before the hub entry, since the check is on the increase and not on the total.
  const int titlesBefore = TitlesIn(p, c.league);
  EnterHub();
  EXPECT_EQ(TitlesIn(p, c.league), titlesBefore + (c.titleCounted ? 1 : 0));
  EXPECT_EQ(p.championsL, c.championsL);
  EXPECT_EQ(p.euL, c.euL);
  if (c.titleCounted) {
    EXPECT_TRUE(p.champing);
  }
  // The player's club and the nine others make ten entries, in ascending order with equal
  // neighbours allowed, as in "all_ten_equal".
  ASSERT_EQ(p.cList.size(), 10u);
  EXPECT_TRUE(std::is_sorted(p.cList.begin(), p.cList.end()));
}

// A tie counts in the player's favour: 20 beside another 20 is first. Clubs level above him take
// one place between them, so 20 behind 25 and 25 is still second, while 10 behind 25 and 20 is
// third and earns nothing. The second tiers count a title but give no European cup.
INSTANTIATE_TEST_SUITE_P(
    Placings, PlacingTest,
    ::testing::Values(
        PlacingCase{"tie_for_first", "Premiere", 20, {20, 15, 14, 13, 12, 11, 10, 9, 8}, false,
                    true, true, false},
        PlacingCase{"tie_in_second", "El Ligo", 20, {25, 20, 14, 13, 12, 11, 10, 9, 8}, false,
                    false, false, true},
        PlacingCase{"second_behind_two_leaders", "Ligue Une", 20, {25, 25, 14, 13, 12, 11, 10, 9, 8},
                    false, false, false, true},
        PlacingCase{"all_ten_equal", "Serie Un", 7, {7, 7, 7, 7, 7, 7, 7, 7, 7}, false, true, true,
                    false},
        PlacingCase{"title_already_counted", "Premiere", 30, {20, 15, 14, 13, 12, 11, 10, 9, 8},
                    true, false, true, true},
        PlacingCase{"second_tier_champion", "Turkiye Alt", 30, {20, 15, 14, 13, 12, 11, 10, 9, 8},
                    false, true, false, false},
        PlacingCase{"second_tier_runner_up", "Premiere Sub", 20, {25, 15, 14, 13, 12, 11, 10, 9, 8},
                    false, false, false, false},
        PlacingCase{"unlisted_league_champion", "Regional", 30, {20, 15, 1, 1, 1, 1, 1, 1, 1},
                    false, false, false, false},
        PlacingCase{"third_place", "Turkiye", 10, {25, 20, 9, 8, 7, 6, 5, 4, 3}, false, false, false,
                    false},
        PlacingCase{"runner_up_turkiye", "Turkiye", 20, {25, 19, 9, 8, 7, 6, 5, 4, 3}, false, false,
                    false, true}),
    [](const ::testing::TestParamInfo<PlacingCase>& placing) { return placing.param.what; });

// The hub can be entered repeatedly while the match count stays at ten; the title is counted on
// the first entry only, and the cup place survives the second.
TEST_F(CareerTest, ASecondHubEntryAtTheTenthMatchDoesNotCountTheTitleAgain) {
  CareerUnderWay();
  Player& p = player();
  AtClub(ClubWith("Premiere", 4.5f));
  p.MatchCount = 10;
  p.pT = 24;
  p.tP1 = 20;
  EnterHub();
  EnterHub();
  EXPECT_EQ(p.premiereC, 1);
  EXPECT_TRUE(p.championsL);
  EXPECT_TRUE(p.champing);
}

// ---- loan and shirt number ----

TEST_F(CareerTest, LoanRule) {
  // A loan needs a contract count above the first season, no match played yet and a rating at
  // least 1.5 below the club. With a club of 4.5, a rating of 3.0 is loaned out and 3.5 is not.
  struct Case {
    const char* what;
    int contract, matchCount;
    float belowRep;  // club reputation minus rating
    bool loaned;
  };
  const Case cases[] = {
      {"well below the club", 1, 0, 2.0f, true},
      {"exactly 1.5 below", 1, 0, 1.5f, true},
      {"only 1 below", 1, 0, 1.0f, false},
      {"first contract season", 0, 0, 2.0f, false},
      {"during the season", 1, 3, 2.0f, false},
  };
  CareerUnderWay();
  Player& p = player();
  const int club = ClubWith("Premiere", 4.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AtClub(club);
    // The cases share one player, so a loan from the case before has to be undone, as AtClub
    // undoes the change of club.
    p.onLoan = false;
    p.Contract = c.contract;
    p.MatchCount = c.matchCount;
    p.playerScore = 4.5f - c.belowRep;
    p.loyalty = 3;  // keeps the chosen number: no draw for it
    // Draws are consumed in order: the sponsor's at the season's start, then the index of the loan
    // club. A case without a loan scripts no second draw.
    std::vector<Random::Draw> draws;
    if (c.matchCount == 0) draws.push_back(0);  // shirt sponsor
    if (c.loaned) draws.push_back(70);
    Script(draws);
    EnterBareHub();
    // Nothing left over shows that every scripted draw was asked for.
    EXPECT_EQ(engine().random.Pending(), 0u);
    EXPECT_EQ(p.onLoan, c.loaned);
    EXPECT_EQ(p.playerTeam, p.teamList[std::size_t(c.loaned ? 70 : club)]);
    EXPECT_EQ(p.playerTeamIndex, c.loaned ? 70 : club);
    EXPECT_EQ(h().Find("Loan") != nullptr, c.loaned);
  }
}

// The loan has to be settled before the number. Only two draws are scripted, sponsor and loan
// club, so none is there for a number: at club 64 the gap is zero and the chosen one stays.
TEST_F(CareerTest, TheLoanClubsReputationDecidesTheShirtNumber) {
  CareerUnderWay();
  Player& p = player();
  AtClub(ClubWith("Premiere", 4.5f));
  p.Contract = 1;
  p.MatchCount = 0;
  p.playerScore = 2.5f;  // 2 below the club, but at the level of the loan club (2.5)
  p.playerNumber = MakeText("8");
  Script({0, 64});
  EnterBareHub();
  ASSERT_EQ(p.playerTeam, p.teamList[64]);
  EXPECT_EQ(p.kitNumber.get(), p.playerNumber.get());
}

TEST_F(CareerTest, ShirtNumberByRatingAndLoyalty) {
  struct Case {
    int loyalty;
    float playerScore;
    int drawn;  // 0: the chosen number is kept
  };
  // The chosen number is kept when the rating reaches the club's 4.5, whatever the loyalty, or
  // when loyalty is 3. At a rating of 2.0, loyalty 4 and loyalty 2 both lead to a draw.
  const Case cases[] = {{3, 2.0f, 0}, {4, 2.0f, 26}, {2, 2.0f, 99}, {0, 4.5f, 0}, {4, 5.0f, 0}};
  CareerUnderWay();
  Player& p = player();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "loyalty " << c.loyalty << " rating " << c.playerScore);
    AtClub(ClubWith("Premiere", 4.5f));
    p.MatchCount = 0;
    p.loyalty = c.loyalty;
    p.playerScore = c.playerScore;
    p.playerNumber = MakeText("8");
    std::vector<Random::Draw> draws{1};  // shirt sponsor
    if (c.drawn) draws.push_back(c.drawn);
    Script(draws);
    EnterBareHub();
    ASSERT_TRUE(p.kitNumber);
    if (c.drawn) {
      EXPECT_EQ(*p.kitNumber, std::to_string(c.drawn));
    } else {
      EXPECT_EQ(p.kitNumber.get(), p.playerNumber.get());  // the very same text
    }
    EXPECT_EQ(h().Get<TextLabel>("PlayerNumber").text, *p.kitNumber);
  }
}

// The draws 26 and 99 are accepted in the test above, and 25 falls just below. The hub is only
// loaded here, so that the draw happens in the frame run inside the expectation.
TEST_F(CareerTest, ADrawnShirtNumberOutsideItsRangeFails) {
  CareerUnderWay();
  AtClub(ClubWith("Premiere", 4.5f));
  player().playerScore = 1;
  Script({0, 25});
  LoadBareHub();
  EXPECT_THROW(h().RunFrames(1), ScriptedDrawError);
}

// ---- golden-ball trophy and boots ----

TEST_F(CareerTest, TheGoldenBallTrophyShowsHowManyWereWon) {
  CareerUnderWay();
  Player& p = player();
  // A count within the season keeps the season-start draws out of this test, so nothing has to be
  // scripted.
  p.MatchCount = 5;
  p.hasDor = 0;
  EnterHub();
  EXPECT_EQ(h().Find("d'OrTrophy"), nullptr);
  p.hasDor = 2;
  // The hub is loaded again because the count has changed, and the trophy is looked up before the
  // frame that fills in its label.
  h().Load("Hub");
  GameObject* trophy = h().Find("d'OrTrophy");
  ASSERT_NE(trophy, nullptr);
  h().RunFrames(1);
  EXPECT_TRUE(trophy->ActiveSelf());
  EXPECT_EQ(h().Get<TextLabel>("DorTimes").text, "2x");
}

TEST_F(CareerTest, TheBootsPictureFollowsTheBootDeal) {
  CareerUnderWay();
  Player& p = player();
  p.MatchCount = 5;
  // Ten known pictures replace the list, so index 6 has one and index 12 is past the end.
  p.cleatsIm.clear();
  for (int i = 0; i < 10; ++i)
    p.cleatsIm.push_back(engine().sprites.Add("test_boots_" + std::to_string(i), {}));
  p.cleater = 6;
  EnterHub();
  EXPECT_EQ(h().Get<SpriteRenderer>("Cleats").sprite, p.cleatsIm[6]);
  p.cleater = 12;  // outside the pictures: none
  EnterHub();
  EXPECT_EQ(h().Get<SpriteRenderer>("Cleats").sprite, nullptr);
}

// ---- world cup call-up ----

TEST_F(CareerTest, WorldCupCallUp) {
  // The call-up comes only when the years are exactly 4, from match 10 without a European cup and
  // from match 12 with one. At 5 years it does not come even at match 12.
  struct Case {
    int matchCount;
    bool europeanCup;
    int years;
    bool calledUp;
  };
  const Case cases[] = {
      {10, false, 4, true},  {9, false, 4, false},  {10, true, 4, false}, {11, true, 4, false},
      {12, true, 4, true},   {13, false, 4, true},  {10, false, 3, false}, {12, true, 5, false},
  };
  CareerUnderWay();
  Player& p = player();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "count " << c.matchCount << " cup " << c.europeanCup
                                      << " years " << c.years);
    p.MatchCount = c.matchCount;
    p.championsL = c.europeanCup;
    p.euL = false;
    p.yearsSinceWorldCup = c.years;
    // Both flags are set anew for each case, as a call-up sets the first and clears DrawTeam, and
    // either would carry over.
    p.isOnWorldC = false;
    p.DrawTeam = true;
    h().RunFrames(1);
    EXPECT_EQ(p.isOnWorldC, c.calledUp);
    EXPECT_EQ(p.DrawTeam, !c.calledUp);
  }
}

// The same record is stepped twice with only euL set: held back at match 10, called up at match
// 12.
TEST_F(CareerTest, TheSecondEuropeanCupAlsoDelaysTheCallUp) {
  CareerUnderWay();
  Player& p = player();
  p.MatchCount = 10;
  p.euL = true;
  p.yearsSinceWorldCup = 4;
  h().RunFrames(1);
  EXPECT_FALSE(p.isOnWorldC);
  p.MatchCount = 12;
  h().RunFrames(1);
  EXPECT_TRUE(p.isOnWorldC);
}

TEST_F(CareerTest, AWorldCupYearWithoutACupCallsUpInTheFirstFrameAtTheTenthMatch) {
  CareerUnderWay();
  Player& p = player();
  AtClub(ClubWith("Premiere", 4.5f));
  p.MatchCount = 10;
  // One short of the fourth year on purpose: the call-up can only come if the years are raised
  // before it is checked.
  p.yearsSinceWorldCup = 3;
  p.pT = 5;
  p.tP1 = 20;  // not first or second: no European cup
  p.tP2 = 10;
  EnterHub();  // the age step makes it the fourth season
  EXPECT_EQ(p.yearsSinceWorldCup, 4);
  EXPECT_TRUE(p.isOnWorldC);
}

TEST_F(CareerTest, AChampionInAWorldCupYearIsCalledUpOnlyAfterTheEuropeanCup) {
  // The placing of the tenth match's first frame gives the cup place before the
  // call-up looks at it.
  CareerUnderWay();
  // Years and match count alone would allow the call-up here, as in the test before. First place
  // with 25 against 20 gives the cup place that holds it back, and DrawTeam stays set.
  Player& p = player();
  AtClub(ClubWith("Premiere", 4.5f));
  p.MatchCount = 10;
  p.yearsSinceWorldCup = 3;
  p.DrawTeam = true;
  p.pT = 25;
  p.tP1 = 20;
  EnterHub();
  EXPECT_EQ(p.yearsSinceWorldCup, 4);
  EXPECT_TRUE(p.championsL);
  EXPECT_FALSE(p.isOnWorldC);
  EXPECT_TRUE(p.DrawTeam);
}

}  // namespace
}  // namespace tl
