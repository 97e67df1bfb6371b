#pragma once
// The rating arithmetic of the career: the running rating and the overall from
// a match's stars, the league points of the footballer's club by league and
// reputation, the other clubs' points, and the statistics line. All in 32-bit
// floats; rounding goes half to even on the value widened to double.
#include <array>
#include <string>
#include <string_view>

namespace tl {

/// `x` rounded to the nearest whole number, an exact half to the even neighbour
/// (2.5 → 2, 3.5 → 4); the halfway test is made on `x` widened to double.
float RoundHalfEven(float x);

/// The result of one rating update from match rating `r` (whole stars) and the
/// previous rating `p`.
struct RatingStep {
  float m1;           ///< the mean (a match below 1 star counts as 0)
  float playerScore;  ///< the mean on half steps, 0 to 5
  float o1;           ///< the candidate overall, 0 to 100 before rounding
};
RatingStep UpdateRating(float r, float p);

/// The overall taken from a candidate `o1` (at the ninth match of a season).
inline float OverallFrom(float o1) { return RoundHalfEven(o1); }

/// League points the footballer's club earns for a match rating `r` (whole stars)
/// at a club of `league` with reputation `reputation` (0 to 5).
int ClubLeaguePoints(std::string_view league, float reputation, float r);

/// The points the nine other clubs gain for the draw `d` (0 to 5); 13 in every row.
const std::array<int, 9>& OtherClubsRow(int d);

/// A float as shown to the user: general format, at most 7 significant digits,
/// trailing zeros dropped, `decimalSeparator` between whole and fraction.
std::string FormatGeneral(float value, char decimalSeparator = '.');

/// One season's statistics line appended to `history`: age, two spaces, club, two
/// spaces, overall, line feed.
std::string AppendStatisticsLine(std::string_view history, int age, std::string_view club,
                                 float overall);

/// True for the six first-tier leagues whose champion and runner-up play a European cup.
bool IsQualifyingLeague(std::string_view league);

}  // namespace tl
