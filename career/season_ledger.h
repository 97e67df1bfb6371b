#pragma once
// SeasonLedger: a season-by-season note the game keeps beside the save, as
// "seasons.json" in the data folder. The save record keeps of a past season only
// its statistics line (age, club, overall); the ledger keeps what the season ended
// with besides: the rating, the league placing, the cups played and won, and the
// golden ball. It is a convenience for the career book, never a second record: the
// save stays what the career is, a ledger lost or damaged is ignored (logged), and
// a failed ledger write never touches the save.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "career/player_data.h"

namespace tl {

class Engine;

/// The age of the season a record is in: the age rises at the tenth league match,
/// so from then until the next season's first match the season's age is one less
/// (before its first match the next season is not yet begun).
int SeasonAgeOf(int age, bool ageRaised, int matchCount);

/// One season as the ledger holds it.
struct LedgerSeason {
  int age = 0;                     ///< years during the season (the statistics line's age)
  std::string club;                ///< the club's name
  std::optional<float> rating;     ///< 0 to 5, as the season ended
  std::optional<float> overall;    ///< 0 to 100
  std::optional<int> place;        ///< league placing, 1 to 10
  int placedAfter = 0;             ///< league matches played when the placing was taken (10: final)
  bool championsCup = false;       ///< played in the Champions Cup
  bool euroCup = false;            ///< played in the Euro Cup
  bool worldCup = false;           ///< at the World Cup
  int championsCupsWon = 0;        ///< Champions Cups won this season
  int euroCupsWon = 0;             ///< Euro Cups won this season
  int worldCupsWon = 0;            ///< World Cups won this season
  std::optional<int> goldenBallPlace;  ///< the footballer's place at the ceremony, 1 to 6
  bool goldenBallWon = false;      ///< the golden ball won this season
  // The career's totals when the season was first noted, to tell this season's wins.
  int championsCupsBefore = 0, euroCupsBefore = 0, worldCupsBefore = 0, goldenBallsBefore = 0;
};

class SeasonLedger {
 public:
  /// The largest ledger read: a few hundred bytes a season, for far more seasons than a
  /// career has.
  static constexpr std::uintmax_t kLargestLedger = 1u << 20;

  /// The ledger's file in `dataFolder`.
  static std::filesystem::path PathIn(const std::filesystem::path& dataFolder);

  /// The ledger of `dataFolder`; empty when there is none, and empty with `error`
  /// saying why when the file cannot be read or is not a ledger.
  static SeasonLedger Read(const std::filesystem::path& dataFolder, std::string* error);

  /// Writes the ledger to `dataFolder` atomically. False with `error`.
  bool Write(const std::filesystem::path& dataFolder, std::string* error) const;

  /// Takes the figures of the season `record` is in (at club `club`) as they stand.
  /// A record between seasons (no league match yet) holds no season's figures and
  /// changes nothing; a league placing is kept once the league is over.
  void Note(const PlayerData& record, std::string_view club);

  /// The footballer's place at the golden ball ceremony of the season of age `age`.
  void NoteGoldenBall(int age, int place, bool won);

  /// The season of age `age` at `club`, when the ledger holds it.
  const LedgerSeason* Find(int age, std::string_view club) const;

  /// The seasons, oldest first.
  const std::vector<LedgerSeason>& Seasons() const { return seasons_; }

  /// The ledger as its file holds it.
  std::string ToJson() const;
  /// The ledger of `text`; nothing, with `error`, when it is not one.
  static std::optional<SeasonLedger> FromJson(std::string_view text, std::string* error);

  /// Notes `record` in the ledger of `engine`'s data folder (read, note, write). A
  /// damaged ledger is started afresh and a failed write logged; nothing else changes.
  static void NoteSaved(Engine& engine, const PlayerData& record, std::string_view club);
  /// The ceremony's place noted in the ledger of `engine`'s data folder.
  static void NoteCeremony(Engine& engine, int age, int place, bool won);
  /// A new career: the ledger of `engine`'s data folder starts empty.
  static void StartAfresh(Engine& engine);

 private:
  LedgerSeason& Season(int age);
  std::vector<LedgerSeason> seasons_;
};

}  // namespace tl
