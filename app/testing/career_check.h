#pragma once
// The career's invariants, checked on a save record as the game wrote it: the
// values every career keeps (ages, seasons, ratings, club and side positions,
// titles no more than the seasons played, the statistics history one line per
// age) and the texts the new-game screen lets in. Tests run it after rough
// play, restarts and kills; a record that fails it is one no career can reach.
#include <string>
#include <vector>

#include "career/club_data.h"
#include "career/player_data.h"

namespace tl::testing {

/// Every way `record` breaks the career's invariants, one line each; empty when it holds.
/// `data` gives the club list and national sides that positions and names refer to.
std::vector<std::string> CareerProblems(const PlayerData& record, const GameData& data);

/// The game's configured clubs and sides, read from the source tree's data folder.
GameData ConfiguredGameData();

}  // namespace tl::testing
