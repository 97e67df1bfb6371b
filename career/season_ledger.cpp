/*
 * Turns the career record into per-season entries, stores them as JSON and reads them back with
 * checks on each value. On a save, NoteSaved takes the ledger from the engine's LedgerCopy or from
 * disk, lets Note update the current season's entry, and writes only if the resulting text differs
 * from the file's. The entries stay sorted by age with one per age; Season and FromJson both keep
 * to that. Ledger failures go to the log or an error string and don't stop the caller.
 */
#include "career/season_ledger.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "career/player.h"
#include "engine/core/engine.h"
#include "engine/platform/atomic_file.h"

namespace tl {
namespace {

using nlohmann::json;

constexpr int kLedgerVersion = 1;

// The ledger as last read or written by this engine, with the file's identity then: a save
// whose file is still that one (same inode, size and time) reads nothing again.
struct LedgerCopy {
  std::filesystem::path file;
  dev_t device = 0;
  ino_t inode = 0;
  // No real file has this size, so a copy that was never kept matches nothing.
  off_t size = -1;
  timespec changed{};
  // The exact text of the file, which NoteSaved compares with the newly made text to decide
  // whether to write.
  std::string bytes;
  SeasonLedger ledger;

  // stat follows links, so for a linked ledger the identity is that of the file the link leads to.
  static bool Identify(const std::filesystem::path& f, struct stat* out) {
    return stat(f.c_str(), out) == 0;
  }
  bool Matches(const std::filesystem::path& f, const struct stat& st) const {
    return f == file && st.st_dev == device && st.st_ino == inode && st.st_size == size &&
           st.st_mtim.tv_sec == changed.tv_sec && st.st_mtim.tv_nsec == changed.tv_nsec;
  }
  void Keep(const std::filesystem::path& f, std::string b, SeasonLedger l) {
    struct stat st{};
    if (!Identify(f, &st)) {
      // Without an identity the copy can't be trusted later; an empty path makes Matches false and
      // forces a read next time.
      file.clear();
      return;
    }
    file = f;
    device = st.st_dev;
    inode = st.st_ino;
    size = st.st_size;
    changed = st.st_mtim;
    bytes = std::move(b);
    ledger = std::move(l);
  }
};

// The number under `key` when it is one within [lo, hi]; nothing otherwise.
template <typename T>
std::optional<T> NumberAt(const json& o, const char* key, T lo, T hi) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number()) return std::nullopt;
  double v = it->get<double>();
  // The range is checked while the value is still a double, because converting one that doesn't
  // fit the target type is undefined. NaN would pass both comparisons, hence isfinite.
  if (!std::isfinite(v) || v < double(lo) || v > double(hi)) return std::nullopt;
  return T(v);
}

bool FlagAt(const json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_boolean() && it->get<bool>();
}

// A missing, negative or over-large count reads as 0 and doesn't reject the season.
int CountAt(const json& o, const char* key) { return NumberAt<int>(o, key, 0, 1000000).value_or(0); }

}  // namespace

// Example: a record aged 19 with the rise done gives 18 at match 14 and at 0, but 19 at match 1 of
// the next season.
int SeasonAgeOf(int age, bool ageRaised, int matchCount) {
  // Between seasons (no match yet) the record still stands at the season just ended.
  return ageRaised && (matchCount >= kLeagueMatches || matchCount == 0) ? age - 1 : age;
}

std::filesystem::path SeasonLedger::PathIn(const std::filesystem::path& dataFolder) {
  return dataFolder / "seasons.json";
}

// Finds the entry for this age or inserts an empty one before the first older season, so the list
// stays ascending: with 17 and 19 held, 18 goes between them. The reference is valid only until
// the next insertion.
LedgerSeason& SeasonLedger::Season(int age) {
  auto it = std::find_if(seasons_.begin(), seasons_.end(),
                         [&](const LedgerSeason& s) { return s.age >= age; });
  if (it != seasons_.end() && it->age == age) return *it;
  LedgerSeason fresh;
  fresh.age = age;
  return *seasons_.insert(it, fresh);
}

