// A new career set up on the new-game screen and carried into the save file: the national
// sides offered, and names the font may not be able to draw.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "career/player.h"
#include "career/save_system.h"
#include "engine/render/software_canvas.h"
#include "app/testing/game_harness.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

using testing::GameHarness;
using testing::HarnessOptions;

void Type(GameHarness& h, const char* field, const std::string& text) {
  h.Click(field);
  ASSERT_EQ(h.engine().ui.Focused(), &h.Get<InputField>(field));
  h.TypeText(text);
  h.RunFrames(1);
}

TEST(NewCareerTest, TheDropdownOffersEveryNationalSideInTheConfiguredOrder) {
  std::ifstream file(std::filesystem::path(TOUCHLINE_SOURCE_DATA_DIR) / "national_teams.json");
  std::vector<std::string> configured;
  for (const auto& side : nlohmann::json::parse(file)) configured.push_back(side["name"]);
  ASSERT_FALSE(configured.empty());

  GameHarness h;
  h.Load("MainMenu");
  h.RunFrames(1);
  h.Click("NewGame");
  h.RunFrames(1);
  const Dropdown& sides = h.Get<Dropdown>("NationalTeamSelect");
  EXPECT_EQ(sides.options, configured);
  // "Kick off" without a pick plays for the first side, so it shows as chosen from the start.
  EXPECT_EQ(sides.value, 0);
  EXPECT_EQ(h.Get<TextLabel>("Caption").text, configured.front());
}

TEST(NewCareerTest, TheSidesListScrollsWithTheWheelAndTheKeysPickASide) {
  GameHarness h;
  h.Load("MainMenu");
  h.RunFrames(1);
  h.Click("NewGame");
  h.RunFrames(1);
  const Dropdown& sides = h.Get<Dropdown>("NationalTeamSelect");
  ASSERT_GT(sides.options.size(), 20u);
  const int last = int(sides.options.size()) - 1;
  h.Click("NationalTeamSelect");
  ASSERT_NE(h.engine().ui.OpenList(), nullptr);
  EXPECT_EQ(h.engine().ui.HighlightedRow(), 0);  // the first side shows as chosen
  h.Wheel(-100);
  h.RunFrames(1);
  EXPECT_NE(h.Find("Item " + std::to_string(last)), nullptr);
  EXPECT_EQ(h.Find("Item 0"), nullptr);
  // The highlight is scrolled back into view by the keys.
  h.PressKey(SDLK_DOWN);
  h.RunFrames(1);
  EXPECT_EQ(h.engine().ui.HighlightedRow(), 1);
  EXPECT_NE(h.Find("Item 1"), nullptr);
  h.PressKey(SDLK_PAGEDOWN);
  h.PressKey(SDLK_PAGEDOWN);
  h.PressKey(SDLK_UP);
  h.RunFrames(1);
  const int row = h.engine().ui.HighlightedRow();
  EXPECT_GT(row, 1);
  EXPECT_NE(h.Find("Item " + std::to_string(row)), nullptr);
  h.PressKey(SDLK_RETURN);
  h.RunFrames(1);
  EXPECT_EQ(h.engine().ui.OpenList(), nullptr);
  EXPECT_EQ(sides.value, row);
  EXPECT_EQ(h.Get<TextLabel>("Caption").text, sides.options[size_t(row)]);
  // Escape closes the list and keeps the side.
  h.Click("NationalTeamSelect");
  h.PressKey(SDLK_UP);
  h.PressKey(SDLK_ESCAPE);
  h.RunFrames(1);
  EXPECT_EQ(h.engine().ui.OpenList(), nullptr);
  EXPECT_EQ(sides.value, row);
  // Typing a name is untouched by the same keys.
  Type(h, "PlayerName", "Ana");
  h.PressKey(SDLK_RETURN);
  h.PressKey(SDLK_ESCAPE);
  h.PressKey(SDLK_DOWN);
  h.RunFrames(1);
  EXPECT_EQ(h.engine().ui.Focused(), &h.Get<InputField>("PlayerName"));
  EXPECT_EQ(h.Get<InputField>("PlayerName").text, "Ana");
  EXPECT_EQ(h.engine().ui.OpenList(), nullptr);
}

