#pragma once
// Loading of the configured clubs (data/clubs.json) and national sides
// (data/national_teams.json). The loaders are strict: an unknown or missing
// field, a colour outside 0..255, an unknown league, kit pattern or emblem
// device, a name in decomposed Unicode form or a repeated name rejects the
// whole file, with a message naming the file, the entry and the field.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "career/team.h"

namespace tl {

/// Transfer offers draw clubs from positions 0 to 78, so the list holds at least 79.
inline constexpr std::size_t kMinimumClubCount = 79;
/// A world cup draws three opponents besides the footballer's own side.
inline constexpr std::size_t kMinimumNationalTeamCount = 4;

/// The configured data the career record is given when it is created.
struct GameData {
  std::vector<Team> clubs;                  ///< strongest first
  std::vector<NationalTeam> nationalTeams;  ///< in the order of the new-game dropdown
};

/// Reads the club list from `file`. On any fault: an empty list, and `error`
/// (when given) says which file, entry and field.
std::vector<Team> LoadClubs(const std::filesystem::path& file, std::string* error);

/// Reads the national sides from `file`; faults as for `LoadClubs`.
std::vector<NationalTeam> LoadNationalTeams(const std::filesystem::path& file,
                                            std::string* error);

/// Parses club-list JSON text; `source` names it in error messages.
std::vector<Team> ParseClubs(std::string_view json, std::string_view source, std::string* error);

/// Parses national-side JSON text; `source` names it in error messages.
std::vector<NationalTeam> ParseNationalTeams(std::string_view json, std::string_view source,
                                             std::string* error);

/// Reads "clubs.json" and "national_teams.json" from `dataDir`. If either is
/// faulty both lists come back empty and `error` says why.
GameData LoadGameData(const std::filesystem::path& dataDir, std::string* error);

}  // namespace tl
