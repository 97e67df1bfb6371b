#pragma once
// CareerBook: the whole career on one self-contained HTML page, to keep or print
// once the boots are hung up. It reads only what the game keeps: the save record
// (identity, the season in progress, the trophy counts) and its season history
// (one "age  club  overall" line per season, written after the ninth league
// match). The save keeps a season's rating, league placing and cups only while it
// is played; for past seasons the game's season ledger beside the save gives them
// where it holds the season (same age and club), and a row shows "–" where it does
// not (an old save, a ledger lost). The trophy cabinet counts every honour. Kits are drawn as inline SVG from the same
// descriptions the game's sprites use; nothing on the page needs the network or
// a script.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "career/player_data.h"
#include "career/season_ledger.h"
#include "career/team.h"

namespace tl {

class Player;

/// One line of the season history, split into its three columns.
struct HistoryLine {
  std::optional<int> age;  ///< years; absent when the line does not start with one
  std::string club;        ///< the club's name as written (the whole line when it has no columns)
  std::optional<float> overall;  ///< 0 to 100; absent when the line does not end with one
  std::string overallText;       ///< the overall as written
};

/// The lines of a season history ("18  Leeds Yellow  78\n" each), oldest first; blank
/// lines are skipped. `decimalSeparator` is the one the lines were written with.
std::vector<HistoryLine> ParseSeasonHistory(std::string_view history, char decimalSeparator = '.');

/// "1st", "2nd", "3rd", "4th" … "11th", "12th", "13th", "21st".
std::string Ordinal(int n);

class CareerBook {
 public:
  /// One row of the season table.
  struct Season {
    std::optional<int> age;          ///< years during the season
    std::string club;                ///< club name
    const Team* team = nullptr;      ///< the configured club of that name, when there is one
    std::optional<float> overall;    ///< 0 to 100
    std::string overallText;         ///< the overall as the game shows it
    std::optional<float> rating;     ///< 0 to 5; absent: not kept
    std::string placing;             ///< league placing, e.g. "1st" or "3rd after 6"; empty: not kept
    std::vector<std::string> cups;   ///< cups and the world cup played ("in …") or won ("won …")
    bool cupsKept = false;           ///< the cups are known (the season in progress, or the ledger's)
    std::string goldenBall;          ///< "won", or the place at the ceremony ("3rd"); empty: not kept
    bool inProgress = false;         ///< the season the save is in
    bool lineWritten = true;         ///< the season history already holds its line
  };

  /// The book of `record` (a save record, its numbers within a career's reach), with
  /// the configured clubs and national sides to draw kits from. `decimalSeparator` is
  /// used for the numbers shown.
  CareerBook(const PlayerData& record, const std::vector<const Team*>& clubs,
             const std::vector<const NationalTeam*>& nationalTeams, char decimalSeparator = '.',
             const SeasonLedger* ledger = nullptr);

  /// The book of the live career record `player`, with the season ledger of its data folder.
  static CareerBook Of(const Player& player, char decimalSeparator);

  /// The season rows, oldest first; the season in progress last.
  const std::vector<Season>& Seasons() const { return seasons_; }

  /// The page: one HTML document with its styles, pictures and chart inline.
  std::string Html() const;

 private:
  void TakeFromLedger(Season& season, const LedgerSeason& kept);
  std::string Cover() const;
  std::string SeasonTable() const;
  std::string Chart() const;
  std::string Cabinet() const;
  std::string Clubs() const;
  std::string KitPicture(const Team* team, float size, std::string_view title) const;
  std::string Number(float value) const;

  PlayerData record_;
  std::vector<const Team*> clubs_;
  const NationalTeam* nation_ = nullptr;
  const Team* currentClub_ = nullptr;
  std::vector<Season> seasons_;
  bool historyMissing_ = false;  ///< the save holds no season history at all
  char separator_ = '.';
  mutable int pictures_ = 0;     ///< pictures drawn so far, for ids unique in the page
};

/// The career saved in `dataFolder`, read without changing anything there: player.mrd,
/// else its backup player.mrd.bak, with every number clamped into a career's reach and
/// every text cut to `bounds`. Nothing, and `error` saying why, when neither holds a record,
/// or when player.mrd cannot be opened (its permission: the backup would be an older career).
std::optional<PlayerData> ReadSavedCareer(const std::filesystem::path& dataFolder,
                                          std::string* error, const TextBounds& bounds = {});

/// Why the book given on the command line may not be written to `file`: only a regular
/// file or a new name will do (never a folder, a device, a pipe or a symbolic link, which the
/// write would replace), and never a name the game keeps in `dataFolder` (the save and its
/// copies, the settings, the season ledger, the lock, the log). Empty when it may.
std::string CareerBookTargetProblem(const std::filesystem::path& file,
                                    const std::filesystem::path& dataFolder);

/// `touchline --career-book FILE`: the book of the career saved in `dataFolder` (with
/// its season ledger), with the clubs and national sides of `gameData`, written to
/// `file`; the data folder is only read. False with `error`. A damaged ledger is left
/// out, `warning` saying why.
bool WriteCareerBookOfSave(const std::filesystem::path& dataFolder,
                           const std::filesystem::path& gameData,
                           const std::filesystem::path& file, char decimalSeparator,
                           std::string* error, std::string* warning = nullptr);

/// Writes `html` to `file` atomically (the old file stays whole until the new one is
/// complete). False with `error` saying why.
bool WriteCareerBook(const std::filesystem::path& file, std::string_view html, std::string* error);

}  // namespace tl
