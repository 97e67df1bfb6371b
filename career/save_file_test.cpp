/*
 * Tests saving and loading of the career record on real files in temporary folders, checking which
 * files exist afterwards, what they hold and which outcome or message the caller gets. Records
 * made by RecordAged differ in age alone, so decoding a file and reading one number tells which
 * save it holds. The table-driven tests put files in place with Put, run a load or a save, and
 * compare the folder with the expected row. The crash and failure tests first run a scene
 * undisturbed to list its file steps, then repeat it in a fresh folder for each step, with that
 * step stopped or failed.
 */
#include "career/save_file.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <sstream>
#include <sys/stat.h>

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

// The ASSERT ends this helper, not the calling test: after a failed write the test is marked as
// failed but still runs on.
void Put(const fs::path& path, const std::string& bytes) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, bytes, false, &error)) << error;
}

// The search is for the path as a substring, so the path of player.mrd is also found in a message
// that names player.mrd.bad.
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
  // Compares the two pointers, not the numbers behind them: both fields must lead to one shared
  // object after the load as well.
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
  // Whole files are compared, so the backup has to be the replaced save byte for byte.
  EXPECT_EQ(ReadBytes(SaveBackupPath(dir.path())), first);
  EXPECT_EQ(DecodePlayerData(ReadBytes(SaveFilePath(dir.path())), nullptr)->pAge, 21);
}

TEST(SaveFileTest, AnUnreadableSaveNeverBecomesTheBackupAndIsSetAsideFirst) {
  TempFolder dir;
  ASSERT_TRUE(SaveRecordToFile(dir.path(), RecordAged(20), false, nullptr));
  // The second save is what creates a backup: age 20 moves to player.mrd.bak while 21 becomes the
  // live save.
  ASSERT_TRUE(SaveRecordToFile(dir.path(), RecordAged(21), false, nullptr));
  const std::string goodBackup = ReadBytes(SaveBackupPath(dir.path()));
  Put(SaveFilePath(dir.path()), "torn");
  std::string note;
  ASSERT_TRUE(SaveRecordToFile(dir.path(), RecordAged(22), false, nullptr, &note));
  // The torn file could be set aside, so the record went to player.mrd as usual and the caller has
  // nothing to be told.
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
  // This folder takes the temporary name of the backup, not of the save, so the step that fails is
  // keeping the old save. The old save must then stay in place, since replacing it would lose it
  // without a backup.
  fs::create_directory(TemporaryPathFor(SaveBackupPath(dir.path())));
  std::string error;
  EXPECT_FALSE(SaveRecordToFile(dir.path(), RecordAged(21), false, &error));
  EXPECT_NE(error.find("backup"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(SaveFilePath(dir.path())), before);
}

TEST(SaveFileTest, LoadRecovers) {
  const std::string good = EncodePlayerData(RecordAged(25));
  const std::string older = EncodePlayerData(RecordAged(24));
  // The first half of a valid save stands for a file cut off while being written; the next string
  // is a complete file of another format.
  const std::string truncated = good.substr(0, good.size() / 2);
  const std::string foreign = "{\"not\": \"a save\"}";
  struct Case {
    const char* name;
    // std::nullopt means the file does not exist, while an empty string means a file of zero
    // bytes. With a good backup both are restored, but only the empty file is set aside.
    std::optional<std::string> live, backup;
    Outcome outcome;
    std::optional<int> age;     // the record handed back
    bool setAside;              // the live file kept as .bad
  };
  // The outcome describes player.mrd, not the backup: with no save and a bad backup it is Missing,
  // and Unreadable needs a bad player.mrd.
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
    // An ASSERT, because the age is read through the optional just below and must not be read from
    // an empty one.
    ASSERT_EQ(r.record.has_value(), c.age.has_value());
    if (c.age) {
      EXPECT_EQ(r.record->pAge, *c.age);
    }

    if (c.setAside) {
      EXPECT_EQ(ReadBytes(SaveRejectPath(dir.path())), *c.live);
      EXPECT_TRUE(MentionsFile(r.errors, live));
    } else {
      // This also covers a missing save with a bad backup: the backup must not be moved to the
      // name kept for unreadable saves.
      EXPECT_FALSE(fs::exists(SaveRejectPath(dir.path())));
    }
    if (c.outcome == Outcome::Loaded) {
      EXPECT_TRUE(r.errors.empty());
    }
    if (c.outcome == Outcome::RestoredFromBackup) {
      // The backup is copied into place and stays a backup.
      EXPECT_EQ(ReadBytes(live), *c.backup);
      EXPECT_EQ(ReadBytes(SaveBackupPath(dir.path())), *c.backup);
      // A second load must find an ordinary save, which shows that the restore was finished and
      // does not repeat at each start.
      EXPECT_EQ(LoadRecordFromFile(dir.path(), false).outcome, Outcome::Loaded);
    }
    // Without a good backup the load must not create a player.mrd: a missing one stays missing,
    // and an unreadable one has been moved away.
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
  // In the last row both player.mrd and player.mrd.bak hold bytes that cannot be read, and neither
  // may be written over. The save therefore has nowhere to go and must fail.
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
    for (const auto& name : SaveRejectPaths(dir.path())) fs::create_directories(name / "in the way");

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
      // The caller learns from the note that the career went to the backup name, although the save
      // returned true.
      EXPECT_NE(note.find(SaveBackupPath(dir.path()).string()), std::string::npos) << note;
      LoadResult again = LoadRecordFromFile(dir.path(), false);
      EXPECT_EQ(again.outcome, Outcome::ReadFromBackup);
      ASSERT_TRUE(again.record);
      // The first load gave 24 from the old backup; 25 shows that the save replaced it there and
      // that the next load picks it up.
      EXPECT_EQ(again.record->pAge, 25);
    } else {
      EXPECT_NE(error, "");
      // The refused save must leave the unreadable backup as it was too, not just player.mrd.
      EXPECT_EQ(ReadBytes(SaveBackupPath(dir.path())), *c.backup);
    }
    EXPECT_EQ(ReadBytes(live), unreadable);

    // Once the way is clear, the file is set aside and the career goes back in place.
    for (const auto& name : SaveRejectPaths(dir.path())) fs::remove_all(name);
    LoadResult cleared = LoadRecordFromFile(dir.path(), false);
    EXPECT_EQ(ReadBytes(SaveRejectPath(dir.path())), unreadable);
    // When the save was refused there is no readable record in the folder, so setting the torn
    // file aside is all that can be checked.
    if (c.saves) {
      EXPECT_EQ(cleared.outcome, Outcome::RestoredFromBackup);
      EXPECT_EQ(LoadRecordFromFile(dir.path(), false).outcome, Outcome::Loaded);
    }
  }
}

