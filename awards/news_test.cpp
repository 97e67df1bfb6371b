// The hub's news items and fan posts: the rules that pick each entry, with
// scripted draws through a small scene, and the texts in the real hub.
#include "awards/fans.h"
#include "awards/news.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "awards/testing/hub_panels.h"
#include "career/save_file.h"
#include "career/save_system.h"
#include "career/team.h"
#include "career/testing/career_fixture.h"
#include "engine/render/software_canvas.h"
#include "engine/testing/text_fit.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text_label.h"
#include "engine/ui/text_metrics.h"

namespace tl {
namespace {

// The news desk with one of its scripts ("News" or "Fans") and the text elements,
// bound to no table yet: the scripts bind them.
std::string DeskScene(const std::string& script) {
  const std::string news = R"({"type": "News", "LSE": {"component": "NewsText/LocalizedText"},
       "LSE2": {"component": "News2Text/LocalizedText"}, "LSE3": {"component": "News3Text/LocalizedText"}})";
  const std::string fans = R"({"type": "Fans", "LSE1": {"component": "FansText/LocalizedText"},
       "LSE2": {"component": "Fans2Text/LocalizedText"}, "LSE3": {"component": "Fans3Text/LocalizedText"},
       "LSE4": {"component": "Fans4Text/LocalizedText"}, "LSE5": {"component": "Fans5Text/LocalizedText"}})";
  std::string elements;
  for (const char* name : {"NewsText", "News2Text", "News3Text", "FansText", "Fans2Text", "Fans3Text",
                           "Fans4Text", "Fans5Text"})
    elements += std::string(elements.empty() ? "" : ",") + R"({"name": ")" + name +
                R"(", "components": [{"type": "TextLabel"}, {"type": "LocalizedText"}]})";
  return R"({"version": 1, "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "NewsDesk", "components": [)" + (script == "News" ? news : fans) + R"(]},
    {"name": "NewsPanel", "children": [)" + elements + "]}]}]}";
}

constexpr float kNoClub = -1;

class PressTest : public testing::CareerTest {
 protected:
  void TearDown() override {
    player().playerTeam = nullptr;  // the test's own club goes before the record
    CareerTest::TearDown();
  }

  /// The save file holds `rating`, `age` and `name`; the footballer plays for a club of
  /// reputation `clubRep` (none for kNoClub).
  void Career(float rating, int age, float clubRep = kNoClub, const char* name = "Ada Kante") {
    CareerUnderWay();
    PlayerData saved;
    saved.pScore = rating;
    saved.pAge = age;
    saved.pName = MakeText(name);
    std::string error;
    ASSERT_TRUE(SaveRecordToFile(h().DataDir(), saved, false, &error)) << error;
    club_.teamName = MakeText("Leeds Yellow");
    club_.teamLeague = MakeText("Premiere");
    club_.teamRep = clubRep;
    player().playerTeam = clubRep == kNoClub ? nullptr : &club_;
  }

  /// Loads the desk with `script` and exactly these draws; every one must be taken, each
  /// in its range.
  void LoadDesk(const char* script, std::vector<Random::Draw> draws) {
    Script(std::move(draws));
    h().LoadText("NewsDesk", DeskScene(script));
    EXPECT_EQ(engine().random.Pending(), 0u) << "fewer draws than scripted";
  }

  std::string Entry(const char* element) { return h().Get<LocalizedText>(element).entry; }
  std::string Table(const char* element) { return h().Get<LocalizedText>(element).table; }

  Team club_;
};

/// A test name from a case's description: letters and digits kept, the rest as "_".
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  std::string name;
  for (char ch : std::string(param.param.what))
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

// ---- news ----

struct NewsCase {
  const char* what;
  float rating;
  int age;
  std::vector<Random::Draw> draws;  // the coin, then item 1, 2 and 3 in order
  const char* item1;
  const char* item2;
  const char* item3;
};

class NewsChoiceTest : public PressTest, public ::testing::WithParamInterface<NewsCase> {};

TEST_P(NewsChoiceTest, PicksEachItemByItsRulesInOrder) {
  const NewsCase& c = GetParam();
  Career(c.rating, c.age);
  LoadDesk("News", c.draws);
  EXPECT_EQ(Entry("NewsText"), c.item1);
  EXPECT_EQ(Entry("News2Text"), c.item2);
  EXPECT_EQ(Entry("News3Text"), c.item3);
  for (const char* item : {"NewsText", "News2Text", "News3Text"}) EXPECT_EQ(Table(item), "News");
}

