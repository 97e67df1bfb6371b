// The stored settings at start: every key within its range (a value outside it is the key's
// fallback, said once), and "a career is under way" taken from the save whenever the
// settings cannot tell, so that the main menu keeps "Continue" for a career the save holds.
#include "career/stored_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "career/nrbf.h"
#include "career/save_file.h"
#include "career/save_system.h"
#include "engine/base/utf8.h"
#include "career/settings_keys.h"
#include "career/testing/career_fixture.h"
#include "engine/core/game_object.h"
#include "engine/platform/atomic_file.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using testing::CareerTest;

PlayerData ACareerRecord() {
  PlayerData record;
  record.pName = MakeText("Ada Lind");
  record.pAge = 19;
  record.pMatchCount = 4;
  return record;
}

int Said(const Engine& engine, const std::string& piece) {
  int n = 0;
  for (const auto& line : engine.log.Lines()) n += line.text.find(piece) != std::string::npos;
  return n;
}

bool ContinueShown(Engine& engine) {
  GameObject* button = engine.FindByName("Continue");
  return button && button->ActiveInHierarchy();
}

class StoredSettingsTest : public CareerTest {
 protected:
  void SetUp() override { folder = testing::MakeTempFolder("touchline-stored-settings"); }
  void TearDown() override {
    Start();  // lets go of the folder
    fs::remove_all(folder);
  }
  void Write(const fs::path& file, const std::string& bytes) {
    ASSERT_TRUE(WriteFileAtomically(file, bytes, false, nullptr));
  }
  fs::path folder;
};

TEST_F(StoredSettingsTest, AValueOutsideItsKeysRangeIsTheKeysFallbackSaidOnce) {
  for (const settings_keys::KeyRange& range : settings_keys::kRanges) {
    if (range.key == settings_keys::kTutorial) continue;  // follows the save (below)
    for (const long long value : {(long long)range.lowest - 1, (long long)range.highest + 1, (long long)range.highest}) {
      const std::string key(range.key);
      SCOPED_TRACE(key + " " + std::to_string(value));
      Write(folder / "settings.json", "{\"FirstTime\": 1, \"" + key + "\": " + std::to_string(value) + "}");
      Start(folder);
      const bool inside = value >= range.lowest && value <= range.highest;
      EXPECT_EQ(settings().Get(range.key), inside ? int(value) : range.fallback);
      EXPECT_EQ(Said(engine(), "\"" + key + "\" " + std::to_string(value) + " is outside"), inside ? 0 : 1);
      // Kept so: the next start finds the fallback and says nothing.
      Start(folder);
      EXPECT_EQ(Said(engine(), "is outside"), 0);
    }
  }
}

TEST_F(StoredSettingsTest, WhenTheSettingsCannotTellTheSaveTellsWhetherACareerIsUnderWay) {
  const std::string career = EncodePlayerData(ACareerRecord());
  const std::string none = EncodePlayerData(PlayerData{});
  const struct {
    const char* what;
    std::optional<std::string> settings;  // nothing: no file
    std::optional<std::string> save, backup;
    bool underWay;
  } cases[] = {
      {"no settings, a career saved", std::nullopt, career, std::nullopt, true},
      {"damaged settings, a career saved", "{\"Tutorial\": 1,", career, std::nullopt, true},
      {"settings of the wrong types", "{\"Ind\": true, \"Tutorial\": 1}", career, std::nullopt, true},
      {"\"Tutorial\" 2, a career saved", "{\"FirstTime\": 1, \"Tutorial\": 2}", career, std::nullopt, true},
      {"\"Tutorial\" -1, nothing saved", "{\"FirstTime\": 1, \"Tutorial\": -1}", std::nullopt, std::nullopt, false},
      {"no settings, a damaged save and a career in its backup", std::nullopt, "torn", career, true},
      {"no settings, the first launch's empty save", std::nullopt, none, std::nullopt, false},
      {"no settings, nothing saved (a first launch)", std::nullopt, std::nullopt, std::nullopt, false},
      // The settings tell: a new career is being set up over the saved one.
      {"\"Tutorial\" 0 read, a career saved", "{\"FirstTime\": 1, \"Tutorial\": 0}", career, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"settings.json", "player.mrd", "player.mrd.bak"}) fs::remove(folder / name);
    for (const auto& name : SaveRejectPaths(folder)) fs::remove(name);
    for (int n = 1; n <= 5; ++n) fs::remove(folder / (n == 1 ? std::string("settings.json.bad") : "settings.json.bad." + std::to_string(n)));
    if (c.settings) Write(folder / "settings.json", *c.settings);
    if (c.save) Write(SaveFilePath(folder), *c.save);
    if (c.backup) Write(SaveBackupPath(folder), *c.backup);
    Start(folder);
    EXPECT_EQ(settings().Get(settings_keys::kTutorial), c.underWay ? 1 : 0);
    EXPECT_EQ(ContinueShown(engine()), c.underWay) << "the main menu's \"Continue\"";
    if (c.save == career) {
      // The career is still on disk, whatever the menu offers.
      std::optional<PlayerData> kept = DecodePlayerData(*ReadWholeFile(SaveFilePath(folder)), nullptr);
      ASSERT_TRUE(kept && kept->pName);
      EXPECT_EQ(*kept->pName, "Ada Lind");
    }
  }
}