// The save's file steps, each in turn stopped as a crash would stop it (nothing after it
// runs, nothing is cleaned up) or failing as a system call can. Whatever the step, the next
// start finds a good save and a good backup: the old ones or the new ones.
struct SaveScene {
  const char* name;
  std::optional<int> live;     // the age in player.mrd before the save (none: no file)
  // Use this only with an empty `live`: Prepare writes the torn bytes second, over a good record,
  // while the tests would still expect that record's age.
  bool liveUnreadable;         // player.mrd holds a torn file instead
  bool liveStuck;              // ... that cannot be set aside (a folder is in the way)
  std::optional<int> backup;   // the age in player.mrd.bak before the save
};

// The first scene is also used by index in the two hard link tests, which expect a readable save
// of age 20 to be replaced. Keep it first when adding scenes.
const SaveScene kSaveScenes[] = {
    {"a save replacing a save and its backup", 20, false, false, 19},
    {"the first save after the tutorial", 20, false, false, std::nullopt},
    {"the very first save", std::nullopt, false, false, std::nullopt},
    {"a torn save with a good backup", std::nullopt, true, false, 19},
    {"a torn save that cannot be set aside", std::nullopt, true, true, 19},
};
// Must differ from the ages in the scenes, and so must kNewAge + 1, which the crash test saves
// afterwards. With 19, 20, 21 and 22 the age alone tells which save a file holds.
constexpr int kNewAge = 21;

