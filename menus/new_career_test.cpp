// A new career set up on the new-game screen and carried into the save file: the national
// sides offered, and names the font may not be able to draw.
#include <gtest/gtest.h>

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
