// Where things sit on the drawn match screen: the cross's ball clear of the window's edge,
// and the tutorial hint's arrow pointing the way to pull. Through the real match scene.
#include <gtest/gtest.h>

#include <string>

#include "app/testing/game_harness.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/software_canvas.h"
#include "engine/render/styles.h"
#include "engine/testing/pixels.h"
#include "match/ball.h"
#include "match/testing/match_bot.h"
#include "match/testing/scripted_draws.h"

namespace tl {
namespace {

using testing::Draws;
using testing::OpponentsAside;

TEST(PitchLayout, TheCrossBallStartsInsideTheSideMargin) {
  for (int before : {1, 3}) {  // the cross from the left follows phase 1, from the right phase 3
    SCOPED_TRACE(before);
    testing::GameHarness h;
    h.Load("MainMenu");
    h.engine().settings.Set("Tutorial", 1);
    h.Load("MatchScene");
    auto& ball = h.Get<Ball>("Ball(Clone)");
    ball.shtLimit = before;
    h.engine().random.Script(OpponentsAside());
    ball.AdvancePhase();
    h.RunFrames(1);
    const Engine& e = h.engine();
    const Camera& cam = *Camera::Main(h.engine());
    const Vec2 at = ball.Object().WorldPosition().xy();
    const float r = ball.Object().Get<Collider>()->radius;
    const float left = cam.WorldToScreen(e.screen, at - Vec2{r, 0}).x;
    const float right = cam.WorldToScreen(e.screen, at + Vec2{r, 0}).x;
    const float margin = look::kMargin * e.screen.Scale();
    EXPECT_GE(left, margin - 1) << "pixels from the left edge";
    EXPECT_LE(right, float(e.screen.width) - margin + 1) << "pixels from the right edge";
  }
}

// "Pull back": the arrow beside the words points down, the way the finger goes.
TEST(PitchLayout, TheHintArrowPointsTheWayToPull) {
  testing::GameHarness h;
  h.Load("MainMenu");
  h.engine().settings.Set("Tutorial", 0);
  h.Load("MatchScene");
  h.RunFrames(1);
  GameObject* arrow = h.Find("HintArrow");
  ASSERT_NE(arrow, nullptr);
  SoftwareCanvas canvas;
  std::string error;
  ASSERT_TRUE(canvas.Draw(h.engine(), &error)) << error;
  const Screen& screen = h.engine().screen;
  const Vec2 c = screen.CanvasToScreen(arrow->WorldPosition().xy());
  const Vec2 half = arrow->transform.size * (screen.Scale() * 0.5f);
  // The arrow is widest at its head: find the row with the most gold.
  int widestRow = -1, widest = 0, rows = 0;
  for (int y = int(c.y - half.y); y < int(c.y + half.y); ++y) {
    int n = 0;
    for (int x = int(c.x - half.x); x < int(c.x + half.x); ++x)
      n += testing::Near(testing::PixelAt(canvas.Surface(), x, y), {255, 196, 0}, 30);
    rows += n > 0;
    if (n > widest) widest = n, widestRow = y;
  }
  EXPECT_GT(rows, int(half.y)) << "the arrow is drawn";
  EXPECT_GT(widestRow, int(c.y)) << "its head is in the lower half of its box (screen y grows down)";
}

}  // namespace
}  // namespace tl
