// Bodies, sensors and contacts over the real engine and Box2D, through scene text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/testing/harness.h"

namespace tl {
namespace {

using testing::Harness;
using testing::HarnessOptions;

// Writes "<object>.<event>.<other object>" for every notification it gets.
class PhysicsJournal : public Component {
 public:
  // Static because the engine creates the components from scene text, leaving the test no chance
  // to hand each one its list. While it is null, notes are dropped.
  static inline std::vector<std::string>* lines = nullptr;
  void OnSensorEnter(Collider& other) override { Note("enter", other); }
  void OnSensorExit(Collider& other) override { Note("exit", other); }
  void OnContact(Contact& c) override {
    // Kept as a copy so that a test can look at the contact after the frames have run.
    lastContact = c;
    Note("contact", *c.other);
    if (hideOtherOnContact) c.other->Object().SetActive(false);
  }
  // The line is written first, because it needs the other object's name, and only then may that
  // object be destroyed.
  void Note(const char* what, Collider& other) {
    if (lines) lines->push_back(Object().Name() + "." + what + "." + other.Object().Name());
    if (destroyOtherOnEnter && std::string(what) == "enter") GetEngine().Destroy(&other.Object());
  }
  bool destroyOtherOnEnter = false;
  bool hideOtherOnContact = false;
  Contact lastContact;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : h(HarnessOptions::EngineOnly()) {
    h.engine().registry.Register<PhysicsJournal>("PhysicsJournal")
        .Field("destroyOtherOnEnter", &PhysicsJournal::destroyOtherOnEnter)
        .Field("hideOtherOnContact", &PhysicsJournal::hideOtherOnContact);
    PhysicsJournal::lines = &lines;
  }
  // The members are destroyed after this body, the list before the harness. Clearing the pointer
  // here keeps a journal from writing to a dead list while the engine shuts down.
  ~PhysicsTest() override { PhysicsJournal::lines = nullptr; }

  // A ball at the origin and whatever `others` adds, with a camera.
  void LoadWith(const std::string& others, const std::string& ballExtra = "") {
    // `ballExtra` lands inside the RigidBody entry, so it must begin with a comma. `others` is one
    // or more whole objects without a leading comma, as that is added here.
    h.LoadText("Physics", R"({"objects": [
      {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
      {"name": "Ball", "components": [
        {"type": "RigidBody", "mass": 0.5, "linearDrag": 0.8, "canSleep": false, "freezeRotation": true)" +
                          ballExtra + R"(},
        {"type": "Collider", "shape": "circle", "radius": 0.15, "friction": 0, "restitution": 0},
        {"type": "PhysicsJournal"}]})" +
                          (others.empty() ? "" : ",\n" + others) + "]}");
  }
  RigidBody& Ball() { return h.Get<RigidBody>("Ball"); }

  Harness h;
  std::vector<std::string> lines;
};

// An impulse of 1.5 on a mass of 0.5 gives a speed of 3.
TEST_F(PhysicsTest, ImpulseChangesTheVelocityAtOnceAndDragBringsTheBallToRest) {
  LoadWith("");
  Ball().AddImpulse({1.5f, 0});
  EXPECT_FLOAT_EQ(Ball().Velocity().x, 3.f);  // impulse / mass, before any step
  int frames = 0;
  // The condition counts its own calls through the comma operator, and the speed alone decides
  // when to stop; 1200 is the limit.
  ASSERT_TRUE(h.RunUntil([&] { return ++frames, Ball().Speed() < 0.3f; }, 1200));
  EXPECT_GT(frames, 60);  // it coasted first
  float x = h.Find("Ball")->WorldPosition().x;
  EXPECT_GT(x, 1.5f);
  h.RunFrames(300);
  EXPECT_LT(Ball().Speed(), 0.3f);
  // If the speed decays at 0.8 per second, about 0.3 / 0.8 = 0.375 units remain from here, which
  // fits under 0.5.
  EXPECT_LT(h.Find("Ball")->WorldPosition().x - x, 0.5f);
}

// The zone spans x 0.8 to 1.2, so a ball of radius 0.15 touches it from about 0.65 to 1.35.
// Comparing the whole list fixes the order as well as the counts.
TEST_F(PhysicsTest, CrossingASensorTellsOneEntryAndOneExitToBothObjectsMoverFirst) {
  LoadWith(R"({"name": "Zone", "position": [1, 0], "components": [
      {"type": "Collider", "shape": "box", "size": [0.4, 3], "isSensor": true},
      {"type": "PhysicsJournal"}]})");
  Ball().SetVelocity({4, 0});
  h.RunFrames(90);
  EXPECT_GT(h.Find("Ball")->WorldPosition().x, 1.5f);
  EXPECT_EQ(lines, (std::vector<std::string>{"Ball.enter.Zone", "Zone.enter.Ball", "Ball.exit.Zone",
                                             "Zone.exit.Ball"}));
}

