#include "career/player_data.h"

#include <bit>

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

}  // namespace tl