// The lit pixels of the name field's text on the new-game screen with `name` typed.
std::vector<bool> NameInk(const std::string& name) {
  GameHarness h;
  h.Load("NewGameStart");
  h.RunFrames(1);
  Type(h, "PlayerName", name);
  SoftwareCanvas canvas;
  std::string error;
  EXPECT_TRUE(canvas.Draw(h.engine(), &error)) << error;
  SDL_Surface* s = canvas.Surface();
  const Screen& screen = h.engine().screen;
  GameObject* field = h.Find("PlayerName");
  Vec3 c = field->WorldPosition();
  Vec2 size = field->transform.size;
  Vec2 a = screen.CanvasToScreen({c.x - size.x * 0.5f, c.y + size.y * 0.5f});
  Vec2 b = screen.CanvasToScreen({c.x + size.x * 0.5f, c.y - size.y * 0.5f});
  std::vector<bool> lit;
  const Uint32* px = static_cast<const Uint32*>(s->pixels);
  for (int y = int(a.y) + 4; y < int(b.y) - 4; ++y)
    for (int x = int(a.x) + 4; x < int(b.x) - 4; ++x) {
      Uint32 p = px[y * (s->pitch / 4) + x];
      lit.push_back(((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) > 300);
    }
  return lit;
}

TEST(NewCareerTest, ANameInGreekChineseAndEmojiDrawsItsLettersNotBoxes) {
  // The same name with every letter DejaVu lacks as the box, and with one no font has.
  const std::vector<bool> drawn = NameInk("😀 Ελληνικά 中文 👍");
  const std::vector<bool> boxes = NameInk("😀 Ελληνικά \u25A1\u25A1 \u25A1");
  const std::vector<bool> missing = NameInk("😀 Ελληνικά \U0010FFFD\U0010FFFD \U0010FFFD");
  ASSERT_EQ(drawn.size(), boxes.size());
  int differing = 0;
  for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != boxes[i];
  EXPECT_GT(differing, 100);
  EXPECT_GT(std::count(drawn.begin(), drawn.end(), true), 300);
  EXPECT_EQ(missing, boxes);
}

TEST(NewCareerTest, ANameWithEmojiAndRightToLeftLettersIsDrawnSavedAndReadBackIntact) {
  const std::string name = "\u26bd \u05d3\u05d5\u05d3 \u0623\u062d\u0645\u062f \U0001F600";
  std::filesystem::path dir = testing::MakeTempFolder("touchline-menus");
  HarnessOptions keep;
  keep.dataDir = dir;
  {
    GameHarness h(keep);
    h.Load("MainMenu");
    h.RunFrames(1);
    h.Click("NewGame");
    h.RunFrames(1);
    Type(h, "PlayerName", name);
    Type(h, "UniformNumber", "10");
    h.RunFrames(1);
    EXPECT_EQ(h.Get<TextLabel>("Text").text, name);
    ASSERT_NE(h.Get<Player>("Player").playerName, nullptr);
    EXPECT_EQ(*h.Get<Player>("Player").playerName, name);

    // Whatever the font lacks is drawn as a placeholder box; the label still draws.
    SoftwareCanvas canvas;
    std::string error;
    ASSERT_TRUE(canvas.Draw(h.engine(), &error)) << error;
    EXPECT_GE(canvas.GetRenderer()->LastFrame().labels, 2);

    h.Load("Hub");  // the first hub visit saves the new career
    h.RunFrames(1);
  }
  {
    GameHarness restarted(keep);
    auto saved = SaveSystem::LoadPlayer(restarted.engine());
    ASSERT_TRUE(saved.has_value());
    ASSERT_NE(saved->pName, nullptr);
    EXPECT_EQ(*saved->pName, name);
    ASSERT_NE(saved->pNumber, nullptr);
    EXPECT_EQ(*saved->pNumber, "10");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tl
