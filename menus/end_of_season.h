#pragma once
// EndOfSeason: the summary on the end-of-season panel, the season just ended:
// the footballer's name, his club, his age during that season and his overall,
// the league placing, every cup and world cup result and the golden-ball place.
// The copies are taken when the panel shows, so they see what hub entry did
// (the age raised at the tenth match) and an absent club is left out.
#include <string>

#include "career/text.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class Engine;
class Player;
class StringTables;

/// The league's line of the season's summary: the title, the runners-up place of a cup
/// place, or the placing, with the points.
std::string LeagueLine(StringTables& words, const Player& p);
/// The season's other results, one line each: the European cup's round or win, the world
/// cup's, and the golden-ball place (when the ceremony's place is kept).
std::string HonoursLines(Engine& engine, const Player& p);

class EndOfSeason : public Component {
 public:
  Ref<Player> player;  ///< the career record
  Text playerName;     ///< the footballer's name
  Text playerTeam;     ///< his club's name; absent when he has none
  int playerAge = 0;   ///< his age during the season that has ended, years
  float playerOvr = 0;  ///< his overall, 0 to 100

  /// Finds the career record.
  void OnCreate() override;
  /// Takes the summary and writes it on the panel.
  void OnEnable() override;

 private:
  void Write();
};

}  // namespace tl
