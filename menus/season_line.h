#pragma once
// SeasonLine: the hub's one-line account of where the season stands, written
// when the scene starts ("Match 4 of 10 · 12 pts") and again when the season moves
// on while the hub is open (the next season started from the season's end).
#include <string>

#include "engine/core/component.h"

namespace tl {

class StringTables;

/// The line for a season at step `matchCount` with `points` league points, in the language shown.
std::string SeasonProgressText(StringTables& words, int matchCount, int points);

class SeasonLine : public Component {
 public:
  /// Writes the line into the label on this object.
  void OnSceneStart() override;
  /// Writes it again when the count or the points have changed since.
  void OnFrame() override;

 private:
  void Write();
  int shownCount_ = -1, shownPoints_ = -1;
};

}  // namespace tl
