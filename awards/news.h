#pragma once
// News: the hub's three news items. On creation it reads the footballer's
// rating, age and name from the save file, so the items follow the save as it
// was before this hub entry. When it starts it draws a coin and picks each
// item's entry of the string table "News" by its rules, top to bottom, the last
// rule that applies deciding:
//   item 1 ("NewsText"):  news1_ 1–9; rating ≥ 4.5: 1–13; age ≥ 36: 1–14
//   item 2 ("News2Text"): news2_ 1–10; rating ≥ 4.5: 1–13; rating ≤ 2: coin 1 → 14,
//                         coin 0 → 1–10; age ≥ 36: coin 1 → 15, coin 0 → 1–10
//   item 3 ("News3Text"): news3_ 1–11; rating ≥ 4.5: 1–14; rating ≤ 2: coin 1 → 15,
//                         coin 0 → 1–11; age ≥ 36: coin 1 → 16, coin 0 → 1–11
// Every range named is drawn, even when a later rule replaces it. The texts may
// use "{name}" and "{age}".
#include "career/text.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class LocalizedText;

class News : public Component {
 public:
  /// Reads rating, age and name from the save file (the default record when none can be read).
  void OnCreate() override;
  /// The news choice.
  void OnSceneStart() override;

  int x = 0;              ///< the coin, 0 or 1, drawn once when the script starts
  float playerRep = 0;    ///< the saved rating, 0 to 5
  int playerAge = 0;      ///< the saved age, years
  Text playerName;        ///< the saved name
  Ref<LocalizedText> LSE;   ///< item 1, on "NewsText"
  Ref<LocalizedText> LSE2;  ///< item 2, on "News2Text"
  Ref<LocalizedText> LSE3;  ///< item 3, on "News3Text"
};

}  // namespace tl
