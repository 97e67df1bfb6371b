#include "career/save_system.h"

#include <cerrno>
#include <chrono>
#include <set>

#include "career/club_data.h"
#include "career/nrbf.h"
#include "career/player.h"
#include "career/save_file.h"
#include "career/save_status.h"
#include "career/save_times.h"
#include "career/season_ledger.h"
#include "career/team.h"
#include "career/settings_keys.h"
#include "engine/core/engine.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/write_through.h"

namespace tl {
namespace {

// The save file's record as this engine last read or wrote it, and in which of its runs
// (Engine::CurrentRun). During a run nothing but the game changes the file, so the loads of
// the rest of that run take the record from here instead of reading the file again (a hub
// entry reads it half a dozen times).
struct SaveFileMemory {
  uint64_t run = 0;
  std::optional<PlayerData> record;  // player.mrd's record, as a load reads it back
  // The temporaries crashed writers left in the folder were looked for: once per engine is
  // enough (the first save removes those of crashes before this game started; one that
  // crashes while it runs leaves its temporary to the next game's first save).
  bool leftoversRemoved = false;
  // The career the game last saved when that save failed: until a save succeeds, the loads
  // of this engine take it instead of the older record on disk, so that the game goes on
  // from where it is and not from the last save that reached the disk.
  std::optional<PlayerData> unsaved;
  // A save that is a link, and the texts a load cut, were said once (every load of the
  // same file would say them again).
  bool linkSaid = false;
  std::set<std::string> cutsSaid;
};

// The texts' bounds for the configured clubs and sides.
TextBounds BoundsOf(Engine& engine) {
  if (const GameData* data = engine.services.Find<GameData>())
    return TextBoundsFor(data->clubs, data->nationalTeams);
  return TextBounds{};
}

// The message of a save's problem, for the log.
const char* Consequence(SaveStatus::Problem problem) {
  switch (problem) {
    case SaveStatus::Problem::kDiskFull: return "the disk is full";
    case SaveStatus::Problem::kReadOnly: return "the data folder cannot be written";
    case SaveStatus::Problem::kOther: return "the disk refused the file";
    case SaveStatus::Problem::kNone: break;
  }
  return "";
}

// Notes how the save went in the engine's SaveStatus, logging each change: a save that
// failed (and what the game does about it), and the first that succeeds after failures.
void NoteOutcome(Engine& engine, bool saved, int errorNumber, const std::string& error) {
  SaveStatus& status = engine.services.Get<SaveStatus>();
  if (saved) {
    if (status.problem == SaveStatus::Problem::kNone) return;
    engine.log.Info("career saved again after " + std::to_string(status.failedSaves) +
                    (status.failedSaves == 1 ? " failed save" : " failed saves"));
    status = SaveStatus{SaveStatus::Problem::kNone, "", 0, status.changes + 1};
    return;
  }
  const SaveStatus::Problem problem = SaveStatus::ProblemFor(errorNumber);
  ++status.failedSaves;
  status.detail = error;
  if (problem != status.problem) {
    status.problem = problem;
    ++status.changes;
    engine.log.Error(std::string("career not saved (") + Consequence(problem) +
                     "): the previous save and its backup are kept; the game goes on and "
                     "saves again at the next save point");
  }
}

// Keeps what a load of the file found damaged or missing, for the main menu to tell.
void NoteDamage(Engine& engine, const LoadResult& result) {
  using Kind = DamagedSave::Kind;
  using Outcome = LoadResult::Outcome;
  Kind kind = Kind::kNone;
  if (result.outcome == Outcome::ReadFromBackup) kind = Kind::kReadFromBackup;
  else if (!result.setAsideAs.empty())
    kind = result.outcome == Outcome::RestoredFromBackup ? Kind::kRestored : Kind::kNotRestored;
  else if (result.outcome == Outcome::RestoredFromBackup) kind = Kind::kMissingRestored;
  if (kind == Kind::kNone) return;
  DamagedSave& damage = engine.services.Get<DamagedSave>();
  damage.kind = kind;
  damage.keptAs = kind == Kind::kReadFromBackup ? SaveFilePath(engine.playerDataDir).filename().string()
                                                : result.setAsideAs.filename().string();
  damage.told = false;
}

// Saves `record`, logging a failure (after `failure`) and a save that had to go to the backup.
void Save(Engine& engine, const PlayerData& record, const char* failure) {
  std::string error, note;
  SaveFileMemory& memory = engine.services.Get<SaveFileMemory>();
  memory.record.reset();
  WriteOptions options;
  options.sync = true;
  options.removeLeftovers = !memory.leftoversRemoved;
  memory.leftoversRemoved = true;
  if (FileSteps* steps = engine.services.Find<FileSteps>()) options.steps = steps;
  const bool saved = SaveRecordToFile(engine.playerDataDir, record, options, &error, &note);
  const int errorNumber = errno;
  if (!saved) {
    engine.log.Error(std::string(failure) + ": " + error);
    memory.unsaved = record;
  } else {
    memory.unsaved.reset();
    if (!note.empty()) {
      engine.log.Error(note);
    } else if (const uint64_t run = engine.CurrentRun()) {
      memory.run = run;
      memory.record = DecodePlayerData(EncodePlayerData(record), nullptr);
    }
  }
  NoteOutcome(engine, saved, errorNumber, error);
}

}  // namespace

void SaveSystem::NoteWriteThrough(Engine& engine) {
  WriteThrough* store = InstalledWriteThrough();
  if (!store) return;
  const std::optional<WriteThroughOutcome> outcome = store->TakeOutcome();
  if (!outcome) return;
  if (!outcome->stored)
    engine.log.Error("the data folder's storage did not keep the files: " + outcome->detail);
  NoteOutcome(engine, outcome->stored, outcome->errorNumber, outcome->detail);
}

void SaveSystem::SavePlayer(const Player& player) {
  Engine& engine = player.GetEngine();
  SaveTimes* times = engine.services.Find<SaveTimes>();
  const auto start = times ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
  PlayerData record = PlayerDataFrom(player);
  // Quitting (or pausing) in the middle of a match saves the career as it was before it:
  // a match left before full time is played again, whether the game quits or is killed.
  player.KeepMatchUnplayed(record);
  engine.settings.RetryWrite();  // the options' file too, when the disk refused it before
  Save(engine, record, "career not saved");
  if (times) {
    ++times->saves;
    times->seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // The season ledger beside the save, after it: its own failure is only logged.
  SeasonLedger::NoteSaved(engine, record,
                          player.playerTeam && player.playerTeam->teamName
                              ? std::string_view(*player.playerTeam->teamName)
                              : std::string_view());
}

std::optional<PlayerData> SaveSystem::LoadPlayer(Engine& engine) {
  SaveFileMemory& memory = engine.services.Get<SaveFileMemory>();
  const uint64_t run = engine.CurrentRun();
  LoadResult result;
  if (memory.unsaved) {
    result.record = memory.unsaved;
    result.outcome = LoadResult::Outcome::Loaded;
  } else if (run != 0 && memory.run == run && memory.record) {
    result.record = memory.record;
    result.outcome = LoadResult::Outcome::Loaded;
  } else {
    result = LoadRecordFromFile(engine.playerDataDir);
    NoteDamage(engine, result);
    memory.run = run;
    memory.record.reset();
    if (run != 0 && result.outcome == LoadResult::Outcome::Loaded) memory.record = result.record;
  }
  for (const std::string& line : result.errors) engine.log.Error(line);
  for (const std::string& line : result.notes) {
    const bool aboutTheLink = line.find(" is a link to ") != std::string::npos;
    if (aboutTheLink && memory.linkSaid) continue;
    memory.linkSaid = memory.linkSaid || aboutTheLink;
    engine.log.Info(line);
  }
  if (result.outcome == LoadResult::Outcome::NoAccess) {
    // Not a damaged save: nothing is set aside, nothing written, no new career begun over
    // it. The game stops and says why (the line above); the player gives the file back.
    engine.Stop("the career cannot be read, so the game stops and leaves its files as they are");
    return std::nullopt;
  }
  if (result.record) {
    const std::filesystem::path backup = SaveBackupPath(engine.playerDataDir);
    if (result.outcome == LoadResult::Outcome::RestoredFromBackup)
      engine.log.Info("career restored from " + backup.string());
    if (result.outcome == LoadResult::Outcome::ReadFromBackup)
      engine.log.Info("career read from " + backup.string());
    // A file may hold any value; the career only ever sees values it could have reached.
    const std::filesystem::path read = result.outcome == LoadResult::Outcome::ReadFromBackup
                                           ? backup
                                           : SaveFilePath(engine.playerDataDir);
    for (const std::string& line : ClampToReach(*result.record))
      engine.log.Error("save file " + read.string() + " holds " + line);
    for (const std::string& line : CutToBounds(*result.record, BoundsOf(engine)))
      if (memory.cutsSaid.insert(line).second)
        engine.log.Error("save file " + read.string() + " holds " + line);
    return std::move(result.record);
  }

  // A first launch, or a career that is gone: no error of the player's.
  engine.log.Note("No save files found");
  engine.settings.Set(settings_keys::kTutorial, 0);
  // The default file holds a record with construction defaults only. This record is
  // part of no scene: it claims no live instance and subscribes to nothing.
  const Player fresh;
  Save(engine, PlayerDataFrom(fresh), "default save not written");
  return std::nullopt;
}

PlayerData SaveSystem::LoadPlayerOrDefault(Engine& engine) {
  if (auto record = LoadPlayer(engine)) return std::move(*record);
  return PlayerData{};
}

}  // namespace tl
