// The sandbox scene file as a person uses it: drag the ball, click, type, pick.
#include <gtest/gtest.h>

#include "engine/physics/pointer_drag.h"
#include "engine/physics/rigid_body.h"
#include "engine/sandbox_report.h"
#include "engine/testing/harness.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

using testing::Harness;
using testing::HarnessOptions;

TEST(Sandbox, ThePointerDragsTheBallIntoTheSensorAndAgainstTheWall) {
  Harness h(HarnessOptions::EngineOnly());
  h.Load("Sandbox");
  h.RunFrames(1);
  auto& report = h.Get<SandboxReport>("Ball");
  // Drag from the ball into the sensor and hold it there.
  h.PressWorld({0, 2});
  h.RunFrames(1);
  for (int i = 1; i <= 30; ++i) {
    h.MoveWorld({1.5f * float(i) / 30, 2 + 1.2f * float(i) / 30});
    h.RunFrames(1);
  }
  h.RunFrames(20);
  EXPECT_TRUE(h.Get<PointerDrag>("Ball").Dragging());
  EXPECT_EQ(report.entries, 1);
  EXPECT_NEAR(h.Find("Ball")->WorldPosition().x, 1.5f, 0.1f);
  // Then drag it hard at the right wall: it knocks and stays inside.
  h.DragWorld({1.5f, 3.2f}, {4, 3.2f}, 20);
  EXPECT_EQ(report.exits, 1);
  EXPECT_GE(report.knocks, 1);
  EXPECT_LT(h.Find("Ball")->WorldPosition().x, 2.6f);
  EXPECT_FALSE(h.Get<PointerDrag>("Ball").Dragging());
  // Left alone it comes to rest by itself.
  EXPECT_TRUE(h.RunUntil([&] { return h.Get<RigidBody>("Ball").Speed() < 0.3f; }, 900));
  EXPECT_NE(h.Get<TextLabel>("Status").text.find("knocks"), std::string::npos);
}

TEST(Sandbox, AClickOnTheButtonCountsAndNeverGrabsTheBall) {
  Harness h(HarnessOptions::EngineOnly());
  h.Load("Sandbox");
  h.RunFrames(1);
  h.Click("Sandbox Button");
  h.Click("Sandbox Button");
  EXPECT_EQ(h.Get<SandboxReport>("Ball").clicks, 2);
  EXPECT_FALSE(h.Get<PointerDrag>("Ball").Dragging());
}

TEST(Sandbox, TheFieldTakesTypingAndTheDropdownAPick) {
  Harness h(HarnessOptions::EngineOnly());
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

}  // namespace
}  // namespace tl
