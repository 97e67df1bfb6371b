// The match's physics figures, read from the scene file: fast balls cannot skip a
// sensor, the net lies behind the goal area, and a thumb's drag scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "career/player.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "app/testing/game_harness.h"
#include "match/ball.h"
#include "match/testing/match_bot.h"

namespace tl {
namespace {

using Draws = std::vector<Random::Draw>;

class MatchPhysics : public ::testing::Test {
 protected:
  testing::GameHarness h;
  void Enter(int ind, float ballX, Draws opponents = {-1.5f, 0, 1.6f, 1, -1.5f, 2, 1.6f, 2}) {
    h.Load("MainMenu");
    h.engine().settings.Set("Tutorial", 1);
    h.engine().settings.Set("Ind", ind);
    opponents.push_back(ballX);
    h.engine().random.Script(opponents);
    h.Load("MatchScene");
    testing::LetThePitchSettle(h);
  }
  const Collider& Sensor(const char* name) { return h.Get<Collider>(name); }
};

// The smallest extent of a sensor along which a ball can cross it.
float Depth(const Collider& c) {
  return c.shape == Collider::Shape::Circle ? 2 * c.radius : std::min(c.size.x, c.size.y);
}

TEST_F(MatchPhysics, NoBallIsFastEnoughToSkipASensorInOneStep) {
  Enter(0, 0);
  const Scene& scene = h.engine().CurrentScene();
  const Ball& ball = *scene.Template("Ball")->Get<Ball>();
  const RigidBody& body = *scene.Template("Ball")->Get<RigidBody>();
  Vec2 largest{std::max(std::abs(ball.minPower.x), std::abs(ball.maxPower.x)),
               std::max(std::abs(ball.minPower.y), std::abs(ball.maxPower.y))};
  float kick = largest.Length() * 5 / body.mass;  // power is at most 5
  EXPECT_LT(kick, ball.topSpeed) << "a single kick is never trimmed";
  EXPECT_LT(7.f, ball.topSpeed) << "nor a hard cross";

  std::vector<const Collider*> sensors{&Sensor("GoalArea"), &Sensor("Net1"),
                                       scene.Template("Mate")->Get<Collider>()};
  for (GameObject* zone : h.Find("OutColls")->Children()) sensors.push_back(zone->Get<Collider>());
  for (const Collider* s : sensors) {
    ASSERT_TRUE(s->isSensor) << s->Object().Name();
    EXPECT_LT(ball.topSpeed * Engine::kFixedStep, Depth(*s) / 2) << s->Object().Name();
  }
}

TEST_F(MatchPhysics, KicksPiledOntoAFastBallStayUnderTheTopSpeed) {
  Enter(0, 0);
  auto& ball = h.Get<Ball>("Ball(Clone)");
  float fastest = 0;
  for (int i = 0; i < 4; ++i) {
    h.PressWorld({0, 1});
    h.RunFrames(1);
    h.ReleaseWorld({0, -3});
    h.RunFrames(1);
    fastest = std::max(fastest, ball.rb->Velocity().Length());
  }
  EXPECT_LE(fastest, ball.topSpeed + 1e-3f);
  EXPECT_GT(fastest, 15.f);
}

TEST_F(MatchPhysics, TheNetIsReachedOnlyThroughTheGoalArea) {
  Enter(0, 0);
  GameObject* area = h.Find("GoalArea");
  GameObject* net = h.Find("Net1");
  const Collider& a = *area->Get<Collider>();
  const Collider& n = *net->Get<Collider>();
  float areaFront = area->WorldPosition().y - a.size.y / 2;
  float netFront = net->WorldPosition().y - n.size.y / 2;
  float netBack = net->WorldPosition().y + n.size.y / 2;
  EXPECT_GT(netFront, areaFront + 0.15f) << "a ball touches the area before the net";
  EXPECT_LE(netFront, area->WorldPosition().y + a.size.y / 2) << "no gap between area and net";
  EXPECT_GE(a.size.x, n.size.x) << "the area spans the whole net";
  // The posts close the sides and the bar the back.
  for (const char* post : {"PostLeft", "PostRight"}) {
    GameObject* p = h.Find(post);
    float inner = std::abs(p->WorldPosition().x) - p->Get<Collider>()->size.x / 2;
    EXPECT_LE(inner, a.size.x / 2 + 1e-4f) << post;
    EXPECT_LE(p->WorldPosition().y - p->Get<Collider>()->size.y / 2, areaFront) << post;
  }
  GameObject* bar = h.Find("Bar");
  EXPECT_NEAR(bar->WorldPosition().y - bar->Get<Collider>()->size.y / 2, netBack, 1e-4f);
}

// A drag of 2.5 world units (about a thumb's length on a phone) aimed at the middle
// of the goal scores from anywhere on the start line, and the ball then comes to rest.
TEST_F(MatchPhysics, AThumbLengthDragAimedAtTheGoalScoresFromTheStartLine) {
  for (float x : {-1.5f, 0.f, 1.6f}) {
    testing::GameHarness local;
    local.Load("MainMenu");
    local.engine().settings.Set("Tutorial", 1);
    local.engine().settings.Set("Ind", 0);
    // Opponents kept to the line ends far from the shot.
    local.engine().random.Script({x > 0 ? -1.5f : 1.6f, 0, x > 0 ? -1.5f : 1.6f, 1,
                                  x > 0 ? -1.5f : 1.6f, 2, x > 0 ? -1.4f : 1.5f, 2, x});
    local.Load("MatchScene");
    testing::LetThePitchSettle(local);
    auto& ball = local.Get<Ball>("Ball(Clone)");
    Vec2 drag = (Vec2{0, 5.2f} - Vec2{x, -1}).Normalized() * 2.5f;
    local.PressWorld({0, 1});
    local.RunFrames(1);
    local.ReleaseWorld(Vec2{0, 1} - drag);
    local.RunFrames(1);
    EXPECT_TRUE(local.RunUntil([&] { return ball.score == 1; }, 240)) << x;
    EXPECT_TRUE(local.RunUntil([&] { return ball.rb->Speed() < 0.3f; }, 400)) << x;
  }
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// Playability: a careful player wins most set pieces over a run of seeded matches.
TEST(MatchPlay, ACarefulPlayerScoresMostPhases) {
  int stars = 0, matches = 10, finished = 0;
  for (int seed = 1; seed <= matches; ++seed) {
    testing::GameHarness h;
    h.Load("MainMenu");
    h.engine().settings.Set("Tutorial", 1);
    h.engine().settings.Set("Ind", 1);
    h.engine().random.Seed(uint64_t(seed));
    h.Load("MatchScene");
    testing::MatchBot bot(h);
    stars += bot.Play();
    finished += h.engine().CurrentScene().Name() == "Hub";
  }
  EXPECT_EQ(finished, matches) << "every match ends in the hub";
  EXPECT_GE(stars, matches * 3) << stars << " stars in " << matches << " matches";
}

}  // namespace
}  // namespace tl
