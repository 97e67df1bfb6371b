// The career file moved in and out through the options where the platform offers a file
// exchange (the page in a browser), through the real main menu: the save handed over byte
// for byte, a damaged or foreign file refused with the career kept, a sound one taken as it
// came. Without an exchange (the desktop) the options are as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "career/nrbf.h"
#include "career/save_file.h"
#include "career/testing/career_fixture.h"
#include "career/testing/sample_record.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/file_exchange.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

using testing::CareerTest;

// The device's side of the exchange: what it was handed, and the file the player picks.
struct Device : FileExchange {
  std::optional<std::pair<std::string, std::string>> offered;
  std::optional<std::string> picked;  // handed over once asked for
  int asked = 0;
  bool Offer(const std::string& name, const std::string& bytes) override {
    offered.emplace(name, bytes);
    return true;
  }
  void Choose() override { ++asked; }
  std::optional<std::string> TakeChosen() override {
    if (asked == 0 || !picked) return std::nullopt;
    std::optional<std::string> bytes = std::move(picked);
    picked.reset();
    return bytes;
  }
};

class CareerFileTest : public CareerTest {
 protected:
  void SetUp() override {
    InstallFileExchange(&device);
    CareerTest::SetUp();
  }
  void TearDown() override { InstallFileExchange(nullptr); }

  std::filesystem::path SaveFile() { return SaveFilePath(engine().playerDataDir); }
  std::string Saved() { return ReadWholeFile(SaveFile()).value_or("<none>"); }
  // A career in the data folder, as a save wrote it.
  std::string WriteCareer(const char* name) {
    PlayerData record = testing::SampleRecord();
    record.pName = MakeText(name);
    std::string bytes = EncodePlayerData(record);
    std::string error;
    EXPECT_TRUE(WriteFileAtomically(SaveFile(), bytes, false, &error)) << error;
    return bytes;
  }
  void OpenOptions() {
    h().Click("OptionsButton");
    h().RunFrames(30);
  }
  std::string Note() {
    GameObject* o = h().Find("CareerFileNoteText");
    return o ? o->Get<TextLabel>()->text : "<no note>";
  }

  Device device;
};

TEST_F(CareerFileTest, ExportHandsTheSaveFileOverByteForByte) {
  const std::string bytes = WriteCareer("Grace Hopper");
  OpenOptions();
  h().Click("ExportCareer");
  ASSERT_TRUE(device.offered);
  EXPECT_EQ(device.offered->first, "player.mrd");
  EXPECT_EQ(device.offered->second, bytes);
  EXPECT_EQ(Note(), "Career exported as player.mrd");
}

TEST_F(CareerFileTest, ExportWithoutACareerSaysSoAndHandsNothingOver) {
  std::filesystem::remove(SaveFile());
  OpenOptions();
  h().Click("ExportCareer");
  EXPECT_FALSE(device.offered);
  EXPECT_EQ(Note(), "No career to export yet");
}

struct BadFile {
  const char* what;
  std::string (*make)(const std::string& good);
};

TEST_F(CareerFileTest, ADamagedOrForeignFileIsRefusedAndTheCareerKept) {
  const BadFile kCases[] = {
      {"empty", [](const std::string&) { return std::string(); }},
      {"cut short", [](const std::string& good) { return good.substr(0, good.size() * 4 / 5); }},
      {"bytes changed",
       [](const std::string& good) {
         std::string bad = good;
         for (size_t i = bad.size() / 3; i < bad.size(); i += 7) bad[i] = char(bad[i] ^ 0x5a);
         return bad;
       }},
      {"a picture", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); }},
      {"text", [](const std::string&) { return std::string("{\"pName\": \"Someone\"}\n"); }},
  };
  for (const BadFile& c : kCases) {
    SCOPED_TRACE(c.what);
    Start();
    const std::string kept = WriteCareer("Grace Hopper");
    OpenOptions();
    device.picked = c.make(kept);
    h().Click("ImportCareer");
    h().RunFrames(2);
    EXPECT_GE(device.asked, 1);
    EXPECT_EQ(Saved(), kept);
    EXPECT_EQ(Note(), "Not a sound career file: nothing was changed");
    device = Device{};
  }
}

TEST_F(CareerFileTest, ASoundFileIsTakenAsItCameAndTheMenuLeadsToIt) {
  WriteCareer("Grace Hopper");
  PlayerData other = testing::SampleRecord();
  other.pName = MakeText("Katherine Johnson");
  const std::string bytes = EncodePlayerData(other);
  OpenOptions();
  device.picked = bytes;
  h().Click("ImportCareer");
  h().RunFrames(5);
  EXPECT_EQ(Saved(), bytes);
  std::string error;
  const std::optional<PlayerData> read = DecodePlayerData(Saved(), &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read->pName, "Katherine Johnson");
  // The menu was built afresh: the options panel is closed again.
  EXPECT_EQ(h().Find("CareerFileNote"), nullptr);
}

TEST(CareerFileWithoutExchange, TheOptionsStayAsTheyAre) {
  testing::GameHarness harness{testing::HarnessOptions{}};
  harness.Load("MainMenu");
  harness.Click("OptionsButton");
  harness.RunFrames(30);
  EXPECT_EQ(harness.Find("ExportCareer"), nullptr);
  EXPECT_EQ(harness.Find("ImportCareer"), nullptr);
  EXPECT_NE(harness.Find("OptionsFootnote"), nullptr);
}

}  // namespace
}  // namespace tl
