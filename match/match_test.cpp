// Whole-scene tests of the match: the real "MatchScene" file, entered from the main
// menu (which creates the career record and the save manager), played with a
// scripted pointer and scripted random draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "career/player.h"
#include "career/save_file.h"
#include "career/sl_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/platform/atomic_file.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/styles.h"
#include "engine/render/text.h"
#include "engine/testing/text_fit.h"
#include "app/testing/game_harness.h"
#include "engine/ui/animation_controller.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text_label.h"
#include "engine/ui/text_metrics.h"
#include "match/ball.h"
#include "match/spawn_opp.h"
#include "match/testing/match_bot.h"
#include "match/trajectory_path.h"
#include "match/testing/scripted_draws.h"

namespace tl {
namespace {

using testing::Draws;
using testing::OpponentsAside;
using testing::With;

// Inputs for one match, written by Enter before the scene loads. In the tests here diff 0 gives a
// limit of four touches and a cross speed of 4, while diff 1 gives two touches and 7. An ind of 1
// makes a press stop the ball and time and show the aim line. An age above 32 weakens the kick.
struct MatchSetup {
  int tutorial = 1;  // a career match
  int ind = 0;
  int diff = 0;
  int age = 17;
  // The x drawn for the first ball; Enter queues it behind the opponents' draws.
  float ballX = 0;
};

// Four opponents at the edges of their lines, well away from a ball kicked up the middle.

class MatchTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no scene, setting or scripted draw carries
  // over from one test to the next.
  testing::GameHarness h;
  Engine& e() { return h.engine(); }

  // The order matters. The main menu comes first because it creates the player that receives the
  // age. Settings, age and scripted draws must be in place before the match loads, since its
  // set-up uses them. The pitch is left to settle last, because a press made earlier would not
  // count as a kick.
  void Enter(const MatchSetup& s = {}) {
    h.Load("MainMenu");
    e().settings.Set("Tutorial", s.tutorial);
    e().settings.Set("Ind", s.ind);
    e().settings.Set("Diff", s.diff);
    h.Get<Player>("Player").playerAge = s.age;
    e().random.Script(With(OpponentsAside(), {s.ballX}));
    h.Load("MatchScene");
    testing::LetThePitchSettle(h);
  }

  // Looked up by name on each call, so no reference is kept from one phase or scene to the next.
  // It is meant for use while the match scene is loaded.
  Ball& ball() { return h.Get<Ball>("Ball(Clone)"); }
  Vec2 BallPos() { return ball().Object().WorldPosition().xy(); }
  Vec2 Velocity() { return ball().rb->Velocity(); }
  LocalizedText& Line() { return h.Get<LocalizedText>("Commentary"); }
  Color LineColor() { return h.Get<TextLabel>("Commentary").color; }
  // Counts tagged objects in the scene rather than entries in the spawner's list; the two differ
  // right after the spawner's Destroyer has run.
  int Opponents() { return int(e().FindAllByTag("Opposition").size()); }