void Prepare(const fs::path& folder, const SaveScene& c) {
  if (c.live) Put(SaveFilePath(folder), EncodePlayerData(RecordAged(*c.live)));
  if (c.liveUnreadable) Put(SaveFilePath(folder), "torn");
  // All the reject names are blocked, since one free name would be enough to set the torn file
  // aside. The inner folder keeps each one from being empty, so a plain remove cannot clear it.
  if (c.liveStuck) for (const auto& name : SaveRejectPaths(folder)) fs::create_directories(name / "in the way");
  if (c.backup) Put(SaveBackupPath(folder), EncodePlayerData(RecordAged(*c.backup)));
}

// The age the file holds, or nothing when it is missing or unreadable.
std::optional<int> AgeIn(const fs::path& file) {
  std::string why;
  // A missing file must give an empty result and not a test failure, because after a crash either
  // file may rightly be absent.
  auto bytes = ReadWholeFile(file, &why);
  if (!bytes) return std::nullopt;
  auto record = DecodePlayerData(*bytes, nullptr);
  return record ? std::optional<int>(record->pAge) : std::nullopt;
}

// Counts the entries directly in the folder whose name contains ".tmp."; each match adds 1 and
// subfolders are not searched.
int Temporaries(const fs::path& folder) {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    n += entry.path().filename().string().find(".tmp.") != std::string::npos;
  return n;
}

// The options hold a pointer to `steps`, so the caller's FileSteps must outlive the save. Sync is
// on so that the two sync steps are among those taken, stopped and failed.
WriteOptions Synced(const FileSteps* steps) {
  WriteOptions options;
  options.sync = true;
  options.steps = steps;
  return options;
}

// How a step goes when a test does not stop it: on a file system without hard links (vfat)
// a link is refused, and the save keeps its backup as a copy instead.
FileSteps::Outcome Unstopped(FileStep step, bool noLinks) {
  return noLinks && step == FileStep::kLink ? FileSteps::Outcome::kUnsupported
                                            : FileSteps::Outcome::kGo;
}

// The steps a save takes in this scene, when nothing stops it.
std::vector<FileStep> StepsOf(const SaveScene& c, bool noLinks = false) {
  // The result is used as a list of positions to stop at, which works because the same scene takes
  // the same steps in another fresh folder.
  TempFolder dir;
  Prepare(dir.path(), c);
  std::vector<FileStep> taken;
  FileSteps steps{[&](FileStep s) {
    // Recorded before the answer is given, so a refused link is in the list too, followed by the
    // steps of the copy that replaces it.
    taken.push_back(s);
    return Unstopped(s, noLinks);
  }};
  std::string error;
  EXPECT_TRUE(SaveRecordToFile(dir.path(), RecordAged(kNewAge), Synced(&steps), &error)) << error;
  return taken;
}

TEST(SaveFileTest, ASaveSyncsOneFileAndOneFolderAndKeepsTheBackupWithoutCopyingIt) {
  const std::vector<FileStep> steps = StepsOf(kSaveScenes[0]);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), FileStep::kSync), 1);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), FileStep::kSyncFolder), 1);
  // The one file created is the new save's temporary; a backup made by copying would need a
  // second.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), FileStep::kCreate), 1) << "a copy was written";
  // The backup is the replaced save itself, under its second name.
  TempFolder dir;
  Prepare(dir.path(), kSaveScenes[0]);
  // The inode number has to be read before the save, because afterwards player.mrd is a different
  // file.
  struct stat before {};
  ASSERT_EQ(::stat(SaveFilePath(dir.path()).c_str(), &before), 0);
  ASSERT_TRUE(SaveRecordToFile(dir.path(), RecordAged(kNewAge), true, nullptr));
  struct stat backup {};
  ASSERT_EQ(::stat(SaveBackupPath(dir.path()).c_str(), &backup), 0);
  // Equal inode numbers in one folder mean two names for one file, so the backup was linked and
  // not copied.
  EXPECT_EQ(backup.st_ino, before.st_ino);
  EXPECT_EQ(AgeIn(SaveBackupPath(dir.path())), 20);
  EXPECT_EQ(AgeIn(SaveFilePath(dir.path())), kNewAge);
  EXPECT_EQ(Temporaries(dir.path()), 0);
}