// Can be called repeatedly during a season: each call overwrites the rating and overall, while the
// placing freezes at the league's end and cup flags, once set, stay set for the entry.
void SeasonLedger::Note(const PlayerData& record, std::string_view club) {
  const int count = record.pMatchCount;
  if (count < 1) return;  // between seasons: the figures were cleared for the next one
  const int age = SeasonAgeOf(record.pAge, record.pAgeCont, count);
  LedgerSeason& s = Season(age);
  // An entry just made by Season has placedAfter 0 and an empty club, so it takes this path too
  // and gets its starting totals from the record.
  if (s.club != club || s.placedAfter == 0) {
    // A season first seen (or a club the ledger did not have for it): its wins count from here.
    s = LedgerSeason{};
    s.age = age;
    s.club = std::string(club);
    s.championsCupsBefore = record.pChampL;
    s.euroCupsBefore = record.pEuroL;
    s.worldCupsBefore = record.pWorldC;
    s.goldenBallsBefore = record.pHasDor;
  }
  s.rating = record.pScore;
  s.overall = record.pOvr;
  // Once placedAfter reaches kLeagueMatches the placing is final; later saves may carry cleared or
  // new points and must not change it.
  if (s.placedAfter < kLeagueMatches) {
    const std::array<int, 9> others = {record.ptP1, record.ptP2, record.ptP3, record.ptP4, record.ptP5,
                                       record.ptP6, record.ptP7, record.ptP8, record.ptP9};
    int above = int(std::count_if(others.begin(), others.end(), [&](int p) { return p > record.ppT; }));
    // Only clubs with strictly more points count, so a tie doesn't lower the place: 20 points
    // against a single 25 gives place 2.
    s.place = above + 1;
    // Counts past the league are cup steps, so a season first placed at count 13 is stored as 10,
    // the final mark.
    s.placedAfter = std::min(count, kLeagueMatches);
  }
  // The cup places are taken at the league's end; before it the flags may still be last season's.
  if (count >= kLeagueMatches) {
    s.championsCup = s.championsCup || record.pChampionsL;
    s.euroCup = s.euroCup || record.pEuL;
    s.worldCup = s.worldCup || record.pIsOnWorldC;
  }
  // Career total now less the total when the season was first noted: 2 before and 3 now is one
  // win. A total below the starting one counts as no wins.
  s.championsCupsWon = std::max(0, record.pChampL - s.championsCupsBefore);
  s.euroCupsWon = std::max(0, record.pEuroL - s.euroCupsBefore);
  s.worldCupsWon = std::max(0, record.pWorldC - s.worldCupsBefore);
  s.goldenBallWon = s.goldenBallWon || record.pHasDor > s.goldenBallsBefore;
  // A cup won was also played in, even when the record's own flag is not set at this save.
  if (s.championsCupsWon > 0) s.championsCup = true;
  if (s.euroCupsWon > 0) s.euroCup = true;
  if (s.worldCupsWon > 0) s.worldCup = true;
}

void SeasonLedger::NoteGoldenBall(int age, int place, bool won) {
  auto it = std::find_if(seasons_.begin(), seasons_.end(), [&](const LedgerSeason& s) { return s.age == age; });
  if (it == seasons_.end()) return;  // a season the ledger does not hold: nothing to add to
  it->goldenBallPlace = place;
  it->goldenBallWon = it->goldenBallWon || won;
}

const LedgerSeason* SeasonLedger::Find(int age, std::string_view club) const {
  for (const LedgerSeason& s : seasons_)
    if (s.age == age && s.club == club) return &s;
  return nullptr;
}

// The same ledger gives the same text, as the JSON object keeps its keys sorted; NoteSaved relies
// on this to spot an unchanged file. Optional figures that are unset are left out.
std::string SeasonLedger::ToJson() const {
  json seasons = json::array();
  for (const LedgerSeason& s : seasons_) {
    json o = {{"age", s.age}, {"club", s.club}};
    if (s.rating) o["rating"] = *s.rating;
    if (s.overall) o["overall"] = *s.overall;
    // The placing and the match count it was taken at are written together, since FromJson accepts
    // neither alone.
    if (s.place) o["place"] = *s.place, o["placedAfter"] = s.placedAfter;
    o["championsCup"] = s.championsCup;
    o["euroCup"] = s.euroCup;
    o["worldCup"] = s.worldCup;
    o["championsCupsWon"] = s.championsCupsWon;
    o["euroCupsWon"] = s.euroCupsWon;
    o["worldCupsWon"] = s.worldCupsWon;
    if (s.goldenBallPlace) o["goldenBallPlace"] = *s.goldenBallPlace;
    o["goldenBallWon"] = s.goldenBallWon;
    // The order of these four totals must match the `into` array in FromJson.
    o["before"] = {s.championsCupsBefore, s.euroCupsBefore, s.worldCupsBefore, s.goldenBallsBefore};
    seasons.push_back(std::move(o));
  }
  return json{{"version", kLedgerVersion}, {"seasons", std::move(seasons)}}.dump(1) + "\n";
}

