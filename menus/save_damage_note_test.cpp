// The main menu says once that the career file was found damaged or missing, and whether
// the career came back from its backup; through the real scene file and real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/testing/game_harness.h"
#include "career/player_data.h"
#include "career/save_file.h"
#include "engine/render/text.h"
#include "engine/testing/canvas_box.h"
#include "engine/testing/text_fit.h"
#include "engine/ui/text_label.h"
#include "menus/save_damage_note.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// The note and its labels (found through the menu's script: a hidden object has no name
// to be found by).
SaveDamageNote& Note(testing::GameHarness& h) {
  GameObject* holder = h.Find("SaveDamage");
  if (!holder || !holder->Get<SaveDamageNote>()) throw std::runtime_error("no SaveDamage");
  return *holder->Get<SaveDamageNote>();
}
std::string Shown(const Ref<GameObject>& label) {
  return label.Get() && label.Get()->Get<TextLabel>() ? label.Get()->Get<TextLabel>()->text : "<none>";
}

void Damage(const fs::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "\x01\x01\x00\x00\xff";  // a stream head cut short
}

struct Case {
  const char* what;
  bool live, backup, damaged;  // the save and its backup on disk; the save damaged
  const char* title;           // the note's heading (nullptr: no note)
  const char* text;            // its message, with "{file}" for the kept file's name
};

class SaveDamageNoteTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing::MakeTempFolder("touchline-damage-note"); }
  void TearDown() override { fs::remove_all(dir); }

  // A data folder with a save (and a backup: the save replaced once) as the case has them.
  fs::path Folder(const Case& c) {
    const fs::path data = dir / c.what;
    fs::create_directories(data);
    std::string error;
    PlayerData record;
    record.pAge = 21;
    EXPECT_TRUE(SaveRecordToFile(data, record, false, &error)) << error;
    if (c.backup) {
      record.pAge = 22;
      EXPECT_TRUE(SaveRecordToFile(data, record, false, &error)) << error;
      EXPECT_TRUE(fs::exists(SaveBackupPath(data)));
    }
    if (!c.live) fs::remove(SaveFilePath(data));
    if (c.damaged) Damage(SaveFilePath(data));
    return data;
  }

  fs::path dir;
};

TEST_F(SaveDamageNoteTest, TheMainMenuSaysOnceWhatBecameOfADamagedOrMissingCareerFile) {
  const Case cases[] = {
      {"a good save", true, true, false, nullptr, nullptr},
      {"damaged, with a good backup", true, true, true, "CareerFileDamagedTitle", "CareerFileRestored"},
      {"damaged, no backup", true, false, true, "CareerFileDamagedTitle", "CareerFileNotRestored"},
      {"missing, with a good backup", false, true, false, "CareerFileMissingTitle",
       "CareerFileMissingRestored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::HarnessOptions options;
    options.dataDir = Folder(c);
    testing::GameHarness h(options);
    h.Load("MainMenu");
    h.RunFrames(2);
    GameObject* note = Note(h).notePanel.Get();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->ActiveInHierarchy(), c.title != nullptr);
    if (c.title) {
      std::string text = h.engine().strings.Get("Notices", c.text);
      if (const size_t at = text.find("{file}"); at != std::string::npos)
        text.replace(at, 6, SaveRejectPath(options.dataDir).filename().string());
      EXPECT_EQ(Shown(Note(h).titleLabel), h.engine().strings.Get("Notices", c.title));
      EXPECT_EQ(Shown(Note(h).textLabel), text);
      EXPECT_EQ(text.find('{'), std::string::npos) << text;
    }
    // Said once: the next visit of the menu is quiet.
    h.Load("MainMenu");
    h.RunFrames(2);
    ASSERT_NE(Note(h).notePanel.Get(), nullptr);
    EXPECT_FALSE(Note(h).notePanel.Get()->ActiveInHierarchy());
  }
}

// The note lies over the menu's picture only: the column of buttons ("Continue" among them
// when it shows), the title and the tagline stay clear of it,
// and each of its messages keeps inside it, in each language and at each screen size.
TEST_F(SaveDamageNoteTest, TheNoteHidesNoButtonAndEveryMessageFitsIt) {
  ASSERT_TRUE(Fonts::Open(nullptr));
  testing::GameHarness h;
  h.Load("MainMenu");
  h.RunFrames(1);
  GameObject* note = Note(h).notePanel.Get();
  ASSERT_NE(note, nullptr);
  const testing::CanvasBox shown = testing::BoxOf(*note);
  for (const char* button : {"MenuButtons", "NewGame", "OptionsButton", "CreditsButton", "Title", "Tagline"}) {
    SCOPED_TRACE(button);
    GameObject* o = h.Find(button);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(shown.Overlaps(testing::BoxOf(*o)));
  }
  GameObject* title = Note(h).titleLabel.Get();
  GameObject* text = Note(h).textLabel.Get();
  ASSERT_TRUE(title && text);
  for (const char* language : {"en", "de"}) {
    h.engine().SetLanguage(language);
    for (const char* entry : {"CareerFileRestored", "CareerFileNotRestored", "CareerFileReadFromBackup",
                              "CareerFileMissingRestored"})
      for (float scale : testing::kCheckedScales) {
        SCOPED_TRACE(std::string(language) + " " + entry);
        std::string message = h.engine().strings.Get("Notices", entry);
        if (const size_t at = message.find("{file}"); at != std::string::npos)
          message.replace(at, 6, "player.mrd.bad");
        EXPECT_EQ(testing::TextOverflow(*text, message, scale), "");
      }
    for (const char* entry : {"CareerFileDamagedTitle", "CareerFileMissingTitle"})
      for (float scale : testing::kCheckedScales)
        EXPECT_EQ(testing::TextOverflow(*title, h.engine().strings.Get("Notices", entry), scale), "");
  }
}

}  // namespace
}  // namespace tl