TEST_F(StoredSettingsTest, TextsReadFromASaveAreCutToWhatTheGameWritesAndTheFileIsLeft) {
  PlayerData record = ACareerRecord();
  record.pName = MakeText(std::string(1'000'000, 'W'));  // a megabyte of name
  record.pNumber = MakeText("1234");
  record.pKitNumber = record.pNumber;
  std::string history;
  for (int season = 0; season < 50; ++season) history += "17  " + std::string(300, 'x') + "  50\n";
  record.pSaver = MakeText(history);
  record.pFin = MakeText(std::string(500, 'C'));
  const std::string bytes = EncodePlayerData(record);
  Write(SaveFilePath(folder), bytes);
  Write(folder / "settings.json", "{\"FirstTime\": 1, \"Tutorial\": 1}");
  Start(folder);
  const PlayerData read = SaveSystem::LoadPlayerOrDefault(engine());
  ASSERT_TRUE(read.pName && read.pNumber && read.pSaver && read.pFin);
  EXPECT_EQ(*read.pName, std::string(20, 'W'));
  EXPECT_EQ(*read.pNumber, "12");
  EXPECT_EQ(read.pKitNumber.get(), read.pNumber.get()) << "the kit number is no longer the chosen number";
  const TextBounds bounds = TextBoundsFor(engine().services.Get<GameData>().clubs, engine().services.Get<GameData>().nationalTeams);
  EXPECT_EQ(CountCodePoints(*read.pFin), int(bounds.club));
  // Age 19: at most three seasons' lines, each no longer than a line can be.
  EXPECT_EQ(std::count(read.pSaver->begin(), read.pSaver->end(), '\n'), 3);
  EXPECT_LE(read.pSaver->size(), 3 * (bounds.LineLength() + 1));
  EXPECT_GE(Said(engine(), "pName of 1000000 code points, cut to 20"), 1);
  EXPECT_EQ(*ReadWholeFile(SaveFilePath(folder), nullptr, nullptr, kLargestSave), bytes) << "the read rewrote the file";
}

TEST(TextBoundsTest, ATextIsCutAtACodePointNeverInsideOne) {
  PlayerData record;
  record.pName = MakeText("Æ漢😀" + std::string(30, 'a'));  // two, three and four bytes
  TextBounds bounds;
  bounds.name = 3;
  const std::vector<std::string> said = CutToBounds(record, bounds);
  ASSERT_TRUE(record.pName);
  EXPECT_EQ(*record.pName, "Æ漢😀");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "pName of 33 code points, cut to 3");
  // A record a career writes is left as it is, and nothing is said.
  PlayerData fits;
  fits.pName = MakeText("Ana");
  fits.pSaver = MakeText("17  Leeds Yellow  50\n");
  EXPECT_TRUE(CutToBounds(fits, TextBounds{}).empty());
}

}  // namespace
}  // namespace tl
