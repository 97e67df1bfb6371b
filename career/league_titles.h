#pragma once
// The record's league-title counters, league by league, in the order the leagues are listed.
#include <array>
#include <cstdint>
#include <string_view>

#include "career/player_data.h"

namespace tl {

struct LeagueTitleCount {
  std::string_view league;               ///< the league's name, as the clubs' data gives it
  std::int32_t PlayerData::*count;       ///< the record's count of its titles
};

inline constexpr std::array<LeagueTitleCount, 8> kLeagueTitleCounts{{
    {"Premiere", &PlayerData::pPremiereC},
    {"Premiere Sub", &PlayerData::pPremiereSubC},
    {"El Ligo", &PlayerData::pElLigoC},
    {"Liga Eins", &PlayerData::pLigaEinsC},
    {"Ligue Une", &PlayerData::pLigueUneC},
    {"Serie Un", &PlayerData::pSerieUnC},
    {"Turkiye", &PlayerData::pTurkiyeC},
    {"Turkiye Alt", &PlayerData::pTurkiyeAltC},
}};

/// Every league title of the record, all leagues together.
inline int LeagueTitles(const PlayerData& r) {
  int n = 0;
  for (const LeagueTitleCount& l : kLeagueTitleCounts) n += r.*l.count;
  return n;
}

}  // namespace tl