// The ball arrives at a height of about 0.02 with radius 0.15, so it covers the joints at 0 and
// 0.1 and touches all three segments. Entries and exits must be counted per collider, not per
// segment.
TEST_F(PhysicsTest, AnEdgeChainSensorOfManySegmentsStillTellsOneEntry) {
  LoadWith(R"({"name": "Line", "position": [1, 0], "components": [
      {"type": "Collider", "shape": "edgeChain", "points": [[0, -1], [0, 0], [0, 0.1], [0, 1]],
       "isSensor": true},
      {"type": "PhysicsJournal"}]})");
  Ball().SetVelocity({2, 0.05f});
  h.RunFrames(90);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Ball.enter.Line"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Ball.exit.Line"), 1);
}

TEST_F(PhysicsTest, ASolidWallReportsAContactToBothAndStopsTheBall) {
  LoadWith(R"({"name": "Wall", "position": [1.5, 0], "components": [
      {"type": "Collider", "shape": "edgeChain", "points": [[0, -2], [0, 2]], "restitution": 0},
      {"type": "PhysicsJournal"}]})");
  Ball().SetVelocity({5, 0});
  h.RunFrames(60);
  // The exact list also shows that a ball left resting against the wall is not reported again.
  EXPECT_EQ(lines, (std::vector<std::string>{"Ball.contact.Wall", "Wall.contact.Ball"}));
  auto& journal = h.Get<PhysicsJournal>("Ball");
  EXPECT_NEAR(journal.lastContact.normal.x, 1, 1e-4);  // from the ball towards the wall
  EXPECT_NEAR(journal.lastContact.point.x, 1.5f, 0.02f);
  // Drag takes about 0.8 of speed per unit travelled, so the ball meets the wall, 1.35 units on,
  // at roughly 3.9.
  EXPECT_GT(journal.lastContact.relativeSpeed, 3.f);
  // The centre should stop one radius before the wall, at 1.35; the limit of 1.36 allows a little
  // overlap.
  EXPECT_LT(h.Find("Ball")->WorldPosition().x, 1.5f - 0.14f);
  EXPECT_LT(Ball().Velocity().x, 0.01f);
}

// Position and velocity are compared exactly, since no step at all may run while time stands
// still.
TEST_F(PhysicsTest, TimeScaleZeroFreezesTheBodyAndResumesItUnchanged) {
  LoadWith("");
  Ball().SetVelocity({2, 1});
  h.RunFrames(10);
  Vec3 before = h.Find("Ball")->WorldPosition();
  Vec2 v = Ball().Velocity();
  h.engine().clock.timeScale = 0;
  h.RunFrames(120);
  EXPECT_EQ(h.Find("Ball")->WorldPosition(), before);
  EXPECT_EQ(Ball().Velocity(), v);
  h.engine().clock.timeScale = 1;
  h.RunFrames(3);  // 0.05 s: two or three steps
  // Two steps of 0.02 s already cover 0.04 s of travel, so 0.03 leaves room for the drag.
  EXPECT_GT(h.Find("Ball")->WorldPosition().x, before.x + v.x * 0.03f);
  EXPECT_LT(Ball().Speed(), v.Length());
}

