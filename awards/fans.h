#pragma once
// Fans: the hub's five fan posts. On creation it takes the current club from
// the career record and the footballer's rating, age and name from the save
// file. When it starts it draws a coin and picks each post's entry of the
// string table "Fans", in the order post 1, 3, 2, 4, 5, each by its rules top
// to bottom (the last rule that applies decides), comparing the rating with the
// club's reputation:
//   post 1: fans1_ 1–9
//   post 3: fans3_ 1–5; below the club: 1–8, and from age 34: 9; level with it: 10;
//           finally rating ≥ 4.5: 11
//   post 2: fans2_ 1–5; below: 1–8, and from age 39: coin 1 → 9–10, coin 0 → 1–5;
//           level: 11; finally rating ≥ 4.5: coin 1 → 12–14, coin 0 → 1–5
//   post 4: fans4_ 1–5; below: 1–7, and from age 36: 8; level: 9;
//           finally rating ≥ 4.5: coin 1 → 10–12, coin 0 → 1–5
//   post 5: fans5_ 1–6; then one of: below: 1–9, and from age 32: 10;
//           level: coin 1 → 11–12, coin 0 → 1–6;
//           above and rating ≥ 4.5: coin 1 → 13–15, coin 0 → 1–6, and from age 32: 16
// Every range named is drawn, even when a later rule replaces it. Without a club
// the comparisons with it are skipped. The texts may use "{name}", "{age}" and
// "{club}".
#include "career/text.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class LocalizedText;
class Player;
struct Team;

class Fans : public Component {
 public:
  /// Takes the club from the record, then rating, age and name from the save file.
  void OnCreate() override;
  /// The fan-post choice.
  void OnSceneStart() override;

  Ref<LocalizedText> LSE1;  ///< post 1, on "FansText"
  Ref<LocalizedText> LSE2;  ///< post 2, on "Fans2Text"
  Ref<LocalizedText> LSE3;  ///< post 3, on "Fans3Text"
  Ref<LocalizedText> LSE4;  ///< post 4, on "Fans4Text"
  Ref<LocalizedText> LSE5;  ///< post 5, on "Fans5Text"
  float playerRep = 0;      ///< the saved rating, 0 to 5
  int playerAge = 0;        ///< the saved age, years
  Text playerName;          ///< the saved name
  Text playerTeam;          ///< the current club's name; absent without a club
  Ref<Player> player;       ///< the career record "Player"
  const Team* fTeam = nullptr;  ///< the current club; null without one
  int dice = 0;             ///< the coin, 0 or 1, drawn once when the script starts
};

}  // namespace tl
