// The screen of a game refused its data folder, through the real scene file.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/testing/game_harness.h"
#include "career/save_file.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

TEST(FolderInUseScreen, SaysWhichFolderIsInUseAndOffersOnlyAQuit) {
  testing::GameHarness h;
  h.Load("FolderInUse");
  h.RunFrames(2);
  const std::string title = h.Get<TextLabel>("FolderInUseTitle").text;
  const std::string text = h.Get<TextLabel>("FolderInUseText").text;
  // Compared with the string table, not a literal, so rewording the title does not break the test.
  EXPECT_EQ(title, h.engine().strings.Get("Notices", "FolderInUseTitle"));
  EXPECT_NE(text.find(h.DataDir().string()), std::string::npos) << text;
  // The marker must be gone as well, which catches a path that was added beside it instead of
  // replacing it.
  EXPECT_EQ(text.find("{folder}"), std::string::npos) << text;
  EXPECT_EQ(h.Get<TextLabel>("QuitLabel").text, "Quit");
  EXPECT_FALSE(h.engine().QuitRequested());
  h.Click("QuitButton");
  EXPECT_TRUE(h.engine().QuitRequested());
  // The click only raises the request, so the quit is played out here before checking that no save
  // file appeared.
  h.engine().NotifyQuit();
  EXPECT_FALSE(fs::exists(SaveFilePath(h.DataDir()))) << "the refused game touched the career";
}

}  // namespace
}  // namespace tl
