// The saved part of the career record: the save record built from the fields,
// and the reload that copies it back, both by the member table. Texts are
// shared, not copied, so a kit number that is the chosen number stays the very
// same text object.
#include <algorithm>

#include "career/player.h"
#include "career/save_system.h"

namespace tl {

PlayerData PlayerDataFrom(const Player& p) {
  PlayerData d;
  for (const MemberInfo& m : kPlayerDataMembers) {
    switch (m.kind) {
      case MemberKind::String: d.*m.text = p.*m.field.text; break;
      case MemberKind::Single: d.*m.single = p.*m.field.single; break;
      case MemberKind::Int32: d.*m.int32 = p.*m.field.int32; break;
      case MemberKind::Boolean: d.*m.boolean = p.*m.field.boolean; break;
    }
  }
  // The club's own position: a club taken in the transfer scene's last frame is saved
  // on hub entry, before the frame step has moved the index to it.
  if (p.playerTeam) {
    const auto club = std::find(p.teamList.begin(), p.teamList.end(), p.playerTeam);
    if (club != p.teamList.end()) d.pTeam = int(club - p.teamList.begin());
  }
  return d;
}

void RestoreSavedFields(Player& p, const PlayerData& d) {
  for (const MemberInfo& m : kPlayerDataMembers) {
    if (!m.reloaded) continue;  // the club index comes back through main-menu entry
    switch (m.kind) {
      case MemberKind::String: p.*m.field.text = d.*m.text; break;
      case MemberKind::Single: p.*m.field.single = d.*m.single; break;
      case MemberKind::Int32: p.*m.field.int32 = d.*m.int32; break;
      case MemberKind::Boolean: p.*m.field.boolean = d.*m.boolean; break;
    }
  }
}

}  // namespace tl
