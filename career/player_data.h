#pragma once
// The saved part of the career record: a plain record whose 61 members are
// written to player.mrd in exactly this order and under exactly these names.
// kPlayerDataMembers describes them once; the codec and the dump walk it.
#include <array>
#include <cstdint>
#include <string_view>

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

/// One member: its name in the file, its type, and where it lives in PlayerData.
/// Exactly one of the four pointers is set, the one that matches `kind`.
struct MemberInfo {
  std::string_view name;
  MemberKind kind;
  Text PlayerData::*text = nullptr;
  float PlayerData::*single = nullptr;
  std::int32_t PlayerData::*int32 = nullptr;
  bool PlayerData::*boolean = nullptr;
};

constexpr MemberInfo Member(std::string_view name, Text PlayerData::*m) {
  return {name, MemberKind::String, m, nullptr, nullptr, nullptr};
}
constexpr MemberInfo Member(std::string_view name, float PlayerData::*m) {
  return {name, MemberKind::Single, nullptr, m, nullptr, nullptr};
}
constexpr MemberInfo Member(std::string_view name, std::int32_t PlayerData::*m) {
  return {name, MemberKind::Int32, nullptr, nullptr, m, nullptr};
}
constexpr MemberInfo Member(std::string_view name, bool PlayerData::*m) {
  return {name, MemberKind::Boolean, nullptr, nullptr, nullptr, m};
}

inline constexpr std::size_t kPlayerDataMemberCount = 61;

/// Every member of PlayerData in file order.
inline constexpr std::array<MemberInfo, kPlayerDataMemberCount> kPlayerDataMembers = {{
    Member("pName", &PlayerData::pName),
    Member("pNumber", &PlayerData::pNumber),
    Member("pKitNumber", &PlayerData::pKitNumber),
    Member("pScore", &PlayerData::pScore),
    Member("pSoloScore", &PlayerData::pSoloScore),
    Member("pTeam", &PlayerData::pTeam),
    Member("pAge", &PlayerData::pAge),
    Member("pAgeCont", &PlayerData::pAgeCont),
    Member("pMatchCount", &PlayerData::pMatchCount),
    Member("pContract", &PlayerData::pContract),
    Member("pSeasonCheck", &PlayerData::pSeasonCheck),
    Member("m2", &PlayerData::m2),
    Member("pSaver", &PlayerData::pSaver),
    Member("pLoyalty", &PlayerData::pLoyalty),
    Member("pOvr", &PlayerData::pOvr),
    Member("pChamp", &PlayerData::pChamp),
    Member("pjSp", &PlayerData::pjSp),
    Member("pCleater", &PlayerData::pCleater),
    Member("pHasDor", &PlayerData::pHasDor),
    Member("pDorDone", &PlayerData::pDorDone),
    Member("pChampionsL", &PlayerData::pChampionsL),
    Member("pEuL", &PlayerData::pEuL),
    Member("pDrawTeam", &PlayerData::pDrawTeam),
    Member("pLeg2", &PlayerData::pLeg2),
    Member("pLeg3", &PlayerData::pLeg3),
    Member("pLeg4", &PlayerData::pLeg4),
    Member("pFin", &PlayerData::pFin),
    Member("pntIndex", &PlayerData::pntIndex),
    Member("pwcLeg2", &PlayerData::pwcLeg2),
    Member("pwcLeg3", &PlayerData::pwcLeg3),
    Member("pwcLeg4", &PlayerData::pwcLeg4),
    Member("pwcFin", &PlayerData::pwcFin),
    Member("pYearsSinceWorldCrown", &PlayerData::pYearsSinceWorldCrown),
    Member("pWorldC", &PlayerData::pWorldC),
    Member("pIsOnWorldC", &PlayerData::pIsOnWorldC),
    Member("pFinded", &PlayerData::pFinded),
    Member("ppT", &PlayerData::ppT),
    Member("ptP1", &PlayerData::ptP1),
    Member("ptP2", &PlayerData::ptP2),
    Member("ptP3", &PlayerData::ptP3),
    Member("ptP4", &PlayerData::ptP4),
    Member("ptP5", &PlayerData::ptP5),
    Member("ptP6", &PlayerData::ptP6),
    Member("ptP7", &PlayerData::ptP7),
    Member("ptP8", &PlayerData::ptP8),
    Member("ptP9", &PlayerData::ptP9),
    Member("pPremiereC", &PlayerData::pPremiereC),
    Member("pPremiereSubC", &PlayerData::pPremiereSubC),
    Member("pElLigoC", &PlayerData::pElLigoC),
    Member("pLigaEinsC", &PlayerData::pLigaEinsC),
    Member("pLigueUneC", &PlayerData::pLigueUneC),
    Member("pSerieUnC", &PlayerData::pSerieUnC),
    Member("pTurkiyeC", &PlayerData::pTurkiyeC),
    Member("pTurkiyeAltC", &PlayerData::pTurkiyeAltC),
    Member("pChampL", &PlayerData::pChampL),
    Member("pEuroL", &PlayerData::pEuroL),
    Member("pFootOne", &PlayerData::pFootOne),
    Member("pFootTwo", &PlayerData::pFootTwo),
    Member("pFootThree", &PlayerData::pFootThree),
    Member("pFootFour", &PlayerData::pFootFour),
    Member("pFootFive", &PlayerData::pFootFive),
}};

/// True when every member holds the same value: texts by content (absent and
/// empty differ), floats by their bits (so NaN equals the same NaN, -0 differs from 0).
bool SameValues(const PlayerData& a, const PlayerData& b);

}  // namespace tl
