// The hub's "Career book" buttons, in the menu and on the retirement screen,
// through the real hub scene and the scripted pointer.
#include "menus/career_book_button.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "career/testing/career_fixture.h"
#include "engine/platform/atomic_file.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

// Puts a career under way whose player name holds markup characters and whose record names a club,
// so that a test can look for both in the page. Book() asks the button's own BookPath, so test and
// button agree on the file.
class CareerBookButtonTest : public testing::CareerTest {
 protected:
  void SetUp() override {
    CareerTest::SetUp();
    CareerUnderWay();
    AtClub(ClubWith("Premiere", 4.5f));
    Player& p = player();
    // In the page the brackets, ampersand and quotes must come out as entities, while the accented
    // letter stays as it is.
    p.playerName = MakeText("<b>Ali & \"Zé\"</b>");
    p.playerNumber = MakeText("9");
    p.kitNumber = p.playerNumber;
    p.playerScore = 5;  // keeps his number and is never loaned
    p.saver = MakeText("17  Leeds Yellow  60\n18  Leeds Yellow  64\n");
    p.playerAge = 19;
    p.MatchCount = 3;
  }
  std::filesystem::path Book() { return CareerBookButton::BookPath(engine().playerDataDir); }
  std::string Note(const char* label) { return h().Get<TextLabel>(label).text; }
};

TEST_F(CareerBookButtonTest, TheMenusButtonWritesTheBookIntoTheDataFolderAndSaysWhere) {
  EnterHub();
  h().Click("MenuButton");
  // Blank before the press, so the text checked later can only come from that press.
  EXPECT_EQ(Note("CareerBookNote"), "");
  h().Click("CareerBookButton");
  auto html = ReadWholeFile(Book());
  ASSERT_TRUE(html) << "no book at " << Book();
  EXPECT_NE(html->find("&lt;b&gt;Ali &amp; &quot;Zé&quot;&lt;/b&gt;"), std::string::npos);
  EXPECT_NE(html->find("Leeds Yellow"), std::string::npos);
  EXPECT_EQ(Note("CareerBookNote"), "Career book saved to " + Book().string());
  EXPECT_TRUE(h().Find("Brokel")) << "the menu stays open";
}

TEST_F(CareerBookButtonTest, ABookThatCannotBeWrittenSaysSoAndTheGameGoesOn) {
  // A directory at the book's own path makes the write fail. Its child folder is checked again
  // below, to show that the failed write left it in place.
  std::filesystem::create_directories(Book() / "in the way");  // a folder where the page goes
  EnterHub();
  h().Click("MenuButton");
  h().Click("CareerBookButton");
  // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
  // reason open.
  EXPECT_EQ(Note("CareerBookNote").rfind("Could not save the career book: ", 0), 0u)
      << Note("CareerBookNote");
  EXPECT_EQ(h().Get<TextLabel>("CareerBookNote").color, Color::From255(235, 64, 52));
  EXPECT_TRUE(std::filesystem::is_directory(Book() / "in the way"));
  // The prefix "Could not save the career book: " is 32 characters long, so substr(32) leaves the
  // bare reason, which the log line must repeat.
  EXPECT_GE(engine().log.Count(Log::Level::Error, "career book not written to " + Book().string() +
                                                      ": " + Note("CareerBookNote").substr(32)),
            1);
  h().Click("ResumeButton");
  EXPECT_FALSE(h().Find("Brokel"));
}

TEST_F(CareerBookButtonTest, TheRetirementScreenOffersTheBookBesideTheNewCareer) {
  player().playerAge = 31;
  EnterHub();
  EXPECT_FALSE(h().Find("RetiredBookButton")) << "only a retiring footballer is offered it there";
  h().Click("Retire");
  h().RunFrames(1);
  ASSERT_TRUE(h().Find("RetiredBookButton"));
  h().Click("RetiredBookButton");
  EXPECT_TRUE(std::filesystem::is_regular_file(Book()));
  // This screen reports on a different label from the menu's "CareerBookNote".
  EXPECT_EQ(Note("StatFootnote"), "Career book saved to " + Book().string());
  EXPECT_TRUE(h().Find("NewGameButton"));
}

}  // namespace
}  // namespace tl
