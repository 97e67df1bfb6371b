// The screen of a game refused its data folder, through the real scene file.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/testing/game_harness.h"
#include "career/save_file.h"
#include "engine/testing/text_fit.h"
#include "engine/ui/text_label.h"
#include "menus/folder_in_use_screen.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// With no FolderRefusal registered, the screen must take its in-use wording.
TEST(FolderInUseScreen, SaysWhichFolderIsInUseAndOffersOnlyAQuit) {
  testing::GameHarness h;
  h.Load("FolderInUse");
  h.RunFrames(2);
  const std::string title = h.Get<TextLabel>("FolderInUseTitle").text;
  const std::string text = h.Get<TextLabel>("FolderInUseText").text;
  EXPECT_EQ(title, h.engine().strings.Get("Notices", "FolderInUseTitle"));
  EXPECT_NE(text.find(h.DataDir().string()), std::string::npos) << text;
  // Finding the path is not enough: a second mark in the text would stay unfilled and show here.
  EXPECT_EQ(text.find("{folder}"), std::string::npos) << text;
  EXPECT_EQ(h.Get<TextLabel>("QuitLabel").text, "Quit");
  // Checked before the click, so that the request seen afterwards can only come from the button.
  EXPECT_FALSE(h.engine().QuitRequested());
  h.Click("QuitButton");
  EXPECT_TRUE(h.engine().QuitRequested());
  // The quit notice goes out before the folder is checked, so a save written in answer to it would
  // be caught too.
  h.engine().NotifyQuit();
  EXPECT_FALSE(fs::exists(SaveFilePath(h.DataDir()))) << "the refused game touched the career";
}

TEST(FolderInUseScreen, AFolderWhoseLockCannotBeTakenSaysWhyAndOffersOnlyAQuit) {
  // Each language has its own text, which must carry the reason's mark and leave room for the long
  // reason. The harness is built anew for each, so no quit request carries over.
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    testing::HarnessOptions options;
    options.language = language;
    testing::GameHarness h(options);
    // A reason as the lock gives it, with a long folder's name (a fixed one: the harness's
    // own folder has a name of varying length).
    const std::string reason = std::string("cannot take the lock /home/ana/touchline-data/") +
                               "a folder of a long name/touchline.lock" +
                               ": it is a folder, not the game's lock file; remove it (no game may be running on this "
                               "folder) and start again";
    // This has to precede the load: the screen looks for the refusal once, in OnCreate, and would
    // otherwise show the in-use wording.
    h.engine().services.Emplace<FolderRefusal>(FolderRefusal{reason});
    h.Load("FolderInUse");
    h.RunFrames(2);
    const std::string text = h.Get<TextLabel>("FolderInUseText").text;
    EXPECT_EQ(h.Get<TextLabel>("FolderInUseTitle").text, h.engine().strings.Get("Notices", "FolderLockTitle"));
    // The reason is inserted untranslated, so the same string is expected in both languages.
    EXPECT_NE(text.find(reason), std::string::npos) << text;
    EXPECT_EQ(text.find("{reason}"), std::string::npos) << text;
    // An empty result means the text fits; the filled message is measured, not the bare table
    // entry.
    for (float scale : testing::kCheckedScales)
      EXPECT_EQ(testing::TextOverflow(*h.engine().FindByName("FolderInUseText"), text, scale), "") << scale;
    h.Click("QuitButton");
    EXPECT_TRUE(h.engine().QuitRequested());
    h.engine().NotifyQuit();
    EXPECT_FALSE(fs::exists(SaveFilePath(h.DataDir()))) << "the refused game touched the career";
  }
}

}  // namespace
}  // namespace tl
