// The sandbox scene file as a person uses it: drag the ball, click, type, pick.
#include <gtest/gtest.h>

#include "engine/physics/pointer_drag.h"
#include "engine/physics/rigid_body.h"
#include "art/sandbox_report.h"
#include "app/testing/game_harness.h"
#include "engine/render/software_canvas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/pixels.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

using testing::GameHarness;
using testing::HarnessOptions;
using testing::InkIn;
using testing::kNavy;
using testing::Near;
using testing::PixelAt;

TEST(Sandbox, ThePointerDragsTheBallIntoTheSensorAndAgainstTheWall) {
  GameHarness h;
  h.Load("Sandbox");
  h.LetTheSceneSettle();
  auto& report = h.Get<SandboxReport>("Ball");
  // The playground is laid out in the coordinates of its "Pitch" object.
  GameObject* pitch = h.Find("Pitch");
  ASSERT_NE(pitch, nullptr);
  const Vec2 origin = pitch->WorldPosition().xy();
  const float k = pitch->WorldScale().x;
  auto at = [&](float x, float y) { return origin + Vec2{x, y} * k; };
  // Drag from the ball into the sensor and hold it there.
  h.PressWorld(at(0, 2));
  h.RunFrames(1);
  for (int i = 1; i <= 30; ++i) {
    h.MoveWorld(at(1.5f * float(i) / 30, 2 + 1.2f * float(i) / 30));
    h.RunFrames(1);
  }
  h.RunFrames(20);
  EXPECT_TRUE(h.Get<PointerDrag>("Ball").Dragging());
  EXPECT_EQ(report.entries, 1);
  EXPECT_NEAR(h.Find("Ball")->WorldPosition().x, at(1.5f, 0).x, 0.1f * k);
  // Then drag it hard at the right wall: it knocks and stays inside.
  h.DragWorld(at(1.5f, 3.2f), at(4, 3.2f), 20);
  EXPECT_EQ(report.exits, 1);
  EXPECT_GE(report.knocks, 1);
  EXPECT_LT(h.Find("Ball")->WorldPosition().x, at(2.6f, 0).x);
  EXPECT_FALSE(h.Get<PointerDrag>("Ball").Dragging());
  // Left alone it comes to rest by itself.
  EXPECT_TRUE(h.RunUntil([&] { return h.Get<RigidBody>("Ball").Speed() < 0.3f; }, 900));
  EXPECT_NE(h.Get<TextLabel>("Status").text.find("knocks"), std::string::npos);
}

TEST(Sandbox, AClickOnTheButtonCountsAndNeverGrabsTheBall) {
  GameHarness h;
  h.Load("Sandbox");
  h.RunFrames(1);
  h.Click("Sandbox Button");
  h.Click("Sandbox Button");
  EXPECT_EQ(h.Get<SandboxReport>("Ball").clicks, 2);
  EXPECT_FALSE(h.Get<PointerDrag>("Ball").Dragging());
}

TEST(Sandbox, TheFieldTakesTypingAndTheDropdownAPick) {
  GameHarness h;
  h.Load("Sandbox");
  h.RunFrames(1);
  h.Click("Sandbox Field");
  h.TypeText("Ronaldinho Gaúcho");
  h.RunFrames(1);
  EXPECT_EQ(h.Get<InputField>("Sandbox Field").text, "Ronaldinho G");
  EXPECT_EQ(h.Get<TextLabel>("Sandbox Field Text").text, "Ronaldinho G");
  auto& dropdown = h.Get<Dropdown>("Sandbox Dropdown");
  EXPECT_EQ(h.Get<TextLabel>("Sandbox Dropdown Caption").text, "Pick a foot");
  h.Click("Sandbox Dropdown");
  ASSERT_NE(h.Find("Item 1"), nullptr);
  // The list opens above: below the dropdown it would run into the bottom safe area.
  EXPECT_GT(h.Find("Item 1")->WorldPosition().y, h.Find("Sandbox Dropdown")->WorldPosition().y);
  h.Click("Item 1");
  EXPECT_EQ(dropdown.value, 1);
  EXPECT_EQ(h.Get<TextLabel>("Sandbox Dropdown Caption").text, "Right foot");
  EXPECT_FALSE(h.Get<InputField>("Sandbox Field").Focused());
}

TEST(Sandbox, DrawsThroughItsSceneFile) {
  struct {
    GameHarness harness;
    SoftwareCanvas canvas;
    SDL_Surface* Draw() {
      std::string error;
      EXPECT_TRUE(canvas.Draw(harness.engine(), &error)) << error;
      return canvas.Surface();
    }
  } d;
  d.harness.Load("Sandbox");
  d.harness.RunFrames(2);
  SDL_Surface* s = d.Draw();
  ASSERT_NE(s, nullptr);
  const auto& stats = d.canvas.GetRenderer()->LastFrame();
  EXPECT_EQ(stats.sprites, 12);  // four shapes, a shadow, three kits and swatches, an emblem,
                                 // and the playground: its floor, the sensor and the ball
  EXPECT_GE(stats.labels, 8);
  EXPECT_GE(stats.images, 3);
  // Not blank: the green circle is where the scene puts it, in its colour.
  Vec2 circle = d.harness.Find("Circle") ? d.harness.engine().screen.CanvasToScreen(
                                               {-2.25f * 180, 650}) : Vec2{};
  EXPECT_TRUE(Near(PixelAt(s, int(circle.x), int(circle.y)), {0, 200, 110}));
  // The lower third holds the interactive part: drawn too, and only once it is shown.
  Vec2 lower = d.harness.engine().screen.CanvasToScreen({-540, -330});
  EXPECT_GT(InkIn(s, 0, int(lower.y), s->w, s->h), 0);
  d.harness.Find("Interactive")->SetActive(false);
  d.Draw();
  EXPECT_EQ(InkIn(s, 0, int(lower.y), s->w, s->h), 0);
  // Hiding an object takes it off the screen.
  d.harness.Find("Circle")->SetActive(false);
  d.Draw();
  EXPECT_TRUE(Near(PixelAt(s, int(circle.x), int(circle.y)), kNavy, 2));
}

}  // namespace
}  // namespace tl
