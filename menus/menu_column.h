#pragma once
// MenuColumn: the main menu's buttons, laid out again whenever one of them is
// shown or hidden: the active children stacked from the top, `spacing` apart and
// centred on the column, so a hidden "Continue" leaves no gap. The first button of
// the column is the screen's one primary (gold) button and every other button
// directly in the column a secondary one (panel fill, gold outline): with
// "Continue" shown it is the primary and "New career" steps back; without it,
// "New career" is the primary. A row of smaller buttons (a child without a Button
// of its own) keeps the looks it has.
#include <cstdint>

#include "engine/core/component.h"

namespace tl {

class MenuColumn : public Component {
 public:
  float spacing = 40;  ///< canvas units between two rows

  /// Lays the column out for the buttons shown at the start.
  void OnSceneStart() override;
  /// Lays it out again when a button has been shown or hidden.
  void OnFrame() override;

 private:
  void Layout();
  uint64_t shown_ = ~uint64_t(0);  // which children were active at the last layout
};

}  // namespace tl
