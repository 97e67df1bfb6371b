#pragma once
// The saved part of the career record: a plain record whose 61 members are
// written to player.mrd in exactly this order and under exactly these names.
// kPlayerDataMembers describes them once: each member's name and type, the
// career record's field it carries, and the values a career can give it. The
// encoder, the decoder, the dump, the copy to and from the career record, the
// clamp of what a file holds and the tests all walk that one table.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "career/player.h"
#include "career/team.h"
#include "career/text.h"

namespace tl {

/// The saved record. Member order is the order in the file (not the career
/// record's field order). A fresh record is what a first run saves.
struct PlayerData {
  Text pName;
  Text pNumber;
  Text pKitNumber;  // the number on the kit; may be the very same object as pNumber
  float pScore = 0.0f;
  float pSoloScore = 0.0f;
  std::int32_t pTeam = 0;  // club index (read on main-menu entry, not by the reload)
  std::int32_t pAge = 17;  // years
  bool pAgeCont = false;
  std::int32_t pMatchCount = 0;
  std::int32_t pContract = 0;
  std::int32_t pSeasonCheck = 0;
  float m2 = 0.0f;
  Text pSaver;
  std::int32_t pLoyalty = 0;
  float pOvr = 0.0f;
  bool pChamp = false;
  std::int32_t pjSp = 0;
  std::int32_t pCleater = 0;
  std::int32_t pHasDor = 0;
  bool pDorDone = false;
  bool pChampionsL = false;
  bool pEuL = false;
  bool pDrawTeam = false;
  Text pLeg2;
  Text pLeg3;
  Text pLeg4;
  Text pFin;
  std::int32_t pntIndex = 0;
  Text pwcLeg2;
  Text pwcLeg3;
  Text pwcLeg4;
  Text pwcFin;
  std::int32_t pYearsSinceWorldCrown = 0;
  std::int32_t pWorldC = 0;
  bool pIsOnWorldC = false;
  bool pFinded = false;
  std::int32_t ppT = 0;
  std::int32_t ptP1 = 0;
  std::int32_t ptP2 = 0;
  std::int32_t ptP3 = 0;
  std::int32_t ptP4 = 0;
  std::int32_t ptP5 = 0;
  std::int32_t ptP6 = 0;
  std::int32_t ptP7 = 0;
  std::int32_t ptP8 = 0;
  std::int32_t ptP9 = 0;
  std::int32_t pPremiereC = 0;
  std::int32_t pPremiereSubC = 0;
  std::int32_t pElLigoC = 0;
  std::int32_t pLigaEinsC = 0;
  std::int32_t pLigueUneC = 0;
  std::int32_t pSerieUnC = 0;
  std::int32_t pTurkiyeC = 0;
  std::int32_t pTurkiyeAltC = 0;
  std::int32_t pChampL = 0;
  std::int32_t pEuroL = 0;
  Text pFootOne;
  Text pFootTwo;
  Text pFootThree;
  Text pFootFour;
  Text pFootFive;
};

/// The save file's four member types.
enum class MemberKind : std::uint8_t { String, Single, Int32, Boolean };

/// The values a number member can take in a career, both ends included. A value read
/// from a file outside them is clamped in: a file may hold any Int32 or any float bits,
/// and the career's arithmetic must never see a value it could not have produced.
struct Reach {
  double lowest;
  double highest;
};

/// Counters that only grow, by at most a few a match or a hub visit: no career
/// reaches a million (that many matches is years of play), and from a million the
/// arithmetic is more than two thousand million steps away from overflowing.
inline constexpr std::int32_t kCountCeiling = 1'000'000;

/// Season steps, points, titles, cup and golden-ball wins, renewals, world cup years, and
/// the age of the last statistics line: from 0, growing by small steps.
inline constexpr Reach kCount{0, kCountCeiling};
/// The age: 17 at a new career, one year more a season.
inline constexpr Reach kAge{17, kCountCeiling};
/// Seasons completed under the current contract: at 2 the contract ends with the season.
inline constexpr Reach kContract{0, 2};
/// Ratings: a match's stars, the running rating and its starting point, 0 to 5.
inline constexpr Reach kRating{0, 5};
/// The overall, 0 to 100.
inline constexpr Reach kOverall{0, 100};
/// Positions in configured lists (club, national side, boot and shirt-sponsor pictures):
/// no arithmetic is done on them, and every use checks them against its list.
inline constexpr Reach kPosition{std::numeric_limits<std::int32_t>::lowest(),
                                 std::numeric_limits<std::int32_t>::max()};

/// Where a member's value lives in the career record. Exactly one pointer is set.
struct CareerField {
  Text Player::*text = nullptr;
  float Player::*single = nullptr;
  int Player::*int32 = nullptr;
  bool Player::*boolean = nullptr;
};

/// One member: its name in the file, its type, where it lives in PlayerData, and the
/// career record's field it is copied from. Exactly one of the four PlayerData
/// pointers is set, the one that matches `kind`.
struct MemberInfo {
  std::string_view name;
  MemberKind kind;
  Text PlayerData::*text = nullptr;
  float PlayerData::*single = nullptr;
  std::int32_t PlayerData::*int32 = nullptr;
  bool PlayerData::*boolean = nullptr;
  CareerField field;     ///< the career record's field it carries
  bool reloaded = true;  ///< copied back by the reload (all but the club index)
  Reach reach{0, 0};     ///< numbers only: the values a career gives it
};

constexpr MemberInfo Member(std::string_view name, Text PlayerData::*m, Text Player::*f) {
  return {name, MemberKind::String, m, nullptr, nullptr, nullptr, {f, nullptr, nullptr, nullptr},
          true, {0, 0}};
}
constexpr MemberInfo Member(std::string_view name, float PlayerData::*m, float Player::*f,
                            Reach reach) {
  return {name, MemberKind::Single, nullptr, m, nullptr, nullptr, {nullptr, f, nullptr, nullptr},
          true, reach};
}
constexpr MemberInfo Member(std::string_view name, std::int32_t PlayerData::*m, int Player::*f,
                            Reach reach) {
  return {name, MemberKind::Int32, nullptr, nullptr, m, nullptr, {nullptr, nullptr, f, nullptr},
          true, reach};
}
constexpr MemberInfo Member(std::string_view name, bool PlayerData::*m, bool Player::*f) {
  return {name, MemberKind::Boolean, nullptr, nullptr, nullptr, m, {nullptr, nullptr, nullptr, f},
          true, {0, 0}};
}
/// A member the reload leaves alone (the club index comes back through main-menu entry).
constexpr MemberInfo NotReloaded(MemberInfo m) {
  m.reloaded = false;
  return m;
}

/// Every member of PlayerData in file order, with the career record's field it carries.
inline constexpr auto kPlayerDataMembers = std::to_array<MemberInfo>({
    Member("pName", &PlayerData::pName, &Player::playerName),
    Member("pNumber", &PlayerData::pNumber, &Player::playerNumber),
    Member("pKitNumber", &PlayerData::pKitNumber, &Player::kitNumber),
    Member("pScore", &PlayerData::pScore, &Player::playerScore, kRating),
    Member("pSoloScore", &PlayerData::pSoloScore, &Player::soloScore, kRating),
    NotReloaded(Member("pTeam", &PlayerData::pTeam, &Player::playerTeamIndex, kPosition)),
    Member("pAge", &PlayerData::pAge, &Player::playerAge, kAge),
    Member("pAgeCont", &PlayerData::pAgeCont, &Player::ageCont),
    Member("pMatchCount", &PlayerData::pMatchCount, &Player::MatchCount, kCount),
    Member("pContract", &PlayerData::pContract, &Player::Contract, kContract),
    Member("pSeasonCheck", &PlayerData::pSeasonCheck, &Player::seasonCheck, kCount),
    Member("m2", &PlayerData::m2, &Player::m2, kRating),
    Member("pSaver", &PlayerData::pSaver, &Player::saver),
    Member("pLoyalty", &PlayerData::pLoyalty, &Player::loyalty, kCount),
    Member("pOvr", &PlayerData::pOvr, &Player::ovr, kOverall),
    Member("pChamp", &PlayerData::pChamp, &Player::champing),
    Member("pjSp", &PlayerData::pjSp, &Player::jSp, kPosition),
    Member("pCleater", &PlayerData::pCleater, &Player::cleater, kPosition),
    Member("pHasDor", &PlayerData::pHasDor, &Player::hasDor, kCount),
    Member("pDorDone", &PlayerData::pDorDone, &Player::dorDone),
    Member("pChampionsL", &PlayerData::pChampionsL, &Player::championsL),
    Member("pEuL", &PlayerData::pEuL, &Player::euL),
    Member("pDrawTeam", &PlayerData::pDrawTeam, &Player::DrawTeam),
    Member("pLeg2", &PlayerData::pLeg2, &Player::leg2),
    Member("pLeg3", &PlayerData::pLeg3, &Player::leg3),
    Member("pLeg4", &PlayerData::pLeg4, &Player::leg4),
    Member("pFin", &PlayerData::pFin, &Player::fin),
    Member("pntIndex", &PlayerData::pntIndex, &Player::nationalTeamIndex, kPosition),
    Member("pwcLeg2", &PlayerData::pwcLeg2, &Player::wcleg2),
    Member("pwcLeg3", &PlayerData::pwcLeg3, &Player::wcleg3),
    Member("pwcLeg4", &PlayerData::pwcLeg4, &Player::wcleg4),
    Member("pwcFin", &PlayerData::pwcFin, &Player::wcfin),
    Member("pYearsSinceWorldCrown", &PlayerData::pYearsSinceWorldCrown, &Player::yearsSinceWorldCup, kCount),
    Member("pWorldC", &PlayerData::pWorldC, &Player::worldC, kCount),
    Member("pIsOnWorldC", &PlayerData::pIsOnWorldC, &Player::isOnWorldC),
    Member("pFinded", &PlayerData::pFinded, &Player::finded),
    Member("ppT", &PlayerData::ppT, &Player::pT, kCount),
    Member("ptP1", &PlayerData::ptP1, &Player::tP1, kCount),
    Member("ptP2", &PlayerData::ptP2, &Player::tP2, kCount),
    Member("ptP3", &PlayerData::ptP3, &Player::tP3, kCount),
    Member("ptP4", &PlayerData::ptP4, &Player::tP4, kCount),
    Member("ptP5", &PlayerData::ptP5, &Player::tP5, kCount),
    Member("ptP6", &PlayerData::ptP6, &Player::tP6, kCount),
    Member("ptP7", &PlayerData::ptP7, &Player::tP7, kCount),
    Member("ptP8", &PlayerData::ptP8, &Player::tP8, kCount),
    Member("ptP9", &PlayerData::ptP9, &Player::tP9, kCount),
    Member("pPremiereC", &PlayerData::pPremiereC, &Player::premiereC, kCount),
    Member("pPremiereSubC", &PlayerData::pPremiereSubC, &Player::premiereSubC, kCount),
    Member("pElLigoC", &PlayerData::pElLigoC, &Player::elLigoC, kCount),
    Member("pLigaEinsC", &PlayerData::pLigaEinsC, &Player::ligaEinsC, kCount),
    Member("pLigueUneC", &PlayerData::pLigueUneC, &Player::ligueUneC, kCount),
    Member("pSerieUnC", &PlayerData::pSerieUnC, &Player::serieUnC, kCount),
    Member("pTurkiyeC", &PlayerData::pTurkiyeC, &Player::turkiyeC, kCount),
    Member("pTurkiyeAltC", &PlayerData::pTurkiyeAltC, &Player::turkiyeAltC, kCount),
    Member("pChampL", &PlayerData::pChampL, &Player::ChampL, kCount),
    Member("pEuroL", &PlayerData::pEuroL, &Player::EuroL, kCount),
    Member("pFootOne", &PlayerData::pFootOne, &Player::footOne),
    Member("pFootTwo", &PlayerData::pFootTwo, &Player::footTwo),
    Member("pFootThree", &PlayerData::pFootThree, &Player::footThree),
    Member("pFootFour", &PlayerData::pFootFour, &Player::footFour),
    Member("pFootFive", &PlayerData::pFootFive, &Player::footFive),
});

/// The number of members of the save record (the file's member count).
inline constexpr std::size_t kPlayerDataMemberCount = kPlayerDataMembers.size();

/// How many members have `kind`.
constexpr std::size_t MemberCount(MemberKind kind) {
  std::size_t n = 0;
  for (const MemberInfo& m : kPlayerDataMembers) n += m.kind == kind;
  return n;
}

namespace player_data_checks {

// Each member points at one PlayerData member and one career field of its own kind.
constexpr bool PointsAtItsKind(const MemberInfo& m) {
  const int record = (m.text != nullptr) + (m.single != nullptr) + (m.int32 != nullptr) +
                     (m.boolean != nullptr);
  const int field = (m.field.text != nullptr) + (m.field.single != nullptr) +
                    (m.field.int32 != nullptr) + (m.field.boolean != nullptr);
  if (record != 1 || field != 1) return false;
  switch (m.kind) {
    case MemberKind::String: return m.text && m.field.text;
    case MemberKind::Single: return m.single && m.field.single && m.reach.lowest <= m.reach.highest;
    case MemberKind::Int32: return m.int32 && m.field.int32 && m.reach.lowest <= m.reach.highest;
    case MemberKind::Boolean: return m.boolean && m.field.boolean;
  }
  return false;
}

constexpr bool SameTarget(const MemberInfo& a, const MemberInfo& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case MemberKind::String: return a.text == b.text || a.field.text == b.field.text;
    case MemberKind::Single: return a.single == b.single || a.field.single == b.field.single;
    case MemberKind::Int32: return a.int32 == b.int32 || a.field.int32 == b.field.int32;
    case MemberKind::Boolean: return a.boolean == b.boolean || a.field.boolean == b.field.boolean;
  }
  return true;
}

// No name, no PlayerData member and no career field appears twice.
constexpr bool EachOnce() {
  for (std::size_t i = 0; i < kPlayerDataMembers.size(); ++i)
    for (std::size_t j = i + 1; j < kPlayerDataMembers.size(); ++j)
      if (kPlayerDataMembers[i].name == kPlayerDataMembers[j].name ||
          SameTarget(kPlayerDataMembers[i], kPlayerDataMembers[j]))
        return false;
  return true;
}

constexpr bool AllPointAtTheirKind() {
  for (const MemberInfo& m : kPlayerDataMembers)
    if (!PointsAtItsKind(m)) return false;
  return true;
}

}  // namespace player_data_checks