TEST(SaveFileTest, WithoutHardLinksTheBackupIsACopyOfTheReplacedSave) {
  TempFolder dir;
  Prepare(dir.path(), kSaveScenes[0]);
  struct stat before {};
  ASSERT_EQ(::stat(SaveFilePath(dir.path()).c_str(), &before), 0);
  std::vector<FileStep> taken;
  FileSteps refused{[&](FileStep s) {
    taken.push_back(s);
    return Unstopped(s, true);
  }};
  std::string error;
  ASSERT_TRUE(SaveRecordToFile(dir.path(), RecordAged(kNewAge), Synced(&refused), &error)) << error;
  // One create is for the new save and the other for the copied backup.
  EXPECT_EQ(std::count(taken.begin(), taken.end(), FileStep::kCreate), 2) << "no copy was written";
  struct stat backup {};
  ASSERT_EQ(::stat(SaveBackupPath(dir.path()).c_str(), &backup), 0);
  EXPECT_NE(backup.st_ino, before.st_ino);
  EXPECT_EQ(AgeIn(SaveBackupPath(dir.path())), 20);
  EXPECT_EQ(AgeIn(SaveFilePath(dir.path())), kNewAge);
  EXPECT_EQ(Temporaries(dir.path()), 0);
}

TEST(SaveFileTest, ACrashAtAnyStepOfASaveLeavesAGoodSaveAndAGoodBackup) {
  for (const bool noLinks : {false, true})
  for (const SaveScene& c : kSaveScenes) {
    const std::vector<FileStep> steps = StepsOf(c, noLinks);
    ASSERT_FALSE(steps.empty()) << c.name;
    // Each position gets its own folder, so a crash never starts from what an earlier one left
    // behind.
    for (size_t stop = 0; stop <= steps.size(); ++stop) {  // steps.size(): no crash
      SCOPED_TRACE(std::string(c.name) + (noLinks ? ", no hard links" : "") +
                   ", crash before step " + std::to_string(stop) +
                   (stop < steps.size() ? std::string(" (") + ToString(steps[stop]) + ")" : ""));
      TempFolder dir;
      Prepare(dir.path(), c);
      size_t at = 0;
      FileSteps crash{[&](FileStep s) {
        // `at` counts the steps asked for so far. With stop = 2, steps 0 and 1 go as usual and the
        // third request gets kCrash.
        return at++ == stop ? FileSteps::Outcome::kCrash : Unstopped(s, noLinks);
      }};
      // The result is ignored on purpose: a crashed process reports nothing, so only the files
      // left in the folder count.
      SaveRecordToFile(dir.path(), RecordAged(kNewAge), Synced(&crash), nullptr);

      // What the next start finds.
      const std::optional<int> live = AgeIn(SaveFilePath(dir.path()));
      const std::optional<int> backup = AgeIn(SaveBackupPath(dir.path()));
      if (c.live) {
        // A good save before: a good save and a good backup after, the old or the new ones.
        ASSERT_TRUE(live == c.live || live == kNewAge) << live.value_or(-1);
        // In the scene without an earlier backup c.backup is empty, so having no backup yet is
        // accepted as the old state.
        ASSERT_TRUE(backup == c.live || backup == c.backup) << backup.value_or(-1);
        // Fixes the order of the steps: the old save must be kept before the new one replaces it.
        // In the first scene a live age of 21 requires a backup of 20; 19 would mean that save 20
        // was lost.
        if (live == kNewAge) {
          EXPECT_EQ(backup, c.live) << "the new save replaced the old before it was kept";
        }
      } else if (c.backup) {
        // A torn save before: the backup or the new save carry the career on.
        EXPECT_TRUE(live == kNewAge || backup == kNewAge || backup == c.backup);
        EXPECT_TRUE(backup == c.backup || backup == kNewAge) << "the backup was lost";
      }
      if (c.liveUnreadable) {
        // The torn file is never written over: it is where it was, or set aside.
        EXPECT_TRUE(ReadBytes(SaveFilePath(dir.path())) == "torn" ||
                    (fs::is_regular_file(SaveRejectPath(dir.path())) &&
                     ReadBytes(SaveRejectPath(dir.path())) == "torn"));
      }
      LoadResult load = LoadRecordFromFile(dir.path(), false);
      // The very first save has neither file before it, so a crash there may leave no record at
      // all.
      if (c.live || c.backup) {
        ASSERT_TRUE(load.record) << "the career is lost";
        // An age missing from the scene becomes -1, which no record here has, so it cannot match
        // by accident.
        EXPECT_TRUE(load.record->pAge == kNewAge || load.record->pAge == c.live.value_or(-1) ||
                    load.record->pAge == c.backup.value_or(-1));
      }
      // The game goes on: the next save works and leaves no temporaries behind.
      std::string error;
      // This overload also removes the leftovers of crashed writers, which is why no temporaries
      // may remain even though the crash cleaned up nothing.
      EXPECT_TRUE(SaveRecordToFile(dir.path(), RecordAged(kNewAge + 1), true, &error)) << error;
      EXPECT_EQ(Temporaries(dir.path()), 0);
      // A torn file that is still blocked keeps its place and the record goes to the backup, so
      // player.mrd cannot hold the new age.
      if (!c.liveStuck) {
        EXPECT_EQ(AgeIn(SaveFilePath(dir.path())), kNewAge + 1);
      }
    }
  }
}

