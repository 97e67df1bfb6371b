#include "career/save_file.h"

#include <sstream>

#include <gtest/gtest.h>

#include "career/nrbf.h"
#include "career/testing/save_records.h"
#include "engine/platform/atomic_file.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::SampleRecord;
using testing::TempFolder;
using Outcome = LoadResult::Outcome;

PlayerData RecordAged(int age) {
  PlayerData p;
  p.pAge = age;
  p.pName = MakeText("Ada");
  return p;
}

void Put(const fs::path& path, const std::string& bytes) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, bytes, false, &error)) << error;
}

bool MentionsFile(const std::vector<std::string>& errors, const fs::path& file) {
  for (const auto& e : errors)
    if (e.find(file.string()) != std::string::npos) return true;
  return false;
}

TEST(SaveFileTest, SaveThenLoadGivesTheRecord) {
  TempFolder dir;
  std::string error;
  ASSERT_TRUE(SaveRecordToFile(dir.path(), SampleRecord(), false, &error)) << error;
  LoadResult r = LoadRecordFromFile(dir.path());
  ASSERT_EQ(r.outcome, Outcome::Loaded);
  ASSERT_TRUE(r.record);
  EXPECT_TRUE(SameValues(*r.record, SampleRecord()));
  EXPECT_EQ(r.record->pKitNumber.get(), r.record->pNumber.get());
  EXPECT_TRUE(r.errors.empty());
  EXPECT_FALSE(fs::exists(SaveBackupPath(dir.path())));  // nothing to keep on the first save
  EXPECT_FALSE(fs::exists(TemporaryPathFor(SaveFilePath(dir.path()))));
}

TEST(SaveFileTest, SavingKeepsThePreviousGoodSave) {
  TempFolder dir;
  ASSERT_TRUE(SaveRecordToFile(dir.path(), RecordAged(20), true, nullptr));
  const std::string first = ReadBytes(SaveFilePath(dir.path()));
  ASSERT_TRUE(SaveRecordToFile(dir.path(), RecordAged(21), true, nullptr));
  EXPECT_EQ(ReadBytes(SaveBackupPath(dir.path())), first);
  EXPECT_EQ(DecodePlayerData(ReadBytes(SaveFilePath(dir.path())), nullptr)->pAge, 21);
}

TEST(SaveFileTest, AnUnreadableSaveNeverBecomesTheBackupAndIsSetAsideFirst) {
  TempFolder dir;
  ASSERT_TRUE(SaveRecordToFile(dir.path(), RecordAged(20), false, nullptr));
  ASSERT_TRUE(SaveRecordToFile(dir.path(), RecordAged(21), false, nullptr));
  const std::string goodBackup = ReadBytes(SaveBackupPath(dir.path()));
  Put(SaveFilePath(dir.path()), "torn");
  std::string note;
  ASSERT_TRUE(SaveRecordToFile(dir.path(), RecordAged(22), false, nullptr, &note));
  EXPECT_EQ(note, "");
  EXPECT_EQ(ReadBytes(SaveBackupPath(dir.path())), goodBackup);
  EXPECT_EQ(ReadBytes(SaveRejectPath(dir.path())), "torn");
  EXPECT_EQ(DecodePlayerData(ReadBytes(SaveFilePath(dir.path())), nullptr)->pAge, 22);
}

TEST(SaveFileTest, AFailedWriteLeavesTheOldSave) {
  TempFolder dir;
  ASSERT_TRUE(SaveRecordToFile(dir.path(), RecordAged(20), false, nullptr));
  const std::string before = ReadBytes(SaveFilePath(dir.path()));
  // A folder where the temporary file must go makes the write fail.
  fs::create_directory(TemporaryPathFor(SaveFilePath(dir.path())));
  std::string error;
  EXPECT_FALSE(SaveRecordToFile(dir.path(), RecordAged(21), false, &error));
  EXPECT_NE(error, "");
  EXPECT_EQ(ReadBytes(SaveFilePath(dir.path())), before);
}

