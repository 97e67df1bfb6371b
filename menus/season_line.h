#pragma once
// SeasonLine: the hub's one-line account of where the season stands, written
// when the scene starts ("Match 4 of 10 · 12 pts").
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
};

}  // namespace tl