TEST(SaveFileTest, AFailingStepOfASaveLeavesTheOldFilesAndNoTemporary) {
  for (const bool noLinks : {false, true})
  for (const SaveScene& c : kSaveScenes) {
    const std::vector<FileStep> steps = StepsOf(c, noLinks);
    for (size_t failing = 0; failing < steps.size(); ++failing) {
      SCOPED_TRACE(std::string(c.name) + (noLinks ? ", no hard links" : "") + ", failing step " +
                   std::to_string(failing) + " (" + ToString(steps[failing]) + ")");
      TempFolder dir;
      Prepare(dir.path(), c);
      const std::string liveBefore = ReadBytes(SaveFilePath(dir.path()));
      const std::string backupBefore = ReadBytes(SaveBackupPath(dir.path()));
      size_t at = 0;
      FileSteps fail{[&](FileStep s) {
        // Unlike kCrash, kFail lets the save carry on and clean up after itself, so the
        // temporaries must be gone as soon as it returns.
        return at++ == failing ? FileSteps::Outcome::kFail : Unstopped(s, noLinks);
      }};
      std::string error;
      const bool saved = SaveRecordToFile(dir.path(), RecordAged(kNewAge), Synced(&fail), &error);
      EXPECT_EQ(Temporaries(dir.path()), 0);
      if (steps[failing] == FileStep::kSyncFolder) {
        // The new file is in place already; its folder's sync only makes it last sooner.
        EXPECT_TRUE(saved) << error;
        continue;
      }
      // Here kRename has to be the step that moves a torn file aside. If putting the new save in
      // place were reported as kRename too, the scenes with a good save would fail on the "torn"
      // check.
      if (steps[failing] == FileStep::kRename) {
        // A torn save that cannot be set aside stays as it is; the career goes to the backup.
        EXPECT_TRUE(saved) << error;
        EXPECT_EQ(ReadBytes(SaveFilePath(dir.path())), "torn");
        EXPECT_EQ(AgeIn(SaveBackupPath(dir.path())), kNewAge);
        continue;
      }
      // Failure of any other step must fail the save. That includes a link that fails with kFail:
      // only kUnsupported makes the save fall back to a copy.
      EXPECT_FALSE(saved);
      EXPECT_NE(error, "");
      if (c.live) {
        EXPECT_EQ(ReadBytes(SaveFilePath(dir.path())), liveBefore);
      }
      if (c.backup) {
        // The old backup, or the old save kept as the backup just before the failure.
        const std::string backup = ReadBytes(SaveBackupPath(dir.path()));
        EXPECT_TRUE(backup == backupBefore || backup == liveBefore);
      }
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
  // none.mrd is never created, so the last case is a file that cannot be opened, next to one that
  // opens but does not decode.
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
      // Needed for the check below: on an empty string size() - 1 wraps around to npos, which is
      // also what find returns, and the two would compare equal.
      ASSERT_FALSE(reason.empty());
      // The first line break must be the last character, so the reason is exactly one finished
      // line. "why\n" has size 4 and its line break at 3.
      EXPECT_EQ(reason.find('\n'), reason.size() - 1) << reason;
      EXPECT_NE(reason.find(c.file.string()), std::string::npos) << reason;
    }
  }
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// Runs `body` as a user other than root when the test runs as root (root opens any file);
// its result, or nothing when that user cannot be taken.
std::optional<bool> AsAnotherUser(const std::function<bool()>& body) {
  // The child can only answer through its exit status: 0 for true, 1 for false, 3 when the other
  // user could not be taken. The body therefore returns a bool, as a gtest failure recorded in the
  // child would not reach the parent.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group is changed first, because a process that has given up root may no longer change
    // it. The child leaves with _exit, which runs no destructors or exit handlers, so the parent's
    // temporary folder is not removed from under it.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 3)
    return std::nullopt;
  return WEXITSTATUS(status) == 0;
}

TEST(SaveFileTest, ASaveThisUserMayNotOpenIsLeftAsItIsNotSetAside) {
  TempFolder dir;
  ASSERT_TRUE(SaveRecordToFile(dir.path(), RecordAged(20), false, nullptr));
  ASSERT_TRUE(SaveRecordToFile(dir.path(), RecordAged(21), false, nullptr));
  const fs::path live = SaveFilePath(dir.path());
  const std::string before = ReadBytes(live), backup = ReadBytes(SaveBackupPath(dir.path()));
  // The other user must own the folder to be able to rename and create files in it. Otherwise the
  // save might stay put merely for lack of rights to the folder, and the test would prove nothing.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir.path().c_str(), 65534, 65534), 0);
  }
  fs::permissions(live, fs::perms::none);
  const std::optional<bool> held = AsAnotherUser([&] {
    const LoadResult load = LoadRecordFromFile(dir.path(), false);
    std::string error;
    const bool saved = SaveRecordToFile(dir.path(), RecordAged(22), false, &error);
    // MentionsFile can only be true when there is at least one error, so it has to come before
    // errors.front().
    return load.outcome == Outcome::NoAccess && !load.record && MentionsFile(load.errors, live) &&
           load.errors.front().find("left as it is") != std::string::npos && !saved &&
           error.find("Permission denied") != std::string::npos;
  });
  if (!held) GTEST_SKIP() << "root cannot become another user here";
  EXPECT_TRUE(*held) << "the load or the save took the closed save for a damaged one";
  // Reading is allowed again before the comparison, as a test not run as root could not open the
  // file either.
  fs::permissions(live, fs::perms::owner_read | fs::perms::owner_write);
  // Neither moved, restored over, nor written.
  EXPECT_EQ(ReadBytes(live), before);
  EXPECT_EQ(ReadBytes(SaveBackupPath(dir.path())), backup);
  for (const fs::path& name : SaveRejectPaths(dir.path())) EXPECT_FALSE(fs::exists(name)) << name;
}