// The zone lies around the ball from the start, so the first entry needs no movement.
TEST_F(PhysicsTest, HidingTellsNoExitAndShowingInsideTellsAnEntryAfterTheNextStep) {
  LoadWith(R"({"name": "Zone", "components": [
      {"type": "Collider", "shape": "circle", "radius": 1, "isSensor": true},
      {"type": "PhysicsJournal"}]})");
  h.RunFrames(2);
  ASSERT_EQ(lines, (std::vector<std::string>{"Ball.enter.Zone", "Zone.enter.Ball"}));
  // Emptied so that the checks below see only what hiding and showing bring about.
  lines.clear();
  GameObject* ball = h.Find("Ball");
  ball->SetActive(false);
  h.RunFrames(5);
  EXPECT_TRUE(lines.empty());
  ball->SetActive(true);
  // SetActive itself must not tell the entry; it waits for a physics step.
  EXPECT_TRUE(lines.empty());
  h.RunFrames(2);  // at least one 0.02 s step
  EXPECT_EQ(lines, (std::vector<std::string>{"Ball.enter.Zone", "Zone.enter.Ball"}));
}

// Two separate encounters: the ball goes right into the zone, which destroys it, and Ball2 goes
// left into the wall, which hides it. Both changes happen inside a notification, while the engine
// is still telling others.
TEST_F(PhysicsTest, ANotificationMayRemoveOrHideTheOtherObject) {
  LoadWith(R"({"name": "Zone", "position": [0.5, 0], "components": [
      {"type": "Collider", "shape": "box", "size": [0.2, 2], "isSensor": true},
      {"type": "PhysicsJournal", "destroyOtherOnEnter": true}]},
     {"name": "Wall", "position": [-1, 0], "components": [
      {"type": "Collider", "shape": "box", "size": [0.2, 2]},
      {"type": "PhysicsJournal", "hideOtherOnContact": true}]},
     {"name": "Ball2", "position": [-0.5, 0], "components": [
      {"type": "RigidBody", "canSleep": false},
      {"type": "Collider", "shape": "circle", "radius": 0.1}]})");
  size_t bodies = h.engine().physics.BodyCount();
  Ball().SetVelocity({3, 0});
  h.Get<RigidBody>("Ball2").SetVelocity({-3, 0});
  h.RunFrames(60);
  // The zone removed the ball in the notification of its entry: it went with its body.
  EXPECT_EQ(h.Find("Ball"), nullptr);
  // Only the destroyed ball gives up its body; the hidden Ball2 still counts.
  EXPECT_EQ(h.engine().physics.BodyCount(), bodies - 1);
  ASSERT_FALSE(lines.empty());
  // The ball has the shorter way, 0.25 to the zone against 0.3 for Ball2 to the wall. Ball2
  // carries no journal and writes no lines.
  EXPECT_EQ(lines.front(), "Ball.enter.Zone");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Ball.exit.Zone"), 0);
  // The wall hid Ball2 on contact: it is frozen where it was.
  EXPECT_EQ(h.Find("Ball2"), nullptr);
}

// Covers both ways to move an object: writing its transform, which the body follows by the next
// step, and SetPosition, which changes the object at once.
TEST_F(PhysicsTest, ScriptsMovingAnObjectMoveItsBody) {
  LoadWith(R"({"name": "Zone", "position": [3, 3], "components": [
      {"type": "Collider", "shape": "circle", "radius": 0.5, "isSensor": true},
      {"type": "PhysicsJournal"}]})");
  h.Find("Ball")->transform.position = {3, 3, 0};
  h.RunFrames(2);  // at least one 0.02 s step
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Zone.enter.Ball");
  Ball().SetPosition({-3, 0});
  EXPECT_EQ(h.Find("Ball")->WorldPosition(), (Vec3{-3, 0, 0}));
  h.RunFrames(2);
  EXPECT_EQ(lines.back(), "Zone.exit.Ball");
  // The sensor moves too when its object does.
  h.Find("Zone")->transform.position = {-3, 0, 0};
  h.RunFrames(2);
  EXPECT_EQ(lines.back(), "Zone.enter.Ball");
  // Entry, exit and entry again, each told to two objects: 3 x 2 lines.
  EXPECT_EQ(lines.size(), 6u);
}

