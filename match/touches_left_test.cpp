// The touches left of the set piece, beside the "n/5" badge: through the real match
// scene, read from its icons and from the drawn screen.
#include <gtest/gtest.h>

#include <string>

#include "app/testing/game_harness.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/software_canvas.h"
#include "engine/testing/pixels.h"
#include "engine/ui/image.h"
#include "match/ball.h"
#include "match/testing/match_bot.h"
#include "match/touches_left.h"
#include "match/testing/scripted_draws.h"

namespace tl {
namespace {

using testing::Draws;
using testing::OpponentsAside;
using testing::With;

class TouchesLeftTest : public ::testing::Test {
 protected:
  testing::GameHarness h;

  void Enter(int diff) {
    h.Load("MainMenu");
    h.engine().settings.Set("Tutorial", 1);
    h.engine().settings.Set("Ind", 0);
    h.engine().settings.Set("Diff", diff);
    h.engine().random.Script(With(OpponentsAside(), {0.f}));
    h.Load("MatchScene");
    testing::LetThePitchSettle(h);
  }
  Ball& ball() { return h.Get<Ball>("Ball(Clone)"); }
  const TouchesLeft& touches() { return h.Get<TouchesLeft>("Touches"); }

  /// What the icons show: 'o' a touch left, '.' a touch used, one character each.
  std::string Shown() {
    std::string s;
    for (int i = 1; i <= TouchesLeft::kIcons; ++i) {
      GameObject* icon = h.Find("Touch" + std::to_string(i));
      if (!icon) continue;
      const Image& img = *icon->Get<Image>();
      s += img.sprite == touches().full ? 'o' : img.sprite == touches().empty ? '.' : '?';
    }
    return s;
  }
  /// A tiny kick: the ball hardly moves and stays on the pitch. The badge shows it from the
  /// next frame.
  void TinyKick() {
    h.PressWorld({0, 0});
    h.RunFrames(1);
    h.ReleaseWorld({0, -0.05f});
    h.RunFrames(2);
  }
};

TEST_F(TouchesLeftTest, EachKickEmptiesOneBallAndTheNextSetPieceFillsThemAgain) {
  Enter(0);
  h.RunFrames(1);
  EXPECT_EQ(Shown(), "oooo");
  TinyKick();
  EXPECT_EQ(Shown(), "ooo.");
  TinyKick();
  TinyKick();
  EXPECT_EQ(Shown(), "o...");
  // A goal closes the set piece: nothing is left to kick until the next one.
  h.engine().random.Script({1});
  ball().rb->SetPosition({0, 5.2f});
  h.RunFrames(2);
  EXPECT_EQ(Shown(), "....");
  h.engine().random.Script(With(OpponentsAside(), {0.f}));
  ASSERT_TRUE(h.RunUntil([&] { return ball().shtLimit == 1; }, 70));
  h.RunFrames(1);
  EXPECT_EQ(Shown(), "oooo");
}

TEST_F(TouchesLeftTest, TheCrossTapUsesATouchAndHardShowsTwo) {
  for (int diff : {0, 1}) {
    SCOPED_TRACE(diff);
    Enter(diff);
    h.RunFrames(1);
    EXPECT_EQ(Shown(), diff ? "oo" : "oooo");
    h.engine().random.Script(OpponentsAside());
    ball().shtLimit = 1;
    ball().AdvancePhase();  // the cross from the left
    h.RunFrames(1);
    TinyKick();  // the tap
    EXPECT_EQ(Shown(), diff ? "o." : "ooo.");
  }
}

// The drawn badge: a touch left is a white ball, a touch used only a grey outline.
TEST_F(TouchesLeftTest, TheScreenShowsFullAndEmptyBalls) {
  Enter(0);
  TinyKick();
  SoftwareCanvas canvas;
  std::string error;
  ASSERT_TRUE(canvas.Draw(h.engine(), &error)) << error;
  auto white = [&](const char* name) {
    const GameObject& icon = *h.Find(name);
    const Vec2 c = h.engine().screen.CanvasToScreen(icon.WorldPosition().xy());
    const float r = icon.transform.size.x * h.engine().screen.Scale() * 0.5f;
    int n = 0;
    for (int y = int(c.y - r); y < int(c.y + r); ++y)
      for (int x = int(c.x - r); x < int(c.x + r); ++x) {
        testing::Rgb8 p = testing::PixelAt(canvas.Surface(), x, y);
        n += p.r > 220 && p.g > 220 && p.b > 220;
      }
    return n;
  };
  const int left = white("Touch1"), used = white("Touch4");
  EXPECT_GT(left, 100) << "a white ball";
  EXPECT_LT(used, left / 10) << "an outline only";
}

}  // namespace
}  // namespace tl