INSTANTIATE_TEST_SUITE_P(
    News, NewsChoiceTest,
    ::testing::Values(
        // A plain career: one draw per item from the common entries.
        NewsCase{"rating 3 at 30", 3, 30, {0, 9, 10, 11}, "news1_9", "news2_10", "news3_11"},
        NewsCase{"rating 4 at 35", 4, 35, {1, 1, 1, 1}, "news1_1", "news2_1", "news3_1"},
        NewsCase{"rating 2.5 is no struggle", 2.5f, 20, {1, 2, 3, 4}, "news1_2", "news2_3", "news3_4"},
        // Rating 5, age 20: item 1 from 1 to 13 (the second draw decides), items 2 and 3 too.
        NewsCase{"rating 5 at 20", 5, 20, {0, 7, 13, 3, 12, 2, 14}, "news1_13", "news2_12", "news3_14"},
        // Rating 2, age 36, coin 1: the age rule comes last.
        NewsCase{"rating 2 at 36, coin 1", 2, 36, {1, 4, 14, 10, 11}, "news1_14", "news2_15", "news3_16"},
        // The same with coin 0: every rule draws afresh and the last draw decides.
        NewsCase{"rating 2 at 36, coin 0", 2, 36, {0, 9, 1, 10, 5, 6, 11, 7, 8}, "news1_1", "news2_6",
                 "news3_8"},
        NewsCase{"rating 4.5 at 36, coin 1", 4.5f, 36, {1, 2, 3, 4, 5, 6, 7, 8}, "news1_4", "news2_15",
                 "news3_16"}),
    CaseName<NewsCase>);

// ---- fan posts ----

struct FansCase {
  const char* what;
  float rating;
  int age;
  float clubRep;
  std::vector<Random::Draw> draws;  // the coin, then posts 1, 3, 2, 4 and 5 in order
  std::array<const char*, 5> posts;  // posts 1 to 5
};

class FansChoiceTest : public PressTest, public ::testing::WithParamInterface<FansCase> {};

TEST_P(FansChoiceTest, PicksEachPostByItsRulesInTheOrderOneThreeTwoFourFive) {
  const FansCase& c = GetParam();
  Career(c.rating, c.age, c.clubRep);
  LoadDesk("Fans", c.draws);
  const char* elements[5] = {"FansText", "Fans2Text", "Fans3Text", "Fans4Text", "Fans5Text"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Entry(elements[i]), c.posts[std::size_t(i)]) << "post " << i + 1;
    EXPECT_EQ(Table(elements[i]), "Fans");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fans, FansChoiceTest,
    ::testing::Values(
        // Rating 5 above a club of 4, age 20: post 3 is fans3_11; post 5 from 13 to 15 (coin 1)
        // or from 1 to 6 (coin 0).
        FansCase{"star above his club, coin 1", 5, 20, 4, {1, 4, 2, 5, 13, 1, 12, 6, 15},
                 {"fans1_4", "fans2_13", "fans3_11", "fans4_12", "fans5_15"}},
        FansCase{"star above his club, coin 0", 5, 20, 4, {0, 9, 5, 1, 4, 2, 3, 1, 6},
                 {"fans1_9", "fans2_4", "fans3_11", "fans4_3", "fans5_6"}},
        // Rating 3 level with the club's 3, age 40: the age rules belong to "below"; post 5
        // draws from 11 to 12 or 1 to 6 and never becomes fans5_16.
        FansCase{"level at 40, coin 1", 3, 40, 3, {1, 1, 3, 2, 4, 5, 12},
                 {"fans1_1", "fans2_11", "fans3_10", "fans4_9", "fans5_12"}},
        FansCase{"level at 40, coin 0", 3, 40, 3, {0, 2, 1, 1, 1, 2, 3},
                 {"fans1_2", "fans2_11", "fans3_10", "fans4_9", "fans5_3"}},
        // Rating 3 below the club's 4, age 33: post 5 is fans5_10; post 3 stays 1 to 8 (its
        // age rule starts at 34), post 2 and 4 likewise.
        FansCase{"below at 33", 3, 33, 4, {1, 5, 5, 8, 3, 7, 2, 6, 4, 9},
                 {"fans1_5", "fans2_7", "fans3_8", "fans4_6", "fans5_10"}},
        // Below the club at 39: every age rule applies.
        FansCase{"below at 39, coin 1", 2, 39, 4.5f, {1, 3, 1, 2, 4, 6, 10, 5, 7, 6, 1},
                 {"fans1_3", "fans2_10", "fans3_9", "fans4_8", "fans5_10"}},
        FansCase{"below at 39, coin 0", 2, 39, 4.5f, {0, 3, 1, 2, 4, 6, 5, 5, 7, 6, 1},
                 {"fans1_3", "fans2_5", "fans3_9", "fans4_8", "fans5_10"}},
        // A star level with a club of 5: the star rules of posts 2 to 4 apply, post 5 stays level.
        FansCase{"star level with his club at 33", 5, 33, 5, {1, 1, 2, 3, 12, 4, 10, 5, 11},
                 {"fans1_1", "fans2_12", "fans3_11", "fans4_10", "fans5_11"}},
        // A star above his club from 32: post 5 ends as fans5_16 whatever the coin.
        FansCase{"star above his club at 32, coin 0", 4.5f, 32, 3.5f, {0, 6, 2, 3, 4, 5, 1, 6, 2},
                 {"fans1_6", "fans2_4", "fans3_11", "fans4_1", "fans5_16"}},
        // Above the club but no star: post 5 keeps its first draw.
        FansCase{"above his club, no star", 4, 32, 3, {1, 1, 1, 1, 1, 1},
                 {"fans1_1", "fans2_1", "fans3_1", "fans4_1", "fans5_1"}},
        // Without a club nothing compares with it.
        FansCase{"no club", 3, 40, kNoClub, {1, 2, 3, 4, 5, 6},
                 {"fans1_2", "fans2_4", "fans3_3", "fans4_5", "fans5_6"}}),
    CaseName<FansCase>);

