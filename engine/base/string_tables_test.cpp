// The string tables in a language of their own: entries and the screens' wording fall
// back to English one by one, so a new or partial table never shows a hole.
#include "engine/base/string_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/testing/harness.h"

namespace tl {
namespace {

class LanguageTables : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::MakeTempFolder("touchline-strings");
    std::filesystem::create_directories(folder_ / "en");
    std::filesystem::create_directories(folder_ / "de");
    Write("en/Spiker.json", R"({"_goal": "Goal!", "_out": "Wide.", "_noName": "Number 9"})");
    Write("de/Spiker.json", R"({"_goal": "Tor!"})");  // partial: the rest is still to come
    Write("de/Screens.json", R"({"Next match": "Nächstes Spiel", "Age: {age}": "Alter: {age}"})");
    Write("de/News.json", R"({"news1_1": "kaputt)");  // unreadable
    Write("en/News.json", R"({"news1_1": "Back in training"})");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void Write(const std::string& file, const std::string& text) { std::ofstream(folder_ / file) << text; }

  std::filesystem::path folder_;
  Log log_;
};

TEST_F(LanguageTables, EntriesFallBackToEnglishOneByOne) {
  StringTables strings;
  strings.Open(folder_, "de", log_);
  struct Case {
    const char* table;
    const char* entry;
    const char* shown;
  };
  for (const Case& c : {Case{"Spiker", "_goal", "Tor!"},                  // translated
                        Case{"Spiker", "_out", "Wide."},                  // not yet: English
                        Case{"News", "news1_1", "Back in training"},      // broken table: English
                        Case{"Spiker", "_nowhere", "_nowhere"}}) {        // in neither: the key
    EXPECT_EQ(strings.Get(c.table, c.entry), c.shown) << c.table << "/" << c.entry;
  }
  EXPECT_TRUE(strings.Has("Spiker", "_out"));
  EXPECT_FALSE(strings.Has("Spiker", "_nowhere"));
  strings.SetLanguage("en");
  EXPECT_EQ(strings.Get("Spiker", "_goal"), "Goal!");
}

TEST_F(LanguageTables, TheScreensWordingIsLookedUpByItsEnglishText) {
  StringTables strings;
  strings.Open(folder_, "de", log_);
  EXPECT_EQ(strings.Translate("Next match"), "Nächstes Spiel");
  EXPECT_EQ(strings.Translate("Leeds Yellow"), "Leeds Yellow");  // a name, or not yet translated
  EXPECT_EQ(strings.Translate(""), "");
  EXPECT_EQ(strings.Translate("Age: {age}", {{"age", "23"}}), "Alter: 23");
  strings.SetLanguage("en");
  EXPECT_EQ(strings.Translate("Next match"), "Next match");
  EXPECT_EQ(strings.Translate("Age: {age}", {{"age", "23"}}), "Age: 23");
  strings.SetLanguage("fr");  // a language the game has no tables for speaks English
  EXPECT_EQ(strings.Translate("Next match"), "Next match");
  EXPECT_EQ(strings.Get("Spiker", "_goal"), "Goal!");
}

TEST(FillSlot, ReplacesEverySlotAndLeavesOthers) {
  std::string text = "{name} scores, {name} again at {age}; {club} stays";
  StringTables::FillSlot(text, "name", "Ada {name}");  // a value that holds a slot is not refilled
  StringTables::FillSlot(text, "age", "40");
  EXPECT_EQ(text, "Ada {name} scores, Ada {name} again at 40; {club} stays");
}

}  // namespace
}  // namespace tl
