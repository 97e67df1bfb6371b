/*
 * Turns the record's season step and a match's stars into a stage with its outcome, and then into
 * translated text. StakesOf reads the player record and fills a MatchStakes; DescribeStakes words
 * that result without going back to the record, using CupName for the cup stages. The rating takes
 * a separate path, from RatingAfter's number to DescribeRating's line. Nothing here changes the
 * record.
 */
#include "career/match_stakes.h"

#include "career/player.h"
#include "career/rating.h"
#include "career/team.h"
#include "engine/base/number_format.h"
#include "engine/base/string_tables.h"

namespace tl {

// The tutorial is decided before the record is read, so its step and club don't matter then. A
// step that fits no match leaves the defaults: stage Other, no points, not through.
MatchStakes StakesOf(const Player& p, int stars, bool tutorial) {
  MatchStakes s;
  if (tutorial) {
    s.stage = MatchStage::Tutorial;
    return s;
  }
  const int step = p.MatchCount;
  if (step >= 1 && step <= kLeagueMatches) {
    s.stage = MatchStage::League;
    s.leagueMatch = step;
    // Without a club the match still counts as a league match, with points left at 0.
    if (const Team* club = p.playerTeam) {
      const std::string_view league = club->teamLeague ? std::string_view(*club->teamLeague) : std::string_view();
      s.points = ClubLeaguePoints(league, club->teamRep, float(stars));
    }
    return s;
  }
  // After the league: the European cup's two rounds, then (every fourth season) the
  // world cup's; without a European cup the world cup comes straight after the league.
  const bool europeanCup = p.championsL || p.euL;
  const bool worldCup = p.isOnWorldC || p.yearsSinceWorldCup == 4;
  int round = 0;  // 1: semifinal, 2: final
  bool world = false;
  // With ten league matches and both cups, steps 11 and 12 give European rounds 1 and 2, and steps
  // 13 and 14 fall through to world cup rounds 1 and 2. Without a European cup, 11 and 12 are the
  // world cup's. A step below 1 gives a negative round here, which matches no stage.
  if (europeanCup && step <= kLeagueMatches + 2) {
    round = step - kLeagueMatches;
  } else if (worldCup) {
    world = true;
    round = step - kLeagueMatches - (europeanCup ? 2 : 0);
  }
  if (round == 1) {
    s.stage = world ? MatchStage::WorldCupSemifinal : MatchStage::CupSemifinal;
    s.through = stars >= 4;
  } else if (round == 2) {
    s.stage = world ? MatchStage::WorldCupFinal : MatchStage::CupFinal;
    s.through = stars == 5;
  }
  return s;
}

// After the tutorial match `before` is ignored.
float RatingAfter(float before, int stars, bool tutorial) {
  if (tutorial) return float(stars);
  return UpdateRating(float(stars), before).playerScore;
}

std::string DescribeStakes(const MatchStakes& s, StringTables& strings) {
  switch (s.stage) {
    case MatchStage::Tutorial: return strings.Translate("The clubs' offers come next");
    case MatchStage::League: {
      const std::string match = std::to_string(s.leagueMatch);
      const std::string points = std::to_string(s.points);
      if (s.points == 0) return strings.Translate("League match {n} of 10 · no points", {{"n", match}});
      if (s.points == 1) return strings.Translate("League match {n} of 10 · +1 point", {{"n", match}});
      return strings.Translate("League match {n} of 10 · +{points} points", {{"n", match}, {"points", points}});
    }
    case MatchStage::CupSemifinal:
    case MatchStage::WorldCupSemifinal: {
      // The cup's name is translated on its own before it goes into the sentence, so CupName's
      // texts serve as translation keys too.
      const std::string cup = strings.Translate(CupName(s.stage));
      return s.through ? strings.Translate("{cup} semifinal · won, into the final", {{"cup", cup}})
                       : strings.Translate("{cup} semifinal · lost, out of it", {{"cup", cup}});
    }
    case MatchStage::CupFinal:
    case MatchStage::WorldCupFinal: {
      const std::string cup = strings.Translate(CupName(s.stage));
      return s.through ? strings.Translate("{cup} final · won!", {{"cup", cup}})
                       : strings.Translate("{cup} final · lost", {{"cup", cup}});
    }
    case MatchStage::Other: break;
  }
  return {};
}

std::string DescribeRating(float rating, bool tutorial, StringTables& strings, char decimalSeparator) {
  const std::string value = FormatFloat(rating, decimalSeparator);
  return tutorial ? strings.Translate("First rating {rating}", {{"rating", value}})
                  : strings.Translate("Season rating {rating}", {{"rating", value}});
}

std::string_view CupName(MatchStage stage) {
  switch (stage) {
    case MatchStage::CupSemifinal:
    case MatchStage::CupFinal: return "European cup";
    case MatchStage::WorldCupSemifinal:
    case MatchStage::WorldCupFinal: return "World cup";
    default: return {};
  }
}

}  // namespace tl
