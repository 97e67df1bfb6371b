#include "career/rating.h"

#include "engine/base/number_format.h"

#include <cmath>
#include <cstdio>

#include "career/player.h"
#include "career/team.h"
#include "engine/core/engine.h"
#include "engine/ui/text_label.h"

namespace tl {

float RoundHalfEven(float x) {
  // nearbyint rounds to the nearest, ties to even, under the default rounding mode.
  return float(std::nearbyint(double(x)));
}

RatingStep UpdateRating(float r, float p) {
  RatingStep s{};
  // A match rating below 1 star counts as 0.
  s.m1 = r >= 1 ? (r + p) * 0.5f : p * 0.5f;
  s.playerScore = RoundHalfEven(s.m1 * 2.0f) * 0.5f;
  s.o1 = r >= 1 ? (s.m1 + r) * 0.5f * 20.0f : s.m1 * 0.5f * 20.0f;
  return s;
}

namespace {

// Points for 5, 4, 3 stars; 2 stars or fewer earn nothing.
using PointsByStars = std::array<int, 3>;
constexpr PointsByStars kStrongClub{3, 3, 1};      // wins with 4 stars, draws with 3
constexpr PointsByStars kWeakClub{3, 1, 0};        // needs 5 stars to win
constexpr PointsByStars kWeakFirstTier{3, 1, 1};   // also draws with 3 stars
constexpr PointsByStars kNoPoints{0, 0, 0};        // the reputations the table leaves out

const PointsByStars& PointsRowFor(std::string_view league, float rep) {
  if (league == "Turkiye") return rep >= 4 ? kStrongClub : kWeakClub;
  if (league == "Turkiye Alt" || league == "Premiere Sub") {
    if (rep >= 2.5f) return kStrongClub;
    if (rep <= 2) return kWeakClub;
    return kNoPoints;  // above 2 and below 2.5
  }
  if (rep >= 4.5f) return kStrongClub;
  if (rep <= 4) return kWeakFirstTier;
  return kNoPoints;  // above 4 and below 4.5
}

constexpr std::array<std::array<int, 9>, 6> kOtherClubsRows{{
    {3, 3, 3, 1, 1, 1, 1, 0, 0},
    {1, 3, 3, 3, 1, 1, 1, 0, 0},
    {1, 1, 3, 3, 3, 1, 1, 0, 0},
    {1, 0, 1, 0, 3, 3, 3, 1, 1},
    {1, 1, 0, 1, 0, 3, 1, 3, 3},
    {3, 3, 0, 0, 3, 1, 1, 1, 1},
}};

}  // namespace

int ClubLeaguePoints(std::string_view league, float reputation, float r) {
  const PointsByStars& row = PointsRowFor(league, reputation);
  if (r == 5) return row[0];
  if (r == 4) return row[1];
  if (r == 3) return row[2];
  return 0;
}

const std::array<int, 9>& OtherClubsRow(int d) {
  return kOtherClubsRows.at(std::size_t(d));
}

std::string AppendStatisticsLine(std::string_view history, int age, std::string_view club,
                                 float overall, char decimalSeparator) {
  std::string line(history);
  line += std::to_string(age);
  line += "  ";
  line += club;
  line += "  ";
  line += FormatFloat(overall, decimalSeparator);
  line += '\n';
  return line;
}

bool IsQualifyingLeague(std::string_view league) {
  return league == "Premiere" || league == "El Ligo" || league == "Liga Eins" ||
         league == "Ligue Une" || league == "Serie Un" || league == "Turkiye";
}

// ---- the record's rating steps on hub entry ----

void Player::ApplyFirstVisitRating() {
  // m2 holds the tutorial match's rating.
  playerScore = m2;
  ovr = m2 * 20;
}

void Player::ApplyRatingUpdate() {
  const RatingStep s = UpdateRating(playerOScore, m2);
  m1 = s.m1;
  playerScore = s.playerScore;
  o1 = s.o1;
  if (MatchCount == 9) ovr = OverallFrom(o1);
  m2 = playerScore;
}

void Player::AddClubLeaguePoints() {
  if (!playerTeam) return;  // no club (after a new-career reset): no league to score in
  const std::string_view league =
      playerTeam->teamLeague ? std::string_view(*playerTeam->teamLeague) : std::string_view();
  pT += ClubLeaguePoints(league, playerTeam->teamRep, playerOScore);
}

void Player::ScoreMe() {
  const auto& row = OtherClubsRow(GetEngine().random.Range(0, 5));
  int* clubs[9] = {&tP1, &tP2, &tP3, &tP4, &tP5, &tP6, &tP7, &tP8, &tP9};
  for (int i = 0; i < 9; ++i) *clubs[i] += row[std::size_t(i)];
}

void Player::Writer(int Age, std::string_view Team, float Rep) {
  std::string text = AppendStatisticsLine(saver ? std::string_view(*saver) : std::string_view(),
                                          Age, Team, Rep, GetEngine().decimalSeparator);
  if (TextLabel* label = statistics.Get()) label->text = std::move(text);
}

}  // namespace tl