TEST_F(PressTest, TheTextsNameTheFootballerHisAgeAndHisClub) {
  Career(2, 39, 4.5f, "Ada Kante");
  // Fan post 2 is fans2_10, post 4 fans4_8: both name the footballer and his age.
  LoadDesk("Fans", {1, 3, 1, 2, 4, 6, 10, 5, 7, 6, 1});
  Engine& e = engine();
  auto filled = [&](const char* table, const char* entry) {
    std::string text = e.strings.Get(table, entry);
    text = std::regex_replace(text, std::regex("\\{name\\}"), "Ada Kante");
    text = std::regex_replace(text, std::regex("\\{age\\}"), "39");
    return std::regex_replace(text, std::regex("\\{club\\}"), "Leeds Yellow");
  };
  EXPECT_EQ(h().Get<TextLabel>("Fans2Text").text, filled("Fans", "fans2_10"));
  EXPECT_EQ(h().Get<TextLabel>("Fans4Text").text, filled("Fans", "fans4_8"));
  EXPECT_NE(h().Get<TextLabel>("Fans4Text").text.find("39"), std::string::npos);
  EXPECT_NE(h().Get<TextLabel>("Fans5Text").text.find("Leeds Yellow"), std::string::npos);  // fans5_10
}

TEST_F(PressTest, WithoutAReadableSaveTheDefaultRecordSpeaks) {
  CareerUnderWay();
  // No save file and no backup: both scripts take the default record (rating 0, age 17).
  std::filesystem::remove(SaveFilePath(h().DataDir()));
  std::filesystem::remove(SaveBackupPath(h().DataDir()));
  h().LoadText("NewsDesk", DeskScene("News"));
  const News& news = h().Get<News>("NewsDesk");
  EXPECT_EQ(news.playerAge, 17);
  EXPECT_EQ(news.playerRep, 0);
  EXPECT_FALSE(news.playerName);
  EXPECT_NE(h().Get<TextLabel>("NewsText").text, "");
  EXPECT_EQ(h().Get<TextLabel>("NewsText").text.find("{"), std::string::npos);
}

// ---- in the hub ----

