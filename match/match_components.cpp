/*
 * Ties the names a scene uses to the match's component classes, their settable members and the
 * methods its buttons call. RegisterMatchComponents makes one Register call per class and chains
 * the fields and actions onto it, plus a validity check for TrajectoryPath. The strings are
 * written separately from the C++ names, so renaming a member here leaves its scene name alone,
 * while changing a string cuts off scenes that use the old one.
 */
#include "match/match_components.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/ui/text_label.h"
#include "match/ball.h"
#include "match/ball_on_wall.h"
#include "match/commentary_mark.h"
#include "match/goal_comm.h"
#include "match/kit_colour.h"
#include "match/match_pause.h"
#include "match/net_ripple.h"
#include "match/netting.h"
#include "match/out_comm.h"
#include "match/result_card.h"
#include "match/safe_sprite.h"
#include "match/score_stars.h"
#include "match/spawn_opp.h"
#include "match/touches_left.h"
#include "match/trajectory_path.h"

namespace tl {
namespace {

// Returns an empty text when the dot count is acceptable, otherwise a message with the range and
// the value found: -1 gives "(got -1)". Both ends are allowed, so 0 dots and exactly kMostDots
// pass.
std::string CheckTrajectoryPath(const TrajectoryPath& path, std::string& field) {
  // Set before the test, so it names dotsNumber even on success; only the returned text tells
  // whether the check failed.
  field = "dotsNumber";
  if (path.dotsNumber < 0 || path.dotsNumber > TrajectoryPath::kMostDots)
    return "expected 0 to " + std::to_string(TrajectoryPath::kMostDots) + " dots (got " +
           std::to_string(path.dotsNumber) + ")";
  return {};
}

}  // namespace

void RegisterMatchComponents(ComponentRegistry& r) {
  r.Register<Ball>("Ball")
      .Field("minPower", &Ball::minPower)
      .Field("maxPower", &Ball::maxPower)
      .Field("topSpeed", &Ball::topSpeed);
  r.Register<SpawnOpp>("SpawnOpp")
      .Field("Oppo", &SpawnOpp::Oppo)
      .Field("Mate", &SpawnOpp::Mate)
      .Field("MyBall", &SpawnOpp::MyBall)
      .Field("trajectory", &SpawnOpp::trajectory);
  r.Register<TrajectoryPath>("TrajectoryPath")
      .Field("dotsNumber", &TrajectoryPath::dotsNumber)
      .Field("dotsParent", &TrajectoryPath::dotsParent)
      .Field("dotTemplate", &TrajectoryPath::dotTemplate)
      .Field("dotSpacing", &TrajectoryPath::dotSpacing)
      .Field("dotMinScale", &TrajectoryPath::dotMinScale)
      .Field("dotMaxScale", &TrajectoryPath::dotMaxScale)
      .Check(CheckTrajectoryPath);
  // No fields are listed for this one: its public refs and playerName are filled by its own
  // OnCreate and OnSceneStart.
  r.Register<GoalComm>("GoalComm");
  r.Register<OutComm>("OutComm");
  r.Register<Netting>("Netting");
  r.Register<BallOnWall>("BallOnWall");
  r.Register<NetRipple>("NetRipple")
      .Field("grid", &NetRipple::grid)
      .Field("amplitude", &NetRipple::amplitude)
      .Field("frequency", &NetRipple::frequency);
  r.Register<ScoreStars>("ScoreStars");
  // The three actions can be called at any moment because each tests the pause state first: Open
  // does nothing when already paused, Resume and MainMenu nothing when not.
  r.Register<MatchPause>("MatchPause")
      .Field("panel", &MatchPause::panel)
      .Field("options", &MatchPause::options)
      .Action("Open", &MatchPause::Open)
      .Action("Resume", &MatchPause::Resume)
      .Action("MainMenu", &MatchPause::MainMenu);
  // Until something sets them, these members hold the initial values from the class, such as 40
  // for minimumDifference and 30 for lightnessGap.
  r.Register<KitColour>("KitColour")
      .Field("opponentKit", &KitColour::opponentKit)
      .Field("grassLight", &KitColour::grassLight)
      .Field("grassDark", &KitColour::grassDark)
      .Field("minimumDifference", &KitColour::minimumDifference)
      .Field("safeOpponentKit", &KitColour::safeOpponentKit)
      .Field("lightnessGap", &KitColour::lightnessGap);
  r.Register<SafeSprite>("SafeSprite").Field("safe", &SafeSprite::safe);
  r.Register<CommentaryMark>("CommentaryMark")
      .Field("commentary", &CommentaryMark::commentary)
      .Field("badge", &CommentaryMark::badge)
      .Field("goal", &CommentaryMark::goal)
      .Field("out", &CommentaryMark::out);
  r.Register<TouchesLeft>("TouchesLeft")
      .Field("full", &TouchesLeft::full)
      .Field("empty", &TouchesLeft::empty)
      .Field("spacing", &TouchesLeft::spacing);
  r.Register<ResultCard>("ResultCard")
      .Field("panel", &ResultCard::panel)
      .Field("holdSeconds", &ResultCard::holdSeconds)
      .Field("settleSeconds", &ResultCard::settleSeconds)
      .Field("bestCaption", &ResultCard::bestCaption)
      .Field("lastCaption", &ResultCard::lastCaption);
}

}  // namespace tl
