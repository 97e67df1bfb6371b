// Pictures of a match for the docs folder, made by the careful bot through the real
// scene and the software renderer. Not part of the ordinary run:
//   match_tests --gtest_also_run_disabled_tests --gtest_filter='MatchScreens.*'
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/software_canvas.h"
#include "app/testing/game_harness.h"
#include "match/testing/match_bot.h"

namespace tl {
namespace {

TEST(MatchScreens, DISABLED_AShotACrossWithItsAimLineAndThePass) {
  const std::filesystem::path docs = std::filesystem::path(TOUCHLINE_SOURCE_DATA_DIR) / ".." / "docs";
  std::filesystem::create_directories(docs);
  testing::GameHarness h;
  InstallHeadlessScreenshots(h.backend());
  h.Load("MainMenu");
  h.engine().settings.Set("Tutorial", 1);
  h.engine().settings.Set("Ind", 1);
  h.engine().random.Seed(3);
  h.Load("MatchScene");
  auto shoot = [&](const char* file) {
    std::string error;
    EXPECT_TRUE(h.backend().Screenshot(h.engine(), docs / file, &error)) << error;
  };
  testing::MatchBot bot(h);
  bot.whileAiming = [&](int phase) {
    if (phase == 2) shoot("match-cross-aim.png");
    if (phase == 0) shoot("match-shot-aim.png");
  };
  bot.afterKick = [&](int phase) {
    if (phase == 0) shoot("match-shot.png");
    if (phase == 3) {
      h.RunFrames(20);
      shoot("match-pass.png");
    }
  };
  bot.Play();
  for (const char* f : {"match-shot.png", "match-cross-aim.png", "match-pass.png"})
    EXPECT_TRUE(std::filesystem::exists(docs / f)) << f;
}

}  // namespace
}  // namespace tl
