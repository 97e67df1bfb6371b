// The result card that closes a match: through the real match scene, played with the
// scripted pointer and scripted draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/testing/game_harness.h"
#include "career/save_file.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/styles.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "match/ball.h"
#include "match/result_card.h"
#include "match/testing/match_bot.h"
#include "match/testing/scripted_draws.h"

namespace tl {
namespace {

using testing::Draws;
using testing::OpponentsAside;
using testing::With;

constexpr Vec2 kInGoal{0, 5.2f};
constexpr Vec2 kOut{-2.5f, 5.8f};  // the out zone beside the goal

// A match scene under test, with the moves the card's tests make.
class Match {
 public:
  testing::GameHarness h;
  Engine& e() { return h.engine(); }
  bool InMatch() { return e().CurrentScene().Name() == "MatchScene"; }
  bool CardShown() {
    GameObject* panel = h.Find("ResultPanel");
    return panel && panel->ActiveInHierarchy();
  }
  std::string CardText(const char* name) { return h.Get<TextLabel>(name).text; }

  Ball& ball() { return h.Get<Ball>("Ball(Clone)"); }
  void Enter(int tutorial = 1, int ind = 0) {
    h.Load("MainMenu");
    e().settings.Set("Tutorial", tutorial);
    e().settings.Set("Ind", ind);
    e().random.Script(With(OpponentsAside(), {0.f}));
    h.Load("MatchScene");
    testing::LetThePitchSettle(h);
  }
  /// The ball is put where a sensor is; `draws`: the commentator's draw, if it draws.
  void Into(Vec2 where, const Draws& draws) {
    e().random.Script(draws);
    ball().rb->SetPosition(where);
    h.RunFrames(2);
  }
  /// Waits out the second after a sensor; `draws` set up the next phase.
  void NextPhase(const Draws& draws) {
    int phase = ball().shtLimit;
    e().random.Script(draws);
    ASSERT_TRUE(h.RunUntil([&] { return ball().shtLimit == phase + 1; }, 70));
    h.RunFrames(1);
  }
  /// From the cross from the right, an out ends the match: the card opens.
  void EndWithAnOut() {
    ball().shtLimit = 4;
    h.RunFrames(1);
    Into(kOut, {3});
    NextPhase(With(OpponentsAside(), {0.f}));
    ASSERT_TRUE(CardShown());
  }
  void Tap() {
    h.PressWorld({0, 0});
    h.RunFrames(1);
    h.ReleaseWorld({0, 0});
    h.RunFrames(1);
  }
};

// A whole match: a shot scored, a shot out, a cross scored, the pass, an out from the right.
// The card shows three stars and the line of the cross's goal, the hardest point; the
// career is saved before it shows, and a tap leaves the match.
TEST(ResultCard, ShowsTheStarsAndTheBestMomentAfterTheSaveThenATapLeaves) {
  Match m;
  auto& h = m.h;
  auto ball = [&]() -> Ball& { return m.ball(); };
  m.Enter();
  EXPECT_FALSE(m.CardShown());
  m.Into(kInGoal, {3});
  const std::string shotGoal = h.Get<TextLabel>("Commentary").text;
  m.NextPhase(With(OpponentsAside(), {0.f}));
  m.Into(kOut, {5});
  m.NextPhase(OpponentsAside());
  ASSERT_EQ(ball().shtLimit, 2);
  m.Tap();  // the cross from the left
  m.Into(kInGoal, {7});
  const std::string crossGoal = h.Get<TextLabel>("Commentary").text;
  ASSERT_NE(crossGoal, shotGoal);
  m.NextPhase(With({0.3f, 3.6f}, With(OpponentsAside(), {0.f})));
  m.Into(h.Find("Mate(Clone)")->WorldPosition().xy(), {});
  ASSERT_EQ(ball().score, 3);
  m.NextPhase(OpponentsAside());
  ASSERT_EQ(ball().shtLimit, 4);
  m.Tap();  // the cross from the right
  m.Into(kOut, {2});
  EXPECT_FALSE(m.CardShown());
  m.NextPhase(With(OpponentsAside(), {0.f}));

  ASSERT_TRUE(m.CardShown());
  EXPECT_EQ(m.CardText("CardScore"), "3/5");
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(h.Get<Image>("CardStar" + std::to_string(i)).color,
              i <= 3 ? look::kAccent : look::kPanelLine)
        << i;
  EXPECT_EQ(m.CardText("CardCaption"), "BEST MOMENT");
  EXPECT_EQ(m.CardText("CardMoment"), crossGoal);
  auto saved = LoadRecordFromFile(h.DataDir());
  ASSERT_TRUE(saved.record);
  EXPECT_EQ(saved.record->pSoloScore, 3) << "saved when the match was over";

  h.RunFrames(40);
  EXPECT_TRUE(m.InMatch()) << "the card holds the match";
  m.Tap();
  EXPECT_EQ(h.engine().CurrentScene().Name(), "Hub");
}

TEST(ResultCard, WithoutAPointItShowsTheLastLine) {
  Match m;
  m.Enter();
  m.EndWithAnOut();
  EXPECT_EQ(m.CardText("CardScore"), "0/5");
  EXPECT_EQ(m.CardText("CardCaption"), "LAST WORD");
  EXPECT_EQ(m.CardText("CardMoment"), m.h.Get<TextLabel>("Commentary").text);
  EXPECT_FALSE(m.CardText("CardMoment").empty());
}

// However the player presses, or does not, the card lets the match go within its time
// and never lets a press kick, stop time or linger into the next scene.
TEST(ResultCard, NeverTrapsThePlayer) {
  const int settle = int(std::ceil(0.3 * 60)), hold = 2 * 60;
  struct Case {
    const char* what;
    int tutorial, ind;
    int pressAt, releaseAt;  // frames after the card opened (a press before: < 0); no press: 0, 0
    bool clockStopped;       // the game clock stands still (time scale 0)
    int leavesAt;            // frames after the card opened
  };
  const Case cases[] = {
      {"no tap at all", 1, 0, 0, 0, false, hold},
      {"a tap once it has settled", 1, 1, settle + 2, settle + 3, false, settle + 3},
      {"a tap too soon to count", 1, 0, 2, 4, false, hold},
      {"a press held from before the card", 1, 1, -30, 30, false, hold},
      {"a press held for ever", 1, 0, settle + 2, 100000, false, hold},
      {"a stopped game clock", 1, 0, 0, 0, true, hold},
      {"the tutorial match", 0, 1, settle + 2, settle + 3, false, settle + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Match m;
    auto& h = m.h;
    m.Enter(c.tutorial, c.ind);
    m.ball().shtLimit = 4;
    h.RunFrames(1);
    m.Into(kOut, {3});
    h.engine().random.Script(With(OpponentsAside(), {0.f}));
    // The frames of the wait, with the press that began before the card (if any).
    int frame = 0;  // counted from the card's opening
    ASSERT_TRUE(h.RunUntil([&] { return m.ball().shtLimit == 5; }, 70));
    if (c.pressAt < 0) h.PressWorld({0, 0});
    h.RunFrames(1);
    ASSERT_TRUE(m.CardShown());
    if (c.clockStopped) h.engine().clock.timeScale = 0;
    const char* next = c.tutorial ? "Hub" : "TransferScene";
    for (frame = 1; frame <= hold + 2 && m.InMatch(); ++frame) {
      if (frame == c.pressAt) h.PressWorld({0, 0});
      if (frame == c.releaseAt) h.ReleaseWorld({0, -1});
      h.RunFrames(1);
      if (m.InMatch()) {
        ASSERT_EQ(m.ball().touchCount, 0) << "no kick on the card";
      }
    }
    EXPECT_EQ(h.engine().CurrentScene().Name(), next);
    EXPECT_LE(frame - 1, c.leavesAt + 1);
    EXPECT_GE(frame - 1, c.leavesAt - 1);
    if (!c.clockStopped) {
      EXPECT_EQ(h.engine().clock.timeScale, 1);
    }
  }
}

}  // namespace
}  // namespace tl