// Structural faults reject the whole ledger; a bad figure inside a season is only dropped or set
// to its default.
std::optional<SeasonLedger> SeasonLedger::FromJson(std::string_view text, std::string* error) {
  // With exceptions turned off, a parse failure comes back as a discarded value, tested below.
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  auto fail = [&](const char* why) -> std::optional<SeasonLedger> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (doc.is_discarded()) return fail("not JSON");
  if (!doc.is_object() || !doc.contains("seasons") || !doc["seasons"].is_array())
    return fail("no list of seasons");
  // A missing or out-of-range version gives an empty optional, which also differs from
  // kLedgerVersion and is refused.
  if (NumberAt<int>(doc, "version", 1, 1000) != kLedgerVersion) return fail("not a ledger this game reads");
  SeasonLedger ledger;
  for (const json& o : doc["seasons"]) {
    if (!o.is_object()) return fail("a season that is not an object");
    std::optional<int> age = NumberAt<int>(o, "age", 0, 200);
    auto club = o.find("club");
    if (!age || club == o.end() || !club->is_string()) return fail("a season without its age and club");
    // Season and NoteGoldenBall look entries up by age alone, so two entries of one age would be
    // ambiguous even at different clubs.
    if (std::any_of(ledger.seasons_.begin(), ledger.seasons_.end(),
                    [&](const LedgerSeason& s) { return s.age == *age; }))
      return fail("a season twice");
    LedgerSeason s;
    s.age = *age;
    s.club = club->get<std::string>();
    s.rating = NumberAt<float>(o, "rating", 0.0f, 5.0f);
    s.overall = NumberAt<float>(o, "overall", 0.0f, 100.0f);
    s.place = NumberAt<int>(o, "place", 1, 10);
    s.placedAfter = s.place ? NumberAt<int>(o, "placedAfter", 1, kLeagueMatches).value_or(0) : 0;
    // A placing without a valid match count is dropped, so the next Note starts the season's entry
    // anew.
    if (s.place && s.placedAfter == 0) s.place.reset();
    s.championsCup = FlagAt(o, "championsCup");
    s.euroCup = FlagAt(o, "euroCup");
    s.worldCup = FlagAt(o, "worldCup");
    s.championsCupsWon = CountAt(o, "championsCupsWon");
    s.euroCupsWon = CountAt(o, "euroCupsWon");
    s.worldCupsWon = CountAt(o, "worldCupsWon");
    s.goldenBallPlace = NumberAt<int>(o, "goldenBallPlace", 1, 6);
    s.goldenBallWon = FlagAt(o, "goldenBallWon");
    if (auto b = o.find("before"); b != o.end() && b->is_array() && b->size() == 4) {
      std::array<int*, 4> into = {&s.championsCupsBefore, &s.euroCupsBefore, &s.worldCupsBefore,
                                  &s.goldenBallsBefore};
      // Each total is checked alone; a bad one keeps its default of 0 while the others are still
      // taken.
      for (size_t i = 0; i < 4; ++i)
        if ((*b)[i].is_number_integer() && (*b)[i].get<long long>() >= 0 &&
            (*b)[i].get<long long>() <= 1000000)
          *into[i] = int((*b)[i].get<long long>());
    }
    ledger.seasons_.push_back(std::move(s));
  }
  // Season's search for the insertion point needs ascending ages, and the file may list them in
  // another order.
  std::sort(ledger.seasons_.begin(), ledger.seasons_.end(),
            [](const LedgerSeason& a, const LedgerSeason& b) { return a.age < b.age; });
  return ledger;
}

