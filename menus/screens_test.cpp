// Pictures of the menus for the docs folder, through the real scenes and the
// software renderer. Not part of the ordinary run:
//   menus_tests --gtest_also_run_disabled_tests --gtest_filter='MenuScreens.*'
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/software_canvas.h"
#include "app/testing/game_harness.h"

namespace tl {
namespace {

TEST(MenuScreens, DISABLED_TheNationalSidesListScrolled) {
  const std::filesystem::path docs = std::filesystem::path(TOUCHLINE_SOURCE_DATA_DIR) / ".." / "docs";
  testing::GameHarness h;
  InstallHeadlessScreenshots(h.backend());
  h.Load("MainMenu");
  h.Load("NewGameStart");
  h.RunFrames(2);
  h.Click("NationalTeamSelect");
  const Vec2 start = h.Find("Item 4")->WorldPosition().xy();
  h.PressCanvas(start);
  h.RunFrames(1);
  for (int i = 1; i <= 10; ++i) {
    h.MoveScreen(h.engine().screen.CanvasToScreen(start + Vec2{0, 90.f * float(i)}));
    h.RunFrames(1);
  }
  std::string error;
  EXPECT_TRUE(h.backend().Screenshot(h.engine(), docs / "new-game-sides.png", &error)) << error;
  h.ReleaseCanvas(start + Vec2{0, 900});
  h.RunFrames(1);
}

}  // namespace
}  // namespace tl