static_assert(kPlayerDataMemberCount == 61, "the save record has 61 members");
static_assert(player_data_checks::AllPointAtTheirKind(),
              "each member points at one record member and one career field of its type");
static_assert(player_data_checks::EachOnce(),
              "no member name, record member or career field appears twice");

/// True when every member holds the same value: texts by content (absent and
/// empty differ), floats by their bits (so NaN equals the same NaN, -0 differs from 0).
bool SameValues(const PlayerData& a, const PlayerData& b);

/// The longest texts a career gives the save's text members, in code points. A file may
/// hold texts of any length; the game only ever takes them as long as it could have made
/// them (a name as long as the new-game screen takes, a club's as the longest club's).
struct TextBounds {
  std::size_t name = 20;     ///< pName: the new-game screen's name field takes 20
  std::size_t number = 2;    ///< pNumber, pKitNumber: 1 to 99, or a kit number 26 to 99
  std::size_t club = 40;     ///< the cup draws' clubs (pLeg2 … pFin): the longest club name
  std::size_t side = 40;     ///< the world cup draws' sides (pwcLeg2 … pwcFin)
  std::size_t rival = 9;     ///< the golden-ball rivals (pFootOne …): the longest rival name
  /// pSaver, one line a season: the line's age, club and overall beside the club's name.
  std::size_t LineLength() const { return club + 24; }
};

/// The bounds for the configured clubs and sides (the defaults for a list that is empty).
TextBounds TextBoundsFor(const std::vector<Team>& clubs, const std::vector<NationalTeam>& sides);

/// Cuts every text member to its bound, and the statistics history (pSaver) to at most one
/// line a season of its age (pAge − 16, so call it after ClampToReach), each line to its
/// bound. One line per member cut ("pName of 1000000 code points, cut to 20"). A kit number
/// that is the very same text as the chosen number stays the same text.
std::vector<std::string> CutToBounds(PlayerData& record, const TextBounds& bounds);

/// Clamps every number member into its reach (NaN to the lowest value). One line per
/// member changed ("pMatchCount 2147483647, taken as 1000000"); none for a record a
/// career could have written.
std::vector<std::string> ClampToReach(PlayerData& record);

}  // namespace tl