TEST(SaveFileTest, AFailedBackupLeavesTheOldSave) {
  TempFolder dir;
  ASSERT_TRUE(SaveRecordToFile(dir.path(), RecordAged(20), false, nullptr));
  const std::string before = ReadBytes(SaveFilePath(dir.path()));
  fs::create_directory(TemporaryPathFor(SaveBackupPath(dir.path())));
  std::string error;
  EXPECT_FALSE(SaveRecordToFile(dir.path(), RecordAged(21), false, &error));
  EXPECT_NE(error.find("backup"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(SaveFilePath(dir.path())), before);
}

TEST(SaveFileTest, LoadRecovers) {
  const std::string good = EncodePlayerData(RecordAged(25));
  const std::string older = EncodePlayerData(RecordAged(24));
  const std::string truncated = good.substr(0, good.size() / 2);
  const std::string foreign = "{\"not\": \"a save\"}";
  struct Case {
    const char* name;
    std::optional<std::string> live, backup;
    Outcome outcome;
    std::optional<int> age;     // the record handed back
    bool setAside;              // the live file kept as .bad
  };
  const Case cases[] = {
      {"a good save", good, older, Outcome::Loaded, 25, false},
      {"a truncated save with a good backup", truncated, older, Outcome::RestoredFromBackup, 24, true},
      {"a foreign file with a good backup", foreign, older, Outcome::RestoredFromBackup, 24, true},
      {"an empty file with a good backup", std::string(), older, Outcome::RestoredFromBackup, 24,
       true},
      {"no save but a good backup", std::nullopt, older, Outcome::RestoredFromBackup, 24, false},
      {"no save and no backup", std::nullopt, std::nullopt, Outcome::Missing, std::nullopt, false},
      {"no save and a bad backup", std::nullopt, truncated, Outcome::Missing, std::nullopt, false},
      {"a bad save and no backup", truncated, std::nullopt, Outcome::Unreadable, std::nullopt, true},
      {"a bad save and a bad backup", foreign, truncated, Outcome::Unreadable, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path live = SaveFilePath(dir.path());
    if (c.live) Put(live, *c.live);
    if (c.backup) Put(SaveBackupPath(dir.path()), *c.backup);

    LoadResult r = LoadRecordFromFile(dir.path(), false);
    EXPECT_EQ(r.outcome, c.outcome);
    ASSERT_EQ(r.record.has_value(), c.age.has_value());
    if (c.age) {
      EXPECT_EQ(r.record->pAge, *c.age);
    }

    if (c.setAside) {
      EXPECT_EQ(ReadBytes(SaveRejectPath(dir.path())), *c.live);
      EXPECT_TRUE(MentionsFile(r.errors, live));
    } else {
      EXPECT_FALSE(fs::exists(SaveRejectPath(dir.path())));
    }
    if (c.outcome == Outcome::Loaded) {
      EXPECT_TRUE(r.errors.empty());
    }
    if (c.outcome == Outcome::RestoredFromBackup) {
      // The backup is copied into place and stays a backup.
      EXPECT_EQ(ReadBytes(live), *c.backup);
      EXPECT_EQ(ReadBytes(SaveBackupPath(dir.path())), *c.backup);
      EXPECT_EQ(LoadRecordFromFile(dir.path(), false).outcome, Outcome::Loaded);
    }
    if (c.outcome == Outcome::Missing || c.outcome == Outcome::Unreadable) {
      EXPECT_FALSE(fs::exists(live));
    }
  }
}

TEST(SaveFileTest, AnUnreadableSaveThatCannotBeSetAsideIsNeverWrittenOver) {
  const std::string older = EncodePlayerData(RecordAged(24));
  const std::string unreadable = "torn";
  struct Case {
    const char* name;
    std::optional<std::string> backup;
    Outcome outcome;           // of the first load
    bool saves;                // whether a save can go anywhere without losing a file
  };
  const Case cases[] = {
      {"a good backup", older, Outcome::ReadFromBackup, true},
      {"no backup", std::nullopt, Outcome::Unreadable, true},
      {"an unreadable backup", std::string("also torn"), Outcome::Unreadable, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path live = SaveFilePath(dir.path());
    Put(live, unreadable);
    if (c.backup) Put(SaveBackupPath(dir.path()), *c.backup);
    // Something in the way of the name it would be set aside under.
    fs::create_directories(SaveRejectPath(dir.path()) / "in the way");

    LoadResult r = LoadRecordFromFile(dir.path(), false);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.record.has_value(), c.outcome == Outcome::ReadFromBackup);
    if (r.record) {
      EXPECT_EQ(r.record->pAge, 24);
    }
    EXPECT_TRUE(MentionsFile(r.errors, SaveRejectPath(dir.path())));
    EXPECT_EQ(ReadBytes(live), unreadable);

    // A save leaves it too, and goes where the next load finds it.
    std::string error, note;
    EXPECT_EQ(SaveRecordToFile(dir.path(), RecordAged(25), false, &error, &note), c.saves) << error;
    EXPECT_EQ(ReadBytes(live), unreadable);
    if (c.saves) {
      EXPECT_NE(note.find(SaveBackupPath(dir.path()).string()), std::string::npos) << note;
      LoadResult again = LoadRecordFromFile(dir.path(), false);
      EXPECT_EQ(again.outcome, Outcome::ReadFromBackup);
      ASSERT_TRUE(again.record);
      EXPECT_EQ(again.record->pAge, 25);
    } else {
      EXPECT_NE(error, "");
      EXPECT_EQ(ReadBytes(SaveBackupPath(dir.path())), *c.backup);
    }
    EXPECT_EQ(ReadBytes(live), unreadable);

    // Once the way is clear, the file is set aside and the career goes back in place.
    fs::remove_all(SaveRejectPath(dir.path()));
    LoadResult cleared = LoadRecordFromFile(dir.path(), false);
    EXPECT_EQ(ReadBytes(SaveRejectPath(dir.path())), unreadable);
    if (c.saves) {
      EXPECT_EQ(cleared.outcome, Outcome::RestoredFromBackup);
      EXPECT_EQ(LoadRecordFromFile(dir.path(), false).outcome, Outcome::Loaded);
    }
  }
}

TEST(SaveFileTest, DumpSaveFilePrintsTheRecordOrOneReason) {
  TempFolder dir;
  const fs::path good = dir.path() / "good.mrd";
  const fs::path bad = dir.path() / "bad.mrd";
  Put(good, EncodePlayerData(SampleRecord()));
  Put(bad, "garbage");
  struct Case {
    fs::path file;
    int status;
  };
  for (const Case& c : {Case{good, 0}, Case{bad, 1}, Case{dir.path() / "none.mrd", 1}}) {
    SCOPED_TRACE(c.file.string());
    std::ostringstream out, err;
    EXPECT_EQ(DumpSaveFile(c.file, out, err), c.status);
    if (c.status == 0) {
      EXPECT_EQ(out.str(), DumpPlayerData(SampleRecord()));
      EXPECT_EQ(err.str(), "");
    } else {
      EXPECT_EQ(out.str(), "");
      const std::string reason = err.str();
      ASSERT_FALSE(reason.empty());
      EXPECT_EQ(reason.find('\n'), reason.size() - 1) << reason;
      EXPECT_NE(reason.find(c.file.string()), std::string::npos) << reason;
    }
  }
}

}  // namespace
}  // namespace tl
