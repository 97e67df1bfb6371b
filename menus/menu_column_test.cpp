// The main menu's buttons through the real scene: no gap where a hidden "Continue" would
// be, and one primary button whichever are shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/testing/game_harness.h"
#include "engine/render/software_canvas.h"
#include "engine/render/styles.h"
#include "engine/testing/pixels.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "menus/menu_column.h"

namespace tl {
namespace {

using testing::GameHarness;

TEST(MenuColumn, TheButtonsCloseUpAndTheFirstIsTheOnePrimary) {
  struct Case {
    int tutorial;  // 0: no career under way, "Continue" hidden
    std::vector<std::string> rows;
  };
  for (const Case& c : {Case{1, {"Continue", "NewGame", "MenuRow"}}, Case{0, {"NewGame", "MenuRow"}}}) {
    SCOPED_TRACE(c.tutorial);
    GameHarness h;
    h.Load("MainMenu");
    h.engine().settings.Set("Tutorial", c.tutorial);
    h.Load("MainMenu");
    h.RunFrames(1);
    EXPECT_EQ(h.Find("Continue") != nullptr, c.tutorial != 0);
    const GameObject& column = *h.Find("MenuButtons");
    const float spacing = column.Get<MenuColumn>()->spacing;
    // Rows one under the other, `spacing` apart, the whole centred on the column.
    float top = 0, bottom = 0;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const GameObject& row = *h.Find(c.rows[i]);
      const float y = row.WorldPosition().y, half = row.transform.size.y / 2;
      if (i == 0) top = y + half;
      else EXPECT_NEAR(bottom - (y + half), spacing, 0.01f) << c.rows[i];
      bottom = y - half;
    }
    EXPECT_NEAR((top + bottom) / 2, column.WorldPosition().y, 0.01f) << "centred";

    // One primary button, the first; the other full-width one secondary.
    int primaries = 0;
    for (GameObject* button : {h.Find("Continue"), h.Find("NewGame"), h.Find("OptionsButton"),
                               h.Find("CreditsButton")})
      if (button) primaries += button->Get<Image>()->color == look::kAccent;
    EXPECT_EQ(primaries, 1);
    const Image& first = *h.Find(c.rows[0])->Get<Image>();
    EXPECT_EQ(first.color, look::kAccent);
    EXPECT_EQ(h.Find(c.rows[0])->Children().front()->Get<TextLabel>()->color, look::kTextOnAccent);
    if (c.tutorial) {
      const Image& second = *h.Find("NewGame")->Get<Image>();
      EXPECT_EQ(second.color, look::kPanel);
      EXPECT_EQ(second.outlineColor, look::kAccent);
      EXPECT_GT(second.outlineWidth, 0);
      EXPECT_EQ(h.Get<TextLabel>("NewGameLabel").color, look::kTextPrimary);
    }

    // As drawn: gold inside the primary button, no gold inside the secondary one.
    SoftwareCanvas canvas;
    std::string error;
    ASSERT_TRUE(canvas.Draw(h.engine(), &error)) << error;
    auto inside = [&](const char* name) {
      const GameObject& b = *h.Find(name);
      Vec2 p = h.engine().screen.CanvasToScreen(b.WorldPosition().xy() +
                                               Vec2{-b.transform.size.x / 2 + 40, 0});
      return testing::PixelAt(canvas.Surface(), int(p.x), int(p.y));
    };
    EXPECT_TRUE(testing::Near(inside(c.rows[0].c_str()), {255, 196, 0}, 12));
    if (c.tutorial) {
      EXPECT_FALSE(testing::Near(inside("NewGame"), {255, 196, 0}, 60));
    }
  }
}

}  // namespace
}  // namespace tl