TEST_F(PressTest, TheHubsPressFollowsTheSaveFromBeforeThisHubEntry) {
  Career(5, 20, 4);
  AtClub(ClubWith("Premiere", 4));
  player().playerScore = 1;  // hub entry saves this over the file's 5
  h().Load("Hub");
  testing::OpenPanel(h(), "NewsPanel");
  EXPECT_EQ(SaveSystem::LoadPlayerOrDefault(engine()).pScore, 1);
  // Read before the entry: rating 5, so fan post 3 is the star's own.
  EXPECT_EQ(Entry("Fans3Text"), "fans3_11");
  EXPECT_NE(h().Get<TextLabel>("Fans3Text").text.find("Ada Kante"), std::string::npos);
  const int item1 = std::stoi(Entry("NewsText").substr(std::string("news1_").size()));
  EXPECT_GE(item1, 1);
  EXPECT_LE(item1, 13);
}

// ---- the tables ----

struct Range {
  const char* element;
  const char* table;
  const char* prefix;
  int last;
};
constexpr Range kRanges[] = {
    {"NewsText", "News", "news1_", 14},  {"News2Text", "News", "news2_", 15},
    {"News3Text", "News", "news3_", 16}, {"FansText", "Fans", "fans1_", 9},
    {"Fans2Text", "Fans", "fans2_", 14}, {"Fans3Text", "Fans", "fans3_", 11},
    {"Fans4Text", "Fans", "fans4_", 12}, {"Fans5Text", "Fans", "fans5_", 16},
};

TEST(PressTables, HoldEveryEntryTheRulesCanPickAndFillOnlyKnownSlotsInBothLanguages) {
  for (const char* language : {"en", "de"}) {
    for (const char* table : {"News", "Fans"}) {
      SCOPED_TRACE(language);
      const auto strings = std::filesystem::path(TOUCHLINE_SOURCE_DATA_DIR) / "strings" / language;
      std::ifstream in(strings / (std::string(table) + ".json"));
      const auto j = nlohmann::json::parse(in);
      std::set<std::string> wanted;
      for (const Range& r : kRanges)
        if (std::string(r.table) == table)
          for (int i = 1; i <= r.last; ++i) wanted.insert(r.prefix + std::to_string(i));
      std::set<std::string> present;
      for (auto& [key, text] : j.items()) {
        present.insert(key);
        const std::string s = text.get<std::string>();
        const std::regex slots("\\{([^}]*)\\}");
        for (std::sregex_iterator it(s.begin(), s.end(), slots), end; it != end; ++it) {
          const std::string slot = (*it)[1];
          const bool known = slot == "name" || slot == "age" || (slot == "club" && std::string(table) == "Fans");
          EXPECT_TRUE(known) << table << "." << key << " uses {" << slot << "}";
        }
      }
      EXPECT_EQ(present, wanted) << table;
    }
  }
}

// Every entry, with the longest name the new-game screen takes, an old age and the widest
// club name, fits its card in both languages as the renderer lays it out.
TEST_F(PressTest, EveryEntryFitsItsCardWithALongNameAndClubInBothLanguages) {
  CareerUnderWay();
  h().Load("Hub");
  testing::OpenPanel(h(), "NewsPanel");
  SoftwareCanvas canvas;  // opens the fonts, so text is measured with real glyphs
  std::string error;
  ASSERT_TRUE(canvas.Draw(engine(), &error)) << error;
  std::string widestClub;
  for (const Team* t : player().teamList)
    if (MeasureTextWidth(*t->teamName, 34, false) > MeasureTextWidth(widestClub, 34, false))
      widestClub = *t->teamName;
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    engine().SetLanguage(language);
    for (const Range& r : kRanges) {
      GameObject* element = h().Find(r.element);
      ASSERT_NE(element, nullptr) << r.element;
      for (int i = 1; i <= r.last; ++i) {
        const std::string key = r.prefix + std::to_string(i);
        std::string text = engine().strings.Get(r.table, key);
        StringTables::FillSlot(text, "name", "Maximilian Oberhofer");
        StringTables::FillSlot(text, "age", "40");
        StringTables::FillSlot(text, "club", widestClub);
        for (float scale : testing::kCheckedScales)
          EXPECT_EQ(testing::TextOverflow(*element, text, scale), "") << key << ": " << text;
      }
    }
  }
  engine().SetLanguage("en");
}

}  // namespace
}  // namespace tl