TEST(SaveFileTest, ASaveThatIsALinkIsSavedThroughTheLink) {
  TempFolder dir;
  const fs::path elsewhere = dir.path() / "elsewhere";
  fs::create_directories(elsewhere);
  const fs::path data = dir.path() / "data";
  fs::create_directories(data);
  const struct {
    const char* what;
    bool dangling;
  } cases[] = {{"a link to a save", false}, {"a link to no file yet", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all on a symbolic link removes the link and not the file it leads to, so the target
    // has to be removed separately below.
    for (const auto& entry : fs::directory_iterator(data)) fs::remove_all(entry.path());
    const fs::path target = elsewhere / (std::string(c.dangling ? "new" : "old") + ".mrd");
    fs::remove(target);
    if (!c.dangling) Put(target, EncodePlayerData(RecordAged(20)));
    fs::create_symlink(target, SaveFilePath(data));
    bool link = false;
    // In the second case the target does not exist yet, so finding the write target must not
    // depend on the file being there.
    EXPECT_EQ(SaveWriteTarget(data, &link), target);
    EXPECT_TRUE(link);
    ASSERT_TRUE(SaveRecordToFile(data, RecordAged(21), false, nullptr));
    // Still a link, and the career is in its file; the backup is the old save itself.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(SaveFilePath(data))));
    EXPECT_EQ(DecodePlayerData(ReadBytes(target), nullptr)->pAge, 21);
    // A link to no file has no old save to keep, so a backup is expected only in the first case.
    // It lies beside the link in `data`, not beside the target.
    if (!c.dangling) {
      EXPECT_EQ(DecodePlayerData(ReadBytes(SaveBackupPath(data)), nullptr)->pAge, 20);
    }
    LoadResult load = LoadRecordFromFile(data, false);
    ASSERT_TRUE(load.record);
    EXPECT_EQ(load.record->pAge, 21);
    ASSERT_EQ(load.notes.size(), 1u);
    EXPECT_NE(load.notes[0].find("through the link"), std::string::npos) << load.notes[0];
  }
}

TEST(SaveFileTest, ABackupNameTakenByWhatIsNoFileIsSetAsideAndTheSaveGoesOn) {
  TempFolder dir;
  ASSERT_TRUE(SaveRecordToFile(dir.path(), RecordAged(20), false, nullptr));
  const fs::path backup = SaveBackupPath(dir.path());
  // A folder with something in it, so that the check below can tell whether it was moved with its
  // contents or replaced by an empty one.
  fs::create_directories(backup / "inside");
  std::string error, note;
  ASSERT_TRUE(SaveRecordToFile(dir.path(), RecordAged(21), false, &error, &note)) << error;
  EXPECT_NE(note.find("is not a file: kept as"), std::string::npos) << note;
  EXPECT_TRUE(fs::is_directory(dir.path() / "player.mrd.bak.bad" / "inside"));
  // With the folder out of the way the backup name is free again and takes the replaced save, as
  // in any other save.
  EXPECT_EQ(DecodePlayerData(ReadBytes(backup), nullptr)->pAge, 20);
  EXPECT_EQ(DecodePlayerData(ReadBytes(SaveFilePath(dir.path())), nullptr)->pAge, 21);
}

TEST(SaveFileTest, EachDamagedSaveIsKeptUnderANameOfItsOwnUpToTheBound) {
  TempFolder dir;
  const fs::path live = SaveFilePath(dir.path());
  const std::vector<fs::path> names = SaveRejectPaths(dir.path());
  ASSERT_EQ(names.size(), std::size_t(kKeptRejects));
  // With kKeptRejects at 5 this writes "torn 1" to "torn 7". The first four keep their names,
  // "torn 5" takes the last one, and 6 and then 7 replace it there.
  for (int n = 1; n <= kKeptRejects + 2; ++n) {
    // The load of the previous round moved its file aside, so each round puts a new damaged save
    // under the free name.
    Put(live, "torn " + std::to_string(n));
    (void)LoadRecordFromFile(dir.path(), false);
  }
  // The first ones as they were; the last name holds the newest.
  for (int n = 1; n < kKeptRejects; ++n) EXPECT_EQ(ReadBytes(names[std::size_t(n - 1)]), "torn " + std::to_string(n));
  EXPECT_EQ(ReadBytes(names.back()), "torn " + std::to_string(kKeptRejects + 2));
  EXPECT_FALSE(fs::exists(SaveRejectPath(dir.path()).string() + "." + std::to_string(kKeptRejects + 1)));
}

TEST(SaveFileTest, ASaveLargerThanAnyCareerIsRefusedBeforeItIsRead) {
  TempFolder dir;
  const fs::path live = SaveFilePath(dir.path());
  Put(live, EncodePlayerData(RecordAged(20)));
  // The file still begins with a complete good record, so its size alone must get it refused. The
  // cast to off_t comes before the shift because 2 << 30 does not fit a 32-bit int.
  ASSERT_EQ(::truncate(live.c_str(), off_t(2) << 30), 0);  // 2 GB, sparse
  Put(SaveBackupPath(dir.path()), EncodePlayerData(RecordAged(19)));
  const auto start = std::chrono::steady_clock::now();
  LoadResult load = LoadRecordFromFile(dir.path(), false);
  // The time limit stands in for "not read": checking the size and renaming the file do not depend
  // on its length, while reading or copying 2 GB does.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(load.outcome, Outcome::RestoredFromBackup);
  ASSERT_TRUE(load.record);
  EXPECT_EQ(load.record->pAge, 19);
  EXPECT_TRUE(MentionsFile(load.errors, live));
  EXPECT_EQ(fs::file_size(SaveRejectPath(dir.path())), std::uintmax_t(2) << 30);  // kept as it was
  std::ostringstream out, err;
  EXPECT_EQ(DumpSaveFile(SaveRejectPath(dir.path()), out, err), 1);
  // 1048576 is kLargestSave, 1 << 20, written out as the message shows it; a change of the limit
  // has to be made here too.
  EXPECT_NE(err.str().find("more than the 1048576"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace tl