TEST_F(PhysicsTest, CollidersOnChildrenJoinTheBodyOfTheirParent) {
  h.LoadText("Physics", R"({"objects": [
    {"name": "Player", "components": [{"type": "RigidBody", "mass": 2, "canSleep": false}],
     "children": [
       {"name": "Foot", "position": [0.5, 0], "components": [
         {"type": "Collider", "shape": "circle", "radius": 0.1}]}]},
    {"name": "Zone", "position": [2, 0], "components": [
      {"type": "Collider", "shape": "box", "size": [0.2, 2], "isSensor": true},
      {"type": "PhysicsJournal"}]}]})");
  EXPECT_EQ(h.engine().physics.BodyCount(), 2u);  // the player's, and the zone's static one
  auto& body = h.Get<RigidBody>("Player");
  body.AddImpulse({2, 0});
  // An impulse of 2 on a mass of 2 gives a speed of 1.
  EXPECT_FLOAT_EQ(body.Velocity().x, 1.f);  // the mass is the body's, not the foot's area
  // The foot's edge starts at 0.6 and the zone's at 1.9, so at speed 1 they meet after 1.3 s, or
  // 78 frames. A shorter run would miss the entry.
  h.RunFrames(80);
  ASSERT_FALSE(lines.empty());
  // The notification names the object that carries the collider, not the parent that carries the
  // body.
  EXPECT_EQ(lines.front(), "Zone.enter.Foot");  // the foot touched the zone first
}

TEST_F(PhysicsTest, ASceneLoadStartsAnEmptyWorld) {
  LoadWith(R"({"name": "Wall", "position": [1.5, 0], "components": [
      {"type": "Collider", "shape": "box", "size": [0.2, 2]}]})");
  // One for the ball and one for the wall, which has a collider but no RigidBody.
  EXPECT_EQ(h.engine().physics.BodyCount(), 2u);
  h.LoadText("Empty", R"({"objects": []})");
  EXPECT_EQ(h.engine().physics.BodyCount(), 0u);
  // Stepping a world without bodies must work too.
  h.RunFrames(2);
}

// One faulty component as scene text, with the "Type.field" name the error must mention.
struct BadCollider {
  const char* name;
  const char* component;
  const char* field;
};

TEST(PhysicsSceneFile, ABodyOrColliderWithoutExtentFailsToLoadNamingObjectAndField) {
  // The friction case gives no shape, so it keeps the default box with a valid size and gets as
  // far as the friction check.
  const BadCollider cases[] = {
      {"negative radius", R"({"type": "Collider", "shape": "circle", "radius": -0.2})", "Collider.radius"},
      {"zero radius", R"({"type": "Collider", "shape": "circle", "radius": 0})", "Collider.radius"},
      {"negative width", R"({"type": "Collider", "shape": "box", "size": [-1, 2]})", "Collider.size"},
      {"zero height", R"({"type": "Collider", "shape": "box", "size": [1, 0]})", "Collider.size"},
      {"one chain point", R"({"type": "Collider", "shape": "edgeChain", "points": [[0, 0]]})",
       "Collider.points"},
      {"closed chain of two", R"({"type": "Collider", "shape": "edgeChain", "loop": true, "points": [[0, 0], [1, 0]]})",
       "Collider.points"},
      {"negative friction", R"({"type": "Collider", "friction": -1})", "Collider.friction"},
      {"zero mass", R"({"type": "RigidBody", "mass": 0})", "RigidBody.mass"},
      {"negative drag", R"({"type": "RigidBody", "linearDrag": -1})", "RigidBody.linearDrag"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine per case, so that an earlier fatal error cannot satisfy a later check.
    Harness h(HarnessOptions::EngineOnly());
    // The component sits on a child object, so the error has to give the path from the root,
    // "Holder/Post", and not just the name.
    std::string scene = R"({"objects": [{"name": "Holder", "children": [{"name": "Post", "components": [)" +
                        std::string(c.component) + "]}]}]}";
    EXPECT_FALSE(h.engine().LoadSceneFromText("Bad", scene));
    const std::string& error = h.engine().FatalError();
    EXPECT_NE(error.find("\"Holder/Post\""), std::string::npos) << error;
    // The quotes are part of the search, so the name must stand there in full and not as part of a
    // longer one.
    EXPECT_NE(error.find(std::string("\"") + c.field + "\""), std::string::npos) << error;
    // A refused scene must not leave bodies behind in the physics world.
    EXPECT_EQ(h.engine().physics.BodyCount(), 0u);
  }
}

}  // namespace
}  // namespace tl