namespace {

// A ledger that is a link is written through it, as the save is.
std::filesystem::path ThroughLink(const std::filesystem::path& file) {
  const std::filesystem::path target = WriteTargetOf(file);
  // An empty target means there is no other path to write to, so the file's own path is used.
  return target.empty() ? file : target;
}

}  // namespace

SeasonLedger SeasonLedger::Read(const std::filesystem::path& dataFolder, std::string* error) {
  const std::filesystem::path file = PathIn(dataFolder);
  std::string readError, why;
  std::optional<std::string> bytes = ReadWholeFile(file, &readError, nullptr, kLargestLedger);
  if (!bytes) {
    // A read that fails without a message, as for a missing file, is not reported as an error.
    if (!readError.empty() && error) *error = readError;
    return {};
  }
  if (std::optional<SeasonLedger> ledger = FromJson(*bytes, &why)) return *ledger;
  if (error) *error = file.string() + ": " + why;
  return {};
}

bool SeasonLedger::Write(const std::filesystem::path& dataFolder, std::string* error) const {
  return WriteFileAtomically(ThroughLink(PathIn(dataFolder)), ToJson(), false, error);
}

void SeasonLedger::NoteSaved(Engine& engine, const PlayerData& record, std::string_view club) {
  // Note would change nothing between seasons, so the file isn't even looked at.
  if (record.pMatchCount < 1 || engine.playerDataDir.empty()) return;
  const std::filesystem::path file = PathIn(engine.playerDataDir);
  LedgerCopy& copy = engine.services.Get<LedgerCopy>();
  std::string error, why;
  std::optional<std::string> bytes;
  SeasonLedger ledger;
  struct stat st{};
  if (LedgerCopy::Identify(file, &st) && copy.Matches(file, st)) {
    // The file is still the one last kept, so neither reading nor parsing is needed.
    bytes = copy.bytes;
    ledger = copy.ledger;
  } else {
    bytes = ReadWholeFile(file, &error, nullptr, kLargestLedger);
    if (bytes) {
      if (std::optional<SeasonLedger> read = FromJson(*bytes, &why)) ledger = std::move(*read);
      else error = file.string() + ": " + why;
    }
  }
  if (!error.empty()) engine.log.Info("season ledger ignored and started afresh: " + error);
  ledger.Note(record, club);
  // Most saves change nothing of the season's final figures: the file is left as it is.
  std::string text = ledger.ToJson();
  // An error rules out the shortcut, so a damaged file is always replaced.
  if (bytes && error.empty() && text == *bytes) {
    // The file was read from disk this time; keeping it spares the next save that read.
    if (!copy.Matches(file, st)) copy.Keep(file, std::move(text), std::move(ledger));
    return;
  }
  // It may still hold the reason the old ledger was ignored, which is already logged.
  error.clear();
  if (!WriteFileAtomically(ThroughLink(file), text, false, &error)) {
    engine.log.Info("season ledger not written: " + error);
    return;
  }
  // Keep takes the file's identity again, because the write has changed it.
  copy.Keep(file, std::move(text), std::move(ledger));
}

// Unlike NoteSaved, this leaves a damaged ledger as it is. It bypasses the LedgerCopy; the changed
// file no longer matches that copy, so the next NoteSaved reads it again.
void SeasonLedger::NoteCeremony(Engine& engine, int age, int place, bool won) {
  if (engine.playerDataDir.empty()) return;
  std::string error;
  SeasonLedger ledger = Read(engine.playerDataDir, &error);
  if (!error.empty()) {
    engine.log.Info("season ledger ignored: " + error);
    return;
  }
  ledger.NoteGoldenBall(age, place, won);
  if (!ledger.Write(engine.playerDataDir, &error)) engine.log.Info("season ledger not written: " + error);
}

void SeasonLedger::StartAfresh(Engine& engine) {
  if (engine.playerDataDir.empty()) return;
  std::string error;
  // Writes a valid ledger with no seasons over the old one, so the former career's entries can't
  // mix with the new one's.
  if (!SeasonLedger{}.Write(engine.playerDataDir, &error))
    engine.log.Info("season ledger not started afresh: " + error);
}

}  // namespace tl
