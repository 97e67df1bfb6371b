// The game in a second language: every table of data/strings/de holds what the English
// one holds, with the same slots; every wording of the scenes has its German; and a
// label whose English fits its box keeps its German inside it too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/testing/game_harness.h"
#include "engine/testing/text_fit.h"
#include "engine/ui/text_label.h"
#include "match/testing/match_bot.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

const fs::path kStrings = fs::path(TOUCHLINE_SOURCE_DATA_DIR) / "strings";
const fs::path kScenes = fs::path(TOUCHLINE_SOURCE_DATA_DIR) / "scenes";
constexpr const char* kGameScenes[] = {"MainMenu", "NewGameStart", "MatchScene", "TransferScene", "Hub"};

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

// The "{slot}" names of a text, with their counts.
std::multiset<std::string> Slots(const std::string& text) {
  std::multiset<std::string> out;
  const std::regex slot("\\{([^}]*)\\}");
  for (std::sregex_iterator it(text.begin(), text.end(), slot), end; it != end; ++it) out.insert((*it)[1]);
  return out;
}

TEST(GermanTables, HoldEveryEnglishEntryWithTheSameSlots) {
  int tables = 0;
  for (const auto& file : fs::directory_iterator(kStrings / "en")) {
    SCOPED_TRACE(file.path().filename().string());
    const fs::path german = kStrings / "de" / file.path().filename();
    ASSERT_TRUE(fs::exists(german));
    const auto en = ReadJson(file.path());
    const auto de = ReadJson(german);
    std::set<std::string> enKeys, deKeys;
    for (auto& [key, text] : en.items()) enKeys.insert(key);
    for (auto& [key, text] : de.items()) {
      deKeys.insert(key);
      if (en.contains(key)) {
        EXPECT_EQ(Slots(text.get<std::string>()), Slots(en[key].get<std::string>())) << key;
      }
    }
    EXPECT_EQ(deKeys, enKeys);
    ++tables;
  }
  EXPECT_GE(tables, 4);
}

TEST(GermanTables, EveryScreenWordingKeepsItsSlots) {
  const auto screens = ReadJson(kStrings / "de" / "Screens.json");
  for (auto& [english, german] : screens.items()) {
    EXPECT_EQ(Slots(german.get<std::string>()), Slots(english)) << english;
    EXPECT_FALSE(german.get<std::string>().empty()) << english;
  }
}

// Texts a scene shows that are the same in every language: the game's and the leagues'
// names, handles, fonts and libraries.
bool SameInEveryLanguage(const std::string& text) {
  static const std::set<std::string> kNames{
      "TOUCHLINE", "DejaVu Sans", "SDL2 · Box2D · nlohmann-json", "English",
      "Premiere", "Premiere Sub", "El Ligo", "Liga Eins", "Ligue Une", "Serie Un", "Turkiye",
      "Turkiye Alt"};
  if (kNames.count(text) || text.rfind('@', 0) == 0) return true;
  int letters = 0;
  for (unsigned char c : text) letters += std::isalpha(c) != 0;
  return letters <= 1;  // a mark, a number, an initial
}

void CollectWording(const nlohmann::json& object, std::set<std::string>& out) {
  for (const auto& c : object.value("components", nlohmann::json::array()))
    for (const char* field : {"text", "placeholder", "captionText", "bestCaption", "lastCaption"})
      if (c.contains(field) && c[field].is_string()) out.insert(c[field].get<std::string>());
  for (const auto& child : object.value("children", nlohmann::json::array())) CollectWording(child, out);
}

TEST(GermanTables, EveryWordingOfTheScenesHasItsGerman) {
  const auto screens = ReadJson(kStrings / "de" / "Screens.json");
  for (const char* scene : kGameScenes) {
    SCOPED_TRACE(scene);
    const auto file = ReadJson(kScenes / (std::string(scene) + ".json"));
    std::set<std::string> wording;
    for (const auto& o : file["objects"]) CollectWording(o, wording);
    if (file.contains("templates"))
      for (const auto& t : file["templates"]) CollectWording(t, wording);
    for (const std::string& text : wording) {
      if (!text.empty() && !SameInEveryLanguage(text)) {
        EXPECT_TRUE(screens.contains(text)) << "no German for \"" << text << "\"";
      }
    }
  }
}

// Every label of every screen, the hidden panels' too, with the text it is built with:
// where the English wording fits its box, the German fits it too.
TEST(ScreenWording, EveryLabelThatFitsInEnglishFitsInGerman) {
  for (const char* scene : kGameScenes) {
    SCOPED_TRACE(scene);
    testing::HarnessOptions englishOptions, germanOptions;
    germanOptions.language = "de";
    testing::GameHarness english(englishOptions), german(germanOptions);
    english.Load(scene);
    german.Load(scene);
    const auto& en = english.engine().Objects();
    const auto& de = german.engine().Objects();
    ASSERT_EQ(en.size(), de.size());
    for (size_t i = 0; i < en.size(); ++i) {
      const TextLabel* label = en[i]->Get<TextLabel>();
      if (!label || label->text.empty()) continue;
      ASSERT_EQ(en[i]->Name(), de[i]->Name());
      // A label not yet shown still holds its English wording; one shown holds its German.
      const std::string germanText = german.engine().strings.Translate(de[i]->Get<TextLabel>()->text);
      for (float scale : testing::kCheckedScales)
        if (testing::TextOverflow(*en[i], label->text, scale).empty()) {
          EXPECT_EQ(testing::TextOverflow(*de[i], germanText, scale), "") << germanText;
        }
    }
  }
}

// A new career played in German from the menu to the first hub visit: what the scripts
// write themselves (market values, the age on the kit, the season line) speaks German too.
TEST(GermanCareer, TheScriptsOwnTextsSpeakGerman) {
  testing::HarnessOptions options;
  options.language = "de";
  testing::GameHarness h(options);
  h.Load("MainMenu");
  h.RunFrames(1);
  h.Click("NewGame");
  for (auto [field, text] : {std::pair{"PlayerName", "Jonas"}, std::pair{"UniformNumber", "9"}}) {
    h.Click(field);
    h.TypeText(text);
    h.RunFrames(1);
  }
  h.Click("NextButton");
  ASSERT_EQ(h.engine().CurrentScene().Name(), "MatchScene");
  testing::MatchBot(h).Play();
  ASSERT_EQ(h.engine().CurrentScene().Name(), "TransferScene");
  h.RunFrames(1);
  const std::regex value("[0-9.,]+ ?(Tsd|Mio)\\. €");
  for (const char* label : {"Value1", "Value2", "Value3", "Value4"})
    EXPECT_TRUE(std::regex_match(h.Get<TextLabel>(label).text, value)) << h.Get<TextLabel>(label).text;
  // The thousands of the fourth card keep their unit without a blank, as in English.
  EXPECT_EQ(h.Get<TextLabel>("Value4").text.find(" Tsd."), std::string::npos);
  h.Click("Sign1");
  h.RunFrames(2);
  ASSERT_EQ(h.engine().CurrentScene().Name(), "Hub");
  EXPECT_EQ(h.Get<TextLabel>("PlayerAge").text, "Alter: 17");
  EXPECT_EQ(h.Get<TextLabel>("SeasonLine").text, "Neue Saison · gleich das erste Spiel");
  EXPECT_EQ(h.Get<TextLabel>("NextLabel").text, "Nächstes Spiel");
}

}  // namespace
}  // namespace tl
