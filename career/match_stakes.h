#pragma once
// MatchStakes: what the match counted by the season's step `MatchCount` stands for —
// a league match and the points its stars earn, a cup or world cup semifinal or final
// and whether the stars take the club (or the side) through, or the tutorial match —
// and the footballer's rating once the hub has taken its stars. The result card reads
// it before the hub entry that applies the match, the hub after; both from the same
// rules the hub entry uses (the points table, the rating update, 4 stars for a
// semifinal and 5 for a final).
#include <string>
#include <string_view>

#include "career/season_steps.h"

namespace tl {

class Player;
class StringTables;

enum class MatchStage {
  Tutorial,           ///< the career's first match: no season yet
  League,             ///< one of the season's ten league matches
  CupSemifinal,       ///< the European cup's semifinal
  CupFinal,           ///< the European cup's final
  WorldCupSemifinal,  ///< the world cup's semifinal
  WorldCupFinal,      ///< the world cup's final
  Other,              ///< a step no match is played at
};

struct MatchStakes {
  MatchStage stage = MatchStage::Other;
  int leagueMatch = 0;   ///< League: 1 to 10
  int points = 0;        ///< League: the points the club earns
  bool through = false;  ///< a cup round: won (into the final, or the cup)
};


/// What a match of `stars` (0 to 5) at the record's present step stands for; `tutorial`
/// while a new career is being set up (the setting "Tutorial" is 0).
MatchStakes StakesOf(const Player& player, int stars, bool tutorial);

/// The rating the footballer has once the hub has taken a match of `stars`, his rating
/// before it being `before` (the tutorial match's stars are his first rating).
float RatingAfter(float before, int stars, bool tutorial);

/// One line of what the match meant, in the current language: "League match 4 of 10 ·
/// +3 points", "European cup semifinal · won, into the final" …; empty for a step no
/// match is played at.
std::string DescribeStakes(const MatchStakes& stakes, StringTables& strings);

/// The rating line: "Season rating 4.5" (the tutorial match: "First rating 3").
std::string DescribeRating(float rating, bool tutorial, StringTables& strings, char decimalSeparator);

/// The cup of a cup stage, as the hub's cup buttons name it ("European cup", "World cup");
/// empty for the others.
std::string_view CupName(MatchStage stage);

}  // namespace tl
