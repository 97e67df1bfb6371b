// The rating arithmetic: rounding, the rating update, the overall, the league
// points table and the statistics line.
#include "career/rating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tl {
namespace {

// Exact comparison works here because every half is exactly representable as a float and every
// result is a whole number. 62.5, 77.5 and 87.5 are candidate overalls that the rating table
// further down also reaches.
TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
  struct Case {
    float in;
    float out;
  };
  const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {62.5f, 62}, {77.5f, 78}, {87.5f, 88}, {0.5f, 0},
                        {1.5f, 2}, {6.5f, 6}, {7.5f, 8},   {2.4f, 2},   {2.6f, 3},   {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

// Adjacent floats are the strictest probe: a tolerance around the half would send the first value
// to 2 and the second to 4.
TEST(RoundHalfEvenTest, TheHalfwayTestIsMadeOnTheWidenedValue) {
  // Only an exact half goes to even: the nearest floats beside a half round as usual.
  const float justAbove = std::nextafter(2.5f, 3.0f);
  EXPECT_EQ(RoundHalfEven(justAbove), 3);
  const float justBelow = std::nextafter(3.5f, 3.0f);
  EXPECT_EQ(RoundHalfEven(justBelow), 3);
}

// Traced for p = 3.5, r = 4: the mean is 3.75, doubled 7.5, which rounds to 8 and halves to 4.0.
// The candidate overall is (3.75 + 4) / 2 * 20 = 77.5, rounded to 78. With r = 3 the ties fall the
// other way: 6.5 goes to 6, giving 3.0, and 62.5 goes to 62.
TEST(UpdateRatingTest, WorkedTable) {
  struct Case {
    float p, r;
    float m1, playerScore, o1, ovrAtNine;
  };
  const Case cases[] = {
      {3.0f, 4, 3.5f, 3.5f, 75.0f, 75},
      {3.5f, 4, 3.75f, 4.0f, 77.5f, 78},
      {3.5f, 3, 3.25f, 3.0f, 62.5f, 62},
      {4.0f, 0, 2.0f, 2.0f, 20.0f, 20},
      {2.5f, 5, 3.75f, 4.0f, 87.5f, 88},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "p=" << c.p << " r=" << c.r);
    // The arguments are match rating first, then previous rating, the reverse of the order in
    // Case.
    const RatingStep s = UpdateRating(c.r, c.p);
    EXPECT_EQ(s.m1, c.m1);
    EXPECT_EQ(s.playerScore, c.playerScore);
    EXPECT_EQ(s.o1, c.o1);
    // The hub's rating update takes this rounded overall only when MatchCount is 9; the other
    // matches leave ovr alone.
    EXPECT_EQ(OverallFrom(s.o1), c.ovrAtNine);
  }
}

TEST(UpdateRatingTest, AMatchBelowOneStarCountsAsNothing) {
  // With r below 1 the match does not enter the mean: p is halved.
  const RatingStep zero = UpdateRating(0, 3.0f);
  const RatingStep half = UpdateRating(0.5f, 3.0f);
  EXPECT_EQ(zero.m1, 1.5f);
  EXPECT_EQ(half.m1, 1.5f);
  EXPECT_EQ(half.playerScore, 1.5f);
  // The 0.5 stars stay out of the overall too: 1.5 * 0.5 * 20 = 15, where averaging them in would
  // give 20.
  EXPECT_EQ(half.o1, 15.0f);
  // One star does count: (1 + 3) / 2.
  EXPECT_EQ(UpdateRating(1, 3.0f).m1, 2.0f);
}

// Reputations on and just beside each threshold pin which side is inclusive: in Turkiye 4.0 takes
// the stronger row and 3.99 the weaker, with no gap between them.
TEST(ClubLeaguePointsTest, TableByLeagueReputationAndStars) {
  struct Case {
    const char* league;
    float rep;
    int five, four, three, two;
  };
  const Case cases[] = {
      {"Turkiye", 4.0f, 3, 3, 1, 0},
      {"Turkiye", 5.0f, 3, 3, 1, 0},
      {"Turkiye", 3.5f, 3, 1, 0, 0},
      {"Turkiye", 3.99f, 3, 1, 0, 0},
      {"Turkiye Alt", 2.5f, 3, 3, 1, 0},
      {"Premiere Sub", 3.0f, 3, 3, 1, 0},
      {"Premiere Sub", 2.0f, 3, 1, 0, 0},
      {"Turkiye Alt", 1.0f, 3, 1, 0, 0},
      {"Premiere Sub", 2.2f, 0, 0, 0, 0},  // above 2 and below 2.5: nothing
      {"Turkiye Alt", 2.4f, 0, 0, 0, 0},
      {"Premiere", 4.5f, 3, 3, 1, 0},
      {"El Ligo", 5.0f, 3, 3, 1, 0},
      {"Serie Un", 4.0f, 3, 1, 1, 0},
      {"Liga Eins", 2.0f, 3, 1, 1, 0},
      {"Ligue Une", 4.2f, 0, 0, 0, 0},  // above 4 and below 4.5: nothing
      {"Premiere", 4.4f, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.league << " rep " << c.rep);
    EXPECT_EQ(ClubLeaguePoints(c.league, c.rep, 5), c.five);
    EXPECT_EQ(ClubLeaguePoints(c.league, c.rep, 4), c.four);
    EXPECT_EQ(ClubLeaguePoints(c.league, c.rep, 3), c.three);
    EXPECT_EQ(ClubLeaguePoints(c.league, c.rep, 2), c.two);
    // Ratings of one and zero stars earn nothing in any row, so the table has no columns for them.
    EXPECT_EQ(ClubLeaguePoints(c.league, c.rep, 1), 0);
    EXPECT_EQ(ClubLeaguePoints(c.league, c.rep, 0), 0);
  }
}

TEST(StatisticsLineTest, TwoSeasonsGiveTwoLinesEachEndingInALineFeed) {
  std::string history = AppendStatisticsLine("", 17, "Leeds Yellow", 78);
  // The first result is passed back in as the history, so its closing line feed is all that
  // separates the seasons.
  history = AppendStatisticsLine(history, 18, "Leeds Yellow", 62);
  EXPECT_EQ(history, "17  Leeds Yellow  78\n18  Leeds Yellow  62\n");
}

TEST(FormatGeneralTest, ShortestFormWithSevenDigitsAtMost) {
  EXPECT_EQ(FormatGeneral(78), "78");
  EXPECT_EQ(FormatGeneral(62.5f), "62.5");
  // The float nearest 0.1 is slightly above it, about 0.1000000015; seven significant digits round
  // that excess away.
  EXPECT_EQ(FormatGeneral(0.1f), "0.1");
  EXPECT_EQ(FormatGeneral(1234567.0f), "1234567");
  EXPECT_EQ(FormatGeneral(2.5f, ','), "2,5");
  // Negative zero carries a sign bit that printf-style formatting would show as "-0"; the user
  // must see a plain zero.
  EXPECT_EQ(FormatGeneral(-0.0f), "0");
}

}  // namespace
}  // namespace tl
