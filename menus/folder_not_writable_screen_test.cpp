// The screen of a game whose data folder takes no file, through the real scene file: it
// says why (a full disk, a folder that cannot be written), names the folder, fits its
// words in each language, and offers only a quit, which writes nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "app/testing/game_harness.h"
#include "engine/platform/data_folder.h"
#include "engine/render/text.h"
#include "engine/testing/text_fit.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

TEST(FolderNotWritableScreen, SaysWhyAndWhichFolderAndOffersOnlyAQuit) {
  ASSERT_TRUE(Fonts::Open(nullptr));
  struct Case {
    const char* what;
    int error;
    const char* title;
    const char* text;
  };
  for (const Case& c : {Case{"a full disk", ENOSPC, "FolderFullTitle", "FolderFullText"},
                        Case{"a full quota", EDQUOT, "FolderFullTitle", "FolderFullText"},
                        Case{"a read-only disk", EROFS, "FolderNotWritableTitle", "FolderNotWritableText"},
                        Case{"no permission", EACCES, "FolderNotWritableTitle", "FolderNotWritableText"}}) {
    SCOPED_TRACE(c.what);
    testing::GameHarness h;
    const fs::path folder = h.DataDir() / "career folder";
    h.engine().services.Get<UnwritableFolder>() = {folder, c.error};
    const auto before = std::distance(fs::directory_iterator(h.DataDir()), {});
    h.Load("FolderNotWritable");
    h.RunFrames(2);
    const std::string text = h.Get<TextLabel>("FolderNotWritableText").text;
    EXPECT_EQ(h.Get<TextLabel>("FolderNotWritableTitle").text, h.engine().strings.Get("Notices", c.title));
    EXPECT_NE(text.find(folder.string()), std::string::npos) << text;
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
    for (const char* language : {"en", "de"}) {
      h.engine().SetLanguage(language);
      for (float scale : testing::kCheckedScales) {
        SCOPED_TRACE(language);
        std::string message = h.engine().strings.Get("Notices", c.text);
        message.replace(message.find("{folder}"), 8, "/media/ana/card/touchline");
        EXPECT_EQ(testing::TextOverflow(*h.Find("FolderNotWritableText"), message, scale), "");
        EXPECT_EQ(testing::TextOverflow(*h.Find("FolderNotWritableTitle"),
                                        h.engine().strings.Get("Notices", c.title), scale), "");
      }
    }
    EXPECT_FALSE(h.engine().QuitRequested());
    h.Click("QuitButton");
    EXPECT_TRUE(h.engine().QuitRequested());
    h.engine().NotifyQuit();
    EXPECT_EQ(std::distance(fs::directory_iterator(h.DataDir()), {}), before) << "the game wrote there";
  }
}

}  // namespace
}  // namespace tl
