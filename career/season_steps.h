#pragma once
// The season's steps by match count: counts 1 to kLeagueMatches are the league's matches (the
// league is decided at the last of them); the counts after them are cup and world-cup steps.
namespace tl {

/// League matches in a season.
inline constexpr int kLeagueMatches = 10;

}  // namespace tl
