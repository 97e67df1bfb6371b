/*
 * Compares two save records and forces a record's numbers into their reach, both by walking
 * kPlayerDataMembers, so a new table entry of an existing kind needs no edit here. The comparison
 * stops at the first difference, while the clamp visits the whole table, edits the record in place
 * and returns its notes in table order.
 */
#include "career/player_data.h"

#include <bit>
#include <cmath>

#include "career/nrbf.h"

namespace tl {

bool SameValues(const PlayerData& a, const PlayerData& b) {
  for (const MemberInfo& m : kPlayerDataMembers) {
    switch (m.kind) {
      case MemberKind::String:
        if (!SameContent(a.*m.text, b.*m.text)) return false;
        break;
      case MemberKind::Single:
        if (std::bit_cast<std::uint32_t>(a.*m.single) != std::bit_cast<std::uint32_t>(b.*m.single))
          return false;
        break;
      case MemberKind::Int32:
        if (a.*m.int32 != b.*m.int32) return false;
        break;
      case MemberKind::Boolean:
        if (a.*m.boolean != b.*m.boolean) return false;
        break;
    }
  }
  return true;
}

std::vector<std::string> ClampToReach(PlayerData& record) {
  std::vector<std::string> changed;
  for (const MemberInfo& m : kPlayerDataMembers) {
    if (m.kind == MemberKind::Int32) {
      std::int32_t& value = record.*m.int32;
      const double wide = value;
      if (wide >= m.reach.lowest && wide <= m.reach.highest) continue;
      // The cast is exact because the Int32 reaches have whole bounds that fit: a pAge of 5
      // becomes 17.
      const auto clamped = static_cast<std::int32_t>(wide < m.reach.lowest ? m.reach.lowest
                                                                           : m.reach.highest);
      // The reference still holds the old number here; assigning first would print the clamped one
      // twice.
      changed.push_back(std::string(m.name) + " " + std::to_string(value) + ", taken as " +
                        std::to_string(clamped));
      value = clamped;
    } else if (m.kind == MemberKind::Single) {
      float& value = record.*m.single;
      if (value >= m.reach.lowest && value <= m.reach.highest) continue;  // NaN fails both
      // Testing the upper end first sends NaN to the lowest value, since that comparison is false
      // for it: a pOvr of 120 becomes 100, while -3 or NaN becomes 0.
      const auto clamped = static_cast<float>(value > m.reach.highest ? m.reach.highest
                                                                      : m.reach.lowest);
      changed.push_back(std::string(m.name) + " " + FormatSingle(value) + ", taken as " +
                        FormatSingle(clamped));
      value = clamped;
    }
  }
  return changed;
}

}  // namespace tl
