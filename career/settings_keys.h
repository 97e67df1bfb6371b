#pragma once
// The integer settings the game keeps in the settings store, in one table:
// key, value before anything wrote it, meaning. A key never written reads 0.
// The keys are the game's: the engine's store knows none of them, and the career,
// the lowest room that reads one, keeps the table for every room above it.
#include <array>
#include <string_view>

namespace tl::settings_keys {

// clang-format off
//                                  key                       default  meaning
inline constexpr std::string_view kTutorial           = "Tutorial";            // 0  0: a new career is being set up; 1: a career is under way
inline constexpr std::string_view kInd                = "Ind";                 // 0  1: aiming aid on (time stops while aiming, aim line drawn); 0: off. 1 after the first launch
inline constexpr std::string_view kDiff               = "Diff";                // 0  0: normal; 1: hard (2 touches per phase instead of 4, faster crosses)
inline constexpr std::string_view kVolume             = "Volume";              // 0  0: sound on; 1: muted
inline constexpr std::string_view kFirstTime          = "FirstTime";           // 0  0 until the first launch has written the defaults, then 1
inline constexpr std::string_view kWcBackgroundTeam   = "wcBackgroundTeamIndex"; // 0  position in the national sides of the side on the world cup panel
inline constexpr std::string_view kEuroFinalCounted   = "euroFinalCounted";    // 0  age of the season whose won European cup final is counted; 0: none this season
inline constexpr std::string_view kWorldCupFinalCounted = "worldCupFinalCounted"; // 0  age of the season whose won world cup final is counted; 0: none this season
inline constexpr std::string_view kEuroSemifinalLost  = "euroSemifinalLost";   // 0  age of the season whose European cup semifinal was lost; 0: none this season
inline constexpr std::string_view kWorldCupSemifinalLost = "worldCupSemifinalLost"; // 0  age of the season whose world cup semifinal was lost; 0: none this season
inline constexpr std::string_view kLanguage           = "Language";            // 0  the language chosen in the options: 1 English, 2 Deutsch; 0: none chosen (--lang or the system's)
inline constexpr std::string_view kLargerText         = "LargerText";          // 0  1: the UI draws its type larger (kLargerTextScale); 0: as the screens give it
inline constexpr std::string_view kSafeColours        = "SafeColours";         // 0  1: the mate, the opponents, goal and out, and the table's own row told apart by marks and light and dark too; 0: the usual look
// clang-format on

/// The values a key can hold, both ends included, and the value a stored one outside them
/// is taken as (the value a fresh game gives the key).
/// The ages a counted final can carry: the save's counters' ceiling (kCountCeiling).
inline constexpr int kAgeCeiling = 1'000'000;

struct KeyRange {
  std::string_view key;
  int lowest;
  int highest;
  int fallback;
};

// clang-format off
inline constexpr auto kRanges = std::to_array<KeyRange>({
    //  key                    lowest  highest        taken as
    {kTutorial,                0,      1,             0},  // outside: follows the save (StoredSettings)
    {kInd,                     0,      1,             1},  // the first launch turns the aid on
    {kDiff,                    0,      1,             0},
    {kVolume,                  0,      1,             0},
    {kFirstTime,               0,      1,             1},  // a file there was written by a launch
    {kWcBackgroundTeam,        0,      9999,          0},  // checked against the sides where used
    {kEuroFinalCounted,        0,      kAgeCeiling,   0},
    {kWorldCupFinalCounted,    0,      kAgeCeiling,   0},
    {kLanguage,                0,      2,             0},
    {kLargerText,              0,      1,             0},
    {kSafeColours,             0,      1,             0},
});
// clang-format on

/// How much larger the type is drawn with "LargerText" on.
inline constexpr float kLargerTextScale = 1.25f;

}  // namespace tl::settings_keys