  /// Press, drag by −`drag`, release: the kick's drag vector is `drag`.
  void Kick(Vec2 drag, Vec2 pressAt = {0, 0.5f}) {
    // Press, move and release each get a frame of their own, so the match handles them one after
    // another. Just the difference between press and release counts, so the press need not be on
    // the ball. With the defaults, a drag of (0, 2.5) presses at (0, 0.5) and releases at (0, -2).
    h.PressWorld(pressAt);
    h.RunFrames(1);
    h.MoveWorld(pressAt - drag);
    h.RunFrames(1);
    h.ReleaseWorld(pressAt - drag);
    h.RunFrames(1);
  }
  // A press and release at one point, thus a drag of zero. In a cross phase this sets the waiting
  // ball running; it counts as one of the phase's touches.
  void Tap() {
    h.PressWorld({0, 0});
    h.RunFrames(1);
    h.ReleaseWorld({0, 0});
    h.RunFrames(1);
  }
  /// A drag of `length` from the ball towards `target`.
  Vec2 Aim(Vec2 target, float length) { return (target - BallPos()).Normalized() * length; }
  // Converts at 60 frames a second, so 1.2 s becomes 72 frames. Rounding instead of truncating
  // keeps a product that lands just under a whole number from losing a frame.
  void RunSeconds(double s) { h.RunFrames(int(std::lround(s * 60))); }
};

// A point inside the goal area: a ball placed here triggers the goal comment. Used as the target
// of the shots that are meant to score.
constexpr Vec2 kGoalCentre{0, 5.2f};

TEST_F(MatchTest, ADragUpThePitchScoresInTheFirstPhaseAndShowsOneOfFive) {
  Enter();
  EXPECT_EQ(h.Get<TextLabel>("Performance").text, "0/5");
  Kick({0, 2.5f});
  ASSERT_TRUE(h.RunUntil([&] { return ball().score == 1; }, 240));
  // The score rises during the physics of a frame; one more frame lets the label and the stars
  // catch up.
  h.RunFrames(1);
  EXPECT_EQ(h.Get<TextLabel>("Performance").text, "1/5");
  // The badge's stars in the game's look: one won in the accent gold, four still to win.
  EXPECT_EQ(h.Get<Image>("Star1").color, look::kAccent);
  for (const char* star : {"Star2", "Star3", "Star4", "Star5"})
    EXPECT_EQ(h.Get<Image>(star).color, look::kPanelLine) << star;
  EXPECT_EQ(LineColor(), colors::kGreen);
  // Searching from position 0 alone makes this a test for the prefix. The number behind it is
  // drawn, and this test does not script that draw.
  EXPECT_EQ(Line().entry.rfind("_golCom", 0), 0u) << Line().entry;
}

// The whole match, phase by phase: set-ups, commentary, what is shown, the points, the end.
TEST_F(MatchTest, FivePhasesInOrderThenTheMatchIsSavedAndTheHubLoaded) {
  // The aiming aid is on, so a press halts a moving ball. The kicks taken during the two crosses
  // lean on this: a direction worked out just before the press still fits when the ball is
  // released.
  Enter({.ind = 1});
  EXPECT_EQ(Line().entry, "_welcome");
  EXPECT_EQ(ball().touchLimit, 4);
  h.RunFrames(1);
  EXPECT_FALSE(ball().FTutorial->ActiveSelf()) << "no hint in a career match";

  // 0: first shot.
  Kick(Aim(kGoalCentre, 2.5f));
  ASSERT_TRUE(h.RunUntil([&] { return ball().score == 1; }, 240));
  // Scripted after the goal, because the goal comment takes a draw of its own and would use up the
  // first value. The next set-up then draws the opponents followed by the ball's x, here 0.4.
  e().random.Script(With(OpponentsAside(), {0.4f}));
  // The next phase starts about a second after the goal; 70 frames allow that second plus ten
  // frames of slack.
  ASSERT_TRUE(h.RunUntil([&] { return ball().shtLimit == 1; }, 70));
  // 1: second shot, ball at the drawn x; the goal comment stays.
  EXPECT_EQ(BallPos(), Vec2(0.4f, -1));
  EXPECT_EQ(LineColor(), colors::kGreen);
  EXPECT_EQ(Opponents(), 4);
  EXPECT_EQ(ball().touchCount, 0);
  EXPECT_FALSE(ball().onArea);
  // From (0.4, -1) to the goal centre is (-0.4, 6.2), about 6.21 long. Scaled to 2.5 it gives a
  // drag of about (-0.16, 2.5), enough to correct for the ball's shifted start.
  Kick(Aim(kGoalCentre, 2.5f));
  ASSERT_TRUE(h.RunUntil([&] { return ball().score == 2; }, 240));
  // A cross starts from a fixed spot, so its set-up needs the opponents' draws and none for the
  // ball's x.
  e().random.Script(OpponentsAside());
  ASSERT_TRUE(h.RunUntil([&] { return ball().shtLimit == 2; }, 70));

  // 2: cross from the left.
  EXPECT_EQ(BallPos(), Vec2(-2.94f, -1));
  EXPECT_EQ(Line().entry, "_leftCross");
  EXPECT_EQ(LineColor(), colors::kYellow);
  // The ball starts outside the side borders and must be able to roll in, so they stay open until
  // it has passed.
  EXPECT_FALSE(ball().fBorders->ActiveSelf());
  EXPECT_TRUE(ball().goal->ActiveSelf());
  EXPECT_TRUE(ball().nett->ActiveSelf());
  h.RunFrames(1);
  EXPECT_EQ(ball().sr->color, colors::kYellow);
  EXPECT_FALSE(h.Get<Player>("Player").Traject->ActiveSelf()) << "no aim line before the tap";
  Tap();
  EXPECT_EQ(ball().sr->color, colors::kWhite);
  EXPECT_NEAR(Velocity().x, 4, 0.2f);
  EXPECT_NEAR(Velocity().y, 0, 1e-4f);
  // One unit in from the start at -2.94. The borders and the aim line come back once the ball has
  // got this far.
  ASSERT_TRUE(h.RunUntil([&] { return BallPos().x > -1.94f; }, 120));
  h.RunFrames(1);
  EXPECT_TRUE(ball().fBorders->ActiveSelf()) << "the borders close behind the ball";
  EXPECT_TRUE(h.Get<Player>("Player").Traject->ActiveSelf());
  // Lets the ball run almost to the middle, where a shot at the goal has a clear way between the
  // opponents at the sides.
  ASSERT_TRUE(h.RunUntil([&] { return BallPos().x > -0.3f; }, 120));
  Kick(Aim(kGoalCentre, 2.5f), BallPos());
  ASSERT_TRUE(h.RunUntil([&] { return ball().score == 3; }, 240));
  // The pass draws in another order: first the mate's x and y, then the opponents, then the ball's
  // x. Leaving out the first pair would shift each later value into the wrong place.
  e().random.Script(With({0.2f, 3.6f}, With(OpponentsAside(), {0.2f})));
  ASSERT_TRUE(h.RunUntil([&] { return ball().shtLimit == 3; }, 70));

  // 3: the pass.
  EXPECT_EQ(BallPos(), Vec2(0.2f, -1));
  EXPECT_EQ(Line().entry, "_waitingPass");
  EXPECT_EQ(LineColor(), colors::kYellow);
  ASSERT_NE(h.Find("Mate(Clone)"), nullptr);
  EXPECT_EQ(h.Find("Mate(Clone)")->WorldPosition().xy(), Vec2(0.2f, 3.6f));
  h.RunFrames(1);
  EXPECT_TRUE(ball().fBorders->ActiveSelf());
  // In the pass phase the mate is the target, so the goal, its trigger, the out zones and the net
  // are all switched off, while the borders stay on.
  for (auto* hidden : {&ball().goal, &ball().goalArea, &ball().outColl, &ball().nett})
    EXPECT_FALSE((*hidden)->ActiveSelf());
  // The mate stands straight above the ball at the same x, so the drag is (0, 1.6), softer than
  // the shots at goal.
  Kick(Aim({0.2f, 3.6f}, 1.6f));
  ASSERT_TRUE(h.RunUntil([&] { return ball().score == 4; }, 240));
  EXPECT_EQ(Line().entry, "_nicePass");
  EXPECT_EQ(LineColor(), colors::kGreen);
  // Reaching the mate ends the ball's run at once; it does not roll on during the wait.
  EXPECT_EQ(Velocity(), Vec2(0, 0));
  e().random.Script(OpponentsAside());
  ASSERT_TRUE(h.RunUntil([&] { return ball().shtLimit == 4; }, 70));

  // 4: cross from the right; the goal area and the out zones return with the tap.
  EXPECT_EQ(BallPos(), Vec2(2.94f, -1));
  EXPECT_EQ(Line().entry, "_rightCross");
  EXPECT_TRUE(ball().goal->ActiveSelf());
  EXPECT_TRUE(ball().nett->ActiveSelf());
  EXPECT_FALSE(ball().goalArea->ActiveSelf());
  EXPECT_FALSE(ball().outColl->ActiveSelf());
  h.RunFrames(1);
  EXPECT_EQ(h.Find("Mate(Clone)"), nullptr) << "the mate leaves with the cross";
  // Tap is written out here so that the state between press and release can be checked: the zones
  // must already be back on the press, before the ball starts to run.
  h.PressWorld({0, 0});
  h.RunFrames(1);
  EXPECT_TRUE(ball().goalArea->ActiveSelf());
  EXPECT_TRUE(ball().outColl->ActiveSelf());
  h.ReleaseWorld({0, 0});
  h.RunFrames(1);
  EXPECT_NEAR(Velocity().x, -4, 0.2f);
  ASSERT_TRUE(h.RunUntil([&] { return BallPos().x < 0.3f; }, 120));
  Kick(Aim(kGoalCentre, 2.5f), BallPos());
  ASSERT_TRUE(h.RunUntil([&] { return ball().score == 5; }, 240));
  h.RunFrames(1);
  EXPECT_EQ(h.Get<TextLabel>("Performance").text, "5/5");
  e().random.Script(With(OpponentsAside(), {0.f}));
  // The result card holds the match for two seconds at most.
  ASSERT_TRUE(h.RunUntil([&] { return e().CurrentScene().Name() != "MatchScene"; }, 70 + 125));

  EXPECT_EQ(e().CurrentScene().Name(), "Hub");
  // Reads the record back from disk, which shows that the match saved its result and did not just
  // change the player in memory.
  auto saved = LoadRecordFromFile(h.DataDir());
  ASSERT_TRUE(saved.record);
  EXPECT_EQ(saved.record->pSoloScore, 5);
}

TEST_F(MatchTest, TheTutorialMatchOpensInWhiteShowsTheHintOnceAndEndsInTheTransferScene) {
  Enter({.tutorial = 0});
  EXPECT_EQ(Line().entry, "_tutorialMat");
  EXPECT_EQ(LineColor(), colors::kWhite);
  h.RunFrames(1);
  EXPECT_TRUE(ball().FTutorial->ActiveSelf());
  ball().AdvancePhase();
  h.RunFrames(1);
  EXPECT_FALSE(ball().FTutorial->ActiveSelf()) << "the hint belongs to the first shot only";
  // Phases count from 0 to 4, so a count of 5 means the match is over. Setting it by hand skips
  // the remaining phases, and the next frame ends the match and writes the save.
  ball().score = 3;
  ball().shtLimit = 5;
  // One frame is enough for the save, well before the result card goes; the file is therefore
  // checked while the match scene may still be showing.
  h.RunFrames(1);
  auto saved = LoadRecordFromFile(h.DataDir());
  ASSERT_TRUE(saved.record);
  EXPECT_EQ(saved.record->m2, 3) << "the tutorial match's stars go to m2, saved before leaving";
  // The result card, then the first transfer offers.
  ASSERT_TRUE(h.RunUntil([&] { return e().CurrentScene().Name() != "MatchScene"; }, 125));
  EXPECT_EQ(e().CurrentScene().Name(), "TransferScene");
}

// The last wait sets up the end after the frame step; the next frame ends the match. A
// press in that frame kicks nothing and must not stop time, or the hub (after the result
// card) would start frozen.
TEST_F(MatchTest, APressInTheFrameThatEndsTheMatchLeavesTimeRunningInTheHub) {
  // The aiming aid must be on here: with it a press normally sets the time scale to 0, which is
  // the effect that must not happen in the ending frame.
  Enter({.ind = 1});
  h.RunFrames(1);
  e().random.Script({3});                 // the out comment
  ball().rb->SetPosition({-2.5f, 5.8f});  // into the out zone beside the goal
  // Placing the body does not itself fire the trigger; the frames that follow detect the entry and
  // start the wait.
  h.RunFrames(2);
  ASSERT_EQ(Line().entry, "_outCom3");
  ball().shtLimit = 4;  // as if this were the cross from the right
  e().random.Script(With(OpponentsAside(), {0.f}));
  // Stops in the very frame in which the count reaches 5. The scene is still the match, so the
  // press below falls into the next frame, the one that ends it.
  ASSERT_TRUE(h.RunUntil([&] { return ball().shtLimit == 5; }, 70));
  ASSERT_EQ(e().CurrentScene().Name(), "MatchScene");
  h.PressWorld({0, 0});
  h.RunFrames(1);
  EXPECT_EQ(e().clock.timeScale, 1);
  ASSERT_TRUE(h.RunUntil([&] { return e().CurrentScene().Name() == "Hub"; }, 125));
  EXPECT_EQ(e().clock.timeScale, 1);
}

// Every commentary line sits in the strip, and on the full-time card that repeats it, in
// both languages, as the renderer lays it out on the default window and on a phone-sized
// screen. The lines come from the real commentary element, which fills in the name from
// the save file: with a short name each of its own lines stays whole (no word left alone
// on a line of its own), and even the longest name that the new-game screen takes
// (20 characters) fits the height.
TEST(MatchCommentary, EveryLineFitsTheStripAndTheCardInBothLanguages) {
  std::vector<std::string> entries{"_welcome", "_tutorialMat", "_boring", "_leftCross",
                                   "_rightCross", "_waitingPass", "_nicePass", "_crossRunning",
                                   "_blocked", "_blockedLast", "_goAgain"};
  // Expands each numbered family from 1 up to its count, such as _golCom1 to _golCom11. With the
  // eleven single entries above this makes 40 lines. A new numbered comment needs its count raised
  // here, or it goes unchecked.
  for (auto [prefix, count] : {std::pair{"_golCom", 11}, {"_tutGoal", 5}, {"_outCom", 8},
                               {"_tutOut", 5}})
    for (int n = 1; n <= count; ++n) entries.push_back(prefix + std::to_string(n));
  for (const char* language : {"en", "de"})
    for (const char* name : {"", "Wolfgang Mwangi-Owen"}) {
      SCOPED_TRACE(std::string(language) + ", name \"" + name + "\"");
      testing::HarnessOptions options;
      options.language = language;
      testing::GameHarness h(options);
      h.Load("MainMenu");
      h.Get<Player>("Player").playerName = MakeText(name);
      // The name has to be in the save file before the match loads, because the commentary element
      // takes it from there and not from the player object.
      h.Get<SLManager>("SaveLoadManager").SavePlayer();
      h.engine().settings.Set("Tutorial", 1);
      h.engine().random.Script(With(OpponentsAside(), {0.f}));
      h.Load("MatchScene");
      h.RunFrames(1);
      auto& line = h.Get<LocalizedText>("Commentary");
      const TextLabel& label = h.Get<TextLabel>("Commentary");
      const GameObject* card = nullptr;  // hidden until full time
      for (const auto& o : h.engine().Objects())
        if (o->Name() == "CardMoment") card = o.get();
      ASSERT_NE(card, nullptr);
      // Without a name the lines speak of the shirt number, in the language shown.
      const std::string shownName = *name ? name : h.engine().strings.Get("Spiker", "_noName");
      int named = 0;
      for (const std::string& entry : entries) {
        ASSERT_TRUE(h.engine().strings.Has("Spiker", entry)) << entry;
        line.SetEntry(entry);
        // The label shows the new entry's text after the next frame; measuring without it would
        // test the line before.
        h.RunFrames(1);
        // A brace left in the text means that a placeholder was not filled in, so the measured
        // width would not be that of the line a player sees.
        ASSERT_EQ(label.text.find('{'), std::string::npos) << entry << ": " << label.text;
        for (float scale : testing::kCheckedScales) {
          EXPECT_EQ(testing::TextOverflow(label.Object(), label.text, scale), "") << entry;
          EXPECT_EQ(testing::TextOverflow(*card, label.text, scale), "") << entry;
        }
        if (!*name) {
          const float k = h.engine().screen.Scale();
          const auto lines =
              WrappedLines(label.text, label.fontSize, label.bold, label.Object().transform.size.x, k);
          // A line may break where its text has a newline and nowhere else. With one newline the
          // expected count is 2; a third line would mean that the width forced a wrap.
          EXPECT_EQ(lines.size(), 1 + std::count(label.text.begin(), label.text.end(), '\n'))
              << entry << ": " << label.text;
        }
        // Counts the lines that contain the name. Without this the fitting checks would still pass
        // if the name were never put in.
        named += label.text.find(shownName) != std::string::npos;
      }
      EXPECT_GT(named, 0) << "some lines name the player";
    }
}

TEST_F(MatchTest, ABallThatStopsAfterItsLastTouchIsBoringAndScoresNothing) {
  Enter({.diff = 1});
  // On this difficulty two touches are all there are, so the two weak kicks below use them up.
  ASSERT_EQ(ball().touchLimit, 2);
  Kick({0, 0.4f});
  Kick({0, 0.4f});
  // Queued for the second shot's set-up, which draws a ball x as well as the opponents. It starts
  // once the ball has come to rest and the wait has passed, hence the generous 400 frames below.
  e().random.Script(With(OpponentsAside(), {0.f}));
  ASSERT_TRUE(h.RunUntil([&] { return ball().shtLimit == 1; }, 400));
  // The second shot writes no line of its own, so the comment from the phase before is still there
  // after the change.
  EXPECT_EQ(Line().entry, "_boring");
  EXPECT_EQ(LineColor(), colors::kWhite);
  EXPECT_EQ(ball().score, 0);
}

TEST_F(MatchTest, ABallThatStopsWithTouchesLeftWaitsForTheNextKick) {
  Enter();
  Kick({0, 0.4f});
  // Six seconds, 360 frames, are long enough for the weak kick to die out. With three of four
  // touches left the phase must not change, and the opening line stays.
  RunSeconds(6);
  EXPECT_LT(Velocity().Length(), 0.01f);
  EXPECT_EQ(ball().shtLimit, 0);
  EXPECT_EQ(ball().touchCount, 1);
  EXPECT_EQ(Line().entry, "_welcome");
}

TEST_F(MatchTest, GoalAreaThenNetGivesOnePointAndOneAdvance) {
  Enter();
  // Taken before the kick as a baseline, since other sequences may already be pending. The goal
  // may add exactly one.
  size_t before = e().PendingSequences();
  Kick({0, 2.8f});
  auto& net = *ball().nett->Get<AnimationController>();
  ASSERT_TRUE(h.RunUntil([&] { return net.GetBool("onGoal"); }, 240)) << "the ball reaches the net";
  EXPECT_EQ(ball().score, 1);
  EXPECT_EQ(e().PendingSequences(), before + 1);
  e().random.Script(With(OpponentsAside(), {0.f}));
  // 90 frames, comfortably longer than the wait of about a second. A second advance started by the
  // net would have shown itself by then as a count of 2.
  RunSeconds(1.5);
  EXPECT_EQ(ball().shtLimit, 1);
  EXPECT_EQ(ball().score, 1);
}

TEST_F(MatchTest, TwoTriggerEntriesWithinASecondAdvanceTwoPhases) {
  Enter();
  Kick({0, 2.5f});
  ASSERT_TRUE(h.RunUntil([&] { return ball().score == 1; }, 240));
  // A short gap, so that the wait started by the goal is still running when the ball enters the
  // out zone.
  h.RunFrames(5);
  e().random.Script({4});                      // the out comment
  ball().rb->SetPosition({-2.5f, 5.8f});       // into the out zone beside the goal
  h.RunFrames(2);
  EXPECT_EQ(Line().entry, "_outCom4");
  EXPECT_EQ(LineColor(), colors::kRed);
  // Two set-ups follow, so two sets of draws are queued: the second shot takes the opponents and a
  // ball x, the cross from the left takes just the opponents.
  e().random.Script(With(With(OpponentsAside(), {0.f}), OpponentsAside()));
  RunSeconds(1.2);
  EXPECT_EQ(ball().shtLimit, 2) << "each entry advanced a phase";
  EXPECT_EQ(ball().score, 1) << "the out zone counts nothing";
  EXPECT_EQ(Line().entry, "_leftCross");
}

TEST_F(MatchTest, APressDuringTheWaitKicksNothingAndStopsNoTime) {
  Enter({.ind = 1});
  Kick({0, 2.5f});
  ASSERT_TRUE(h.RunUntil([&] { return ball().score == 1; }, 240));
  // The sound and touch counts are noted before the press; a kick would raise both.
  int plays = ball().audioSource->plays;
  int touches = ball().touchCount;
  h.PressWorld({0, 0});
  h.RunFrames(1);
  EXPECT_EQ(e().clock.timeScale, 1);
  Vec2 v = Velocity();
  // Released well away from the press, a drag of (-1, 2) that would be a clear kick at any other
  // time.
  h.ReleaseWorld({1, -2});
  h.RunFrames(1);
  EXPECT_EQ(ball().audioSource->plays, plays);
  EXPECT_EQ(ball().touchCount, touches);
  // The ball may still be slowing down, so the check is that its speed did not grow, not that it
  // stayed equal.
  EXPECT_LE(Velocity().Length(), v.Length());
}

TEST_F(MatchTest, WithTheAimingAidAPressStopsBallAndTimeAndTheDotsFollowTheDrag) {
  Enter({.ind = 1});
  auto& path = h.Get<TrajectoryPath>("TrajectoryParent");
  ASSERT_EQ(int(path.dotsList.size()), path.dotsNumber);
  EXPECT_FALSE(path.dotsParent->ActiveSelf());
  // Sets the ball rolling first, so that the press below has a real speed to stop.
  Kick({0.5f, 1.2f});
  h.RunFrames(10);
  ASSERT_GT(Velocity().Length(), 1);
  const Vec2 press{0.3f, 1.0f}, hold{-0.2f, -0.4f};
  h.PressWorld(press);
  h.RunFrames(1);
  EXPECT_EQ(e().clock.timeScale, 0);
  EXPECT_EQ(Velocity(), Vec2(0, 0));
  EXPECT_TRUE(path.dotsParent->ActiveSelf());
  h.MoveWorld(hold);
  h.RunFrames(3);
  Vec2 at = BallPos();
  // The drag from press to hold is (0.5, 1.4), and the kick's power of 5 makes it (2.5, 7). The
  // dots are laid along this vector, and the release must give the ball the same velocity.
  Vec2 force = (press - hold) * 5;
  for (int i = 0; i < path.dotsNumber; ++i) {
    Vec2 dot = path.dotsList[size_t(i)]->WorldPosition().xy();
    // The first dot lies one spacing away from the ball, not on it, hence the i + 1.
    Vec2 expected = at + force * (path.dotSpacing * float(i + 1));
    EXPECT_NEAR(dot.x, expected.x, 1e-3f) << i;
    EXPECT_NEAR(dot.y, expected.y, 1e-3f) << i;
  }
  EXPECT_EQ(BallPos(), at) << "nothing moves while time stands still";
  h.ReleaseWorld(hold);
  h.RunFrames(1);
  EXPECT_EQ(e().clock.timeScale, 1);
  EXPECT_FALSE(path.dotsParent->ActiveSelf());
  EXPECT_NEAR(Velocity().x, (press - hold).x * 5, 1e-3f);
  EXPECT_NEAR(Velocity().y, (press - hold).y * 5, 1e-3f);
}

TEST_F(MatchTest, TheDotsShrinkFromTheFirstAndNoneAreMadeForZero) {
  Enter({.ind = 1});
  auto& path = h.Get<TrajectoryPath>("TrajectoryParent");
  // The expected sizes are rebuilt here: the first dot has the full scale and each next one is
  // smaller by the maximum divided by the number of dots. A maximum of 1 over 20 dots would give
  // steps of 0.05.
  float step = path.dotMaxScale / float(path.dotsNumber), s = path.dotMaxScale;
  for (auto& dot : path.dotsList) {
    EXPECT_FLOAT_EQ(dot->transform.scale.x, s);
    // The comparison comes before the subtraction, so the last size may fall below the minimum,
    // but by less than one step. The check after the loop allows for just that.
    if (s > path.dotMinScale) s -= step;
  }
  EXPECT_GT(path.dotsList.back()->transform.scale.x, path.dotMinScale - step);
  path.dotsNumber = 0;
  path.PrepareDots();
  EXPECT_TRUE(path.dotsList.empty());
  // With no dots there is nothing to move; the call must simply return without touching the empty
  // list.
  path.UpdateDots({0, 0, 0}, {1, 1});
}

TEST(MatchScene, AnAimLineOfMoreDotsThanItHoldsFailsToLoadNamingTheField) {
  testing::GameHarness h;
  auto text = ReadWholeFile(h.engine().gameDataDir / "scenes" / "MatchScene.json");
  ASSERT_TRUE(text);
  // The exact text in the scene file, spacing included. If the shipped number changes, this string
  // must follow, or the search fails before a case is tried.
  const std::string shipped = "\"dotsNumber\": 20";
  const auto at = text->find(shipped);
  ASSERT_NE(at, std::string::npos);
  const struct {
    int dots;
    bool loads;
  } cases[] = {{0, true}, {TrajectoryPath::kMostDots, true}, {TrajectoryPath::kMostDots + 1, false},
               {-1, false}, {2000000000, false}};
  for (const auto& c : cases) {
    // Each case starts from an untouched copy, so the offset found above stays valid although the
    // replacements differ in length.
    std::string scene = *text;
    scene.replace(at, shipped.size(), "\"dotsNumber\": " + std::to_string(c.dots));
    EXPECT_EQ(h.engine().LoadSceneFromText("MatchScene", scene), c.loads) << c.dots;
    if (!c.loads)
      EXPECT_NE(h.engine().FatalError().find("TrajectoryPath.dotsNumber"), std::string::npos)
          << h.engine().FatalError();
    else
      EXPECT_EQ(int(h.Get<TrajectoryPath>("TrajectoryParent").dotsList.size()), c.dots);
  }
}

TEST(MatchKick, EachAxisOfTheDragIsCutToItsOwnBounds) {
  // The cases are placed around the bounds the scene sets: inside them, and beyond each.
  enum Where { Within, XAbove, BothBelow, YAbove };
  for (Where where : {Within, XAbove, BothBelow, YAbove}) {
    SCOPED_TRACE(int(where));
    testing::GameHarness h;
    h.Load("MainMenu");
    h.engine().settings.Set("Tutorial", 1);
    h.engine().settings.Set("Ind", 1);
    h.engine().random.Script(With(OpponentsAside(), {0.f}));
    h.Load("MatchScene");
    testing::LetThePitchSettle(h);
    auto& ball = h.Get<Ball>("Ball(Clone)");
    const Vec2 lo = ball.minPower, hi = ball.maxPower;
    ASSERT_LT(lo.x, hi.x);
    ASSERT_LT(lo.y, hi.y);
    // Seven tenths of the way from the lower to the upper bound. For bounds of -3 and 3 this is
    // 1.2, whereas the midpoint would be a zero drag that shows nothing.
    const Vec2 inside = lo + (hi - lo) * 0.7f;
    Vec2 drag, expected;
    switch (where) {
      case Within: drag = expected = inside; break;
      // Just x exceeds its bound while y stays as it was. Shrinking the whole vector to fit would
      // change y too and fail here.
      case XAbove: drag = {hi.x + 2, inside.y}, expected = {hi.x, inside.y}; break;
      case BothBelow: drag = lo - Vec2{2, 2}, expected = lo; break;
      case YAbove: drag = {inside.x, hi.y + 3}, expected = {inside.x, hi.y}; break;
    }
    h.PressWorld({0, 1});
    h.RunFrames(1);
    h.ReleaseWorld(Vec2{0, 1} - drag);
    h.RunFrames(1);
    EXPECT_NEAR(ball.force.x, expected.x, 1e-4f);
    EXPECT_NEAR(ball.force.y, expected.y, 1e-4f);
    // The kick is an impulse of force times power, so the speed it gives is that product divided
    // by the mass.
    float perMass = ball.power / ball.rb->mass;
    EXPECT_NEAR(ball.rb->Velocity().x, expected.x * perMass, 1e-3f);
    EXPECT_NEAR(ball.rb->Velocity().y, expected.y * perMass, 1e-3f);
  }
}

TEST(MatchKick, APlayerOlderThan32KicksWithTwoFifthsOfTheImpulse) {
  const struct {
    int age;
    // 2 is two fifths of 5. The two ages sit on either side of the limit: 32 still kicks with full
    // power.
    float power;
  } cases[] = {{32, 5}, {33, 2}};
  for (const auto& c : cases) {
    testing::GameHarness h;
    h.Load("MainMenu");
    h.engine().settings.Set("Tutorial", 1);
    h.engine().settings.Set("Ind", 0);
    h.Get<Player>("Player").playerAge = c.age;
    h.engine().random.Script(With(OpponentsAside(), {0.f}));
    h.Load("MatchScene");
    testing::LetThePitchSettle(h);
    auto& ball = h.Get<Ball>("Ball(Clone)");
    EXPECT_EQ(ball.power, c.power) << c.age;
    h.PressWorld({0, 1});
    h.RunFrames(1);
    h.ReleaseWorld({0, -1});
    h.RunFrames(1);
    // The drag is (0, 2), so the speeds are 10 at 32 and 4 at 33.
    EXPECT_NEAR(ball.rb->Velocity().y, 2 * c.power, 1e-3f) << c.age;
  }
}

TEST(MatchKick, HardLeavesOneKickAfterTheCrossTapNormalThree) {
  for (int diff : {0, 1}) {
    testing::GameHarness h;
    h.Load("MainMenu");
    h.engine().settings.Set("Tutorial", 1);
    h.engine().settings.Set("Ind", 0);  // the running ball keeps running
    h.engine().settings.Set("Diff", diff);
    h.engine().random.Script(With(OpponentsAside(), {0.f}));
    h.Load("MatchScene");
    testing::LetThePitchSettle(h);
    auto& ball = h.Get<Ball>("Ball(Clone)");
    ball.AdvancePhase();  // second shot
    ball.AdvancePhase();  // cross from the left
    ASSERT_EQ(ball.shtLimit, 2);
    // The running ball's speed is already set by the set-up, before the tap releases it.
    EXPECT_EQ(ball.cSpeed, diff ? 7 : 4);
    h.RunFrames(1);
    h.PressWorld({0, 0});
    h.RunFrames(1);
    h.ReleaseWorld({0, 0});
    h.RunFrames(1);
    EXPECT_NEAR(ball.rb->Velocity().x, ball.cSpeed, 0.3f);
    int kicks = 0;
    // Five tries are more than either limit allows, so the refused ones show up as no change in
    // the touch count.
    for (int i = 0; i < 5; ++i) {  // tiny kicks: the ball stays on the pitch
      int before = ball.touchCount;
      h.PressWorld({0, 0});
      h.RunFrames(1);
      h.ReleaseWorld({0, -0.01f});
      h.RunFrames(1);
      kicks += ball.touchCount - before;
    }
    // The tap that started the cross has used one touch already: 2 - 1 leaves one kick on hard, 4
    // - 1 leaves three on normal.
    EXPECT_EQ(kicks, diff ? 1 : 3) << "diff " << diff;
  }
}

TEST_F(MatchTest, GoalAndOutCommentsDependOnTheTutorialAndIgnoreOtherObjects) {
  const struct {
    int tutorial;
    Vec2 where;
    // The number the comment will draw. Most cases take the highest of their range, which shows
    // that the last comment can be reached.
    int drawn;
    const char* entry;
    Color color;
    bool goalSound;
  } cases[] = {
      {1, {0, 5.2f}, 11, "_golCom11", colors::kGreen, true},
      {0, {0, 5.2f}, 5, "_tutGoal5", colors::kGreen, true},
      {1, {2.5f, 5.8f}, 8, "_outCom8", colors::kRed, false},
      {0, {-2.8f, 2.f}, 1, "_tutOut1", colors::kRed, false},
  };
  for (const auto& c : cases) {
    testing::GameHarness fresh;
    auto& hh = fresh;
    hh.Load("MainMenu");
    hh.engine().settings.Set("Tutorial", c.tutorial);
    hh.engine().random.Script(With(OpponentsAside(), {0.f}));
    hh.Load("MatchScene");
    hh.RunFrames(1);
    auto& goalSound = hh.Get<AudioSource>("GoalArea");
    auto& line = hh.Get<LocalizedText>("Commentary");
    // A stray body (not the ball) passing through changes nothing.
    GameObject* stray = hh.engine().CreateObject("Stray");
    stray->transform.position = {c.where.x, c.where.y, 0};
    auto body = hh.engine().registry.Find("RigidBody")->create();
    auto collider = hh.engine().registry.Find("Collider")->create();
    static_cast<Collider&>(*collider).shape = Collider::Shape::Circle;
    static_cast<Collider&>(*collider).radius = 0.1f;
    // Static, so the addresses handed to AddComponent stay valid for as long as the objects may
    // live.
    static const std::string kBody = "RigidBody", kCollider = "Collider";
    stray->AddComponent(std::move(body), &kBody);
    stray->AddComponent(std::move(collider), &kCollider);
    hh.RunFrames(2);
    EXPECT_EQ(line.entry, c.tutorial ? "_welcome" : "_tutorialMat");
    EXPECT_EQ(goalSound.plays, 0);
    // Removed before the ball is placed on the same spot, where the two bodies would otherwise
    // collide.
    hh.engine().Destroy(stray);
    hh.RunFrames(1);

    hh.engine().random.Script({c.drawn});
    hh.Get<Ball>("Ball(Clone)").rb->SetPosition(c.where);
    hh.RunFrames(2);
    EXPECT_EQ(line.entry, c.entry);
    EXPECT_EQ(hh.Get<TextLabel>("Commentary").color, c.color);
    EXPECT_EQ(goalSound.plays, c.goalSound ? 1 : 0) << c.entry;
  }
}

TEST_F(MatchTest, AnyObjectLeavingTheNetStopsTheRipple) {
  Enter();
  h.RunFrames(1);
  auto& net = *ball().nett->Get<AnimationController>();
  ball().rb->SetPosition({0, 5.75f});
  h.RunFrames(2);
  ASSERT_TRUE(net.GetBool("onGoal"));
  // Halts the ball inside the net, so that the exit seen later can come from the stray alone.
  ball().rb->SetVelocity({});
  GameObject* stray = e().CreateObject("Stray");
  stray->transform.position = {0.5f, 5.75f, 0};
  static const std::string kBody = "RigidBody", kCollider = "Collider";
  auto collider = e().registry.Find("Collider")->create();
  static_cast<Collider&>(*collider).shape = Collider::Shape::Circle;
  static_cast<Collider&>(*collider).radius = 0.05f;
  stray->AddComponent(e().registry.Find("RigidBody")->create(), &kBody);
  stray->AddComponent(std::move(collider), &kCollider);
  h.RunFrames(2);
  // Moves the stray out of the net. The ripple stops on this exit even though the ball has not
  // left.
  stray->Get<RigidBody>()->SetPosition({0.5f, 3});
  h.RunFrames(2);
  EXPECT_FALSE(net.GetBool("onGoal")) << "the ball is still inside";
}

TEST_F(MatchTest, OpponentsStandOnTheirLinesAndGoOnlyAtTheNextSetUp) {
  Enter();
  auto& spawner = h.Get<SpawnOpp>("GameManager");
  EXPECT_EQ(Opponents(), 4);
  EXPECT_EQ(spawner.TheBall.Get(), &ball().Object());
  // The spawner draws x first and then the line, a whole number that becomes y.
  e().random.Script({0.25f, 2});
  spawner.Spawner();
  EXPECT_EQ(Opponents(), 5);
  GameObject* last = e().FindAllByTag("Opposition").back();
  EXPECT_EQ(last->WorldPosition(), Vec3(0.25f, 2, h.Find("GameManager")->WorldPosition().z));
  EXPECT_FLOAT_EQ(last->WorldRotation(), -90);
  spawner.Destroyer();
  EXPECT_EQ(Opponents(), 0);
  // The objects are gone at once, but the list keeps its five entries for now. The next Destroyer
  // call clears them, so the size of Opps is no measure of the opponents on the pitch.
  EXPECT_EQ(spawner.Opps.size(), 5u);
  spawner.Destroyer();
  EXPECT_TRUE(spawner.Opps.empty());
  for (int i = 0; i < 4; ++i) spawner.Spawner();
  EXPECT_EQ(Opponents(), 4);
  for (GameObject* o : e().FindAllByTag("Opposition")) {
    Vec3 p = o->WorldPosition();
    EXPECT_GE(p.x, -1.5f);
    EXPECT_LE(p.x, 1.6f);
    EXPECT_TRUE(p.y == 0 || p.y == 1 || p.y == 2) << p.y;
  }
}

// The borders return while the crossing ball passes them: they must not appear on top of
// it, or every cross would knock against a board it never hit.
TEST(MatchCross, TheBordersCloseBehindTheBallWithoutAKnock) {
  // Both speeds are tried because the faster ball covers more ground per frame: 7/60, about 0.12
  // units, against 4/60, about 0.07.
  for (int diff : {0, 1})
    for (int from : {1, 3}) {  // the phase before the cross: left after 1, right after 3
      testing::GameHarness h;
      h.Load("MainMenu");
      h.engine().settings.Set("Tutorial", 1);
      h.engine().settings.Set("Ind", 0);
      h.engine().settings.Set("Diff", diff);
      h.engine().random.Script(With(OpponentsAside(), {0.f}));
      h.Load("MatchScene");
      testing::LetThePitchSettle(h);
      auto& ball = h.Get<Ball>("Ball(Clone)");
      auto& left = h.Get<AudioSource>("BorderLeft");
      auto& right = h.Get<AudioSource>("BorderRight");
      // Placed one phase before the wanted cross, so that AdvancePhase runs the real set-up: 1
      // leads to the cross from the left, 3 to the one from the right.
      ball.shtLimit = from;
      h.engine().random.Script(OpponentsAside());
      ball.AdvancePhase();
      h.RunFrames(2);
      h.PressWorld({0, 0});
      h.RunFrames(1);
      h.ReleaseWorld({0, 0});
      h.RunFrames(1);
      ASSERT_TRUE(h.RunUntil([&] { return ball.fBorders->ActiveSelf(); }, 60));
      // Watches the ball a little longer, about 1.3 units of travel at speed 4 and 2.3 at speed 7,
      // so that a late touch with a border is heard as well.
      h.RunFrames(20);
      EXPECT_EQ(left.plays + right.plays, 0) << "diff " << diff << ", cross after " << from;
      // A cross runs level, so a vertical speed would betray a knock even if no sound had played.
      EXPECT_NEAR(ball.rb->Velocity().y, 0, 1e-4f) << "diff " << diff << ", cross after " << from;
    }
}

TEST_F(MatchTest, OpponentsAreSolidAndKnockTheBallAside) {
  Enter();
  ball().rb->SetPosition({-1.5f, -1});  // below the opponent at (-1.5, 0)
  // The first opponent in the list is the one standing above the ball; its sound counter shows
  // that it was hit.
  auto& knock = *e().FindAllByTag("Opposition").front()->Get<AudioSource>();
  Kick({0, 1.5f});
  // At a speed of about 7.5 the gap of one unit takes less than ten frames, so 60 is ample.
  ASSERT_TRUE(h.RunUntil([&] { return knock.plays > 0; }, 60));
  h.RunFrames(2);
  EXPECT_LT(Velocity().y, 0) << "the ball bounced back";
}

}  // namespace
}  // namespace tl
