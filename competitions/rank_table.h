#pragma once
// competitions/: the league table, and (with the cups) the European and world
// cups of the hub.
//
// RankTable: the hub's league table. When it starts it names the ten clubs of
// the footballer's league from fixed lists, puts his club in its place with the
// season's points (`Player.pT`), gives the other rows `tP1` … `tP9`, sorts the
// rows by points (stable: equal points keep the listed order, the footballer's
// club last among them) and lays them out as copies of three label templates
// over five background bands, all children of this object. It is built when it
// first starts and built again when it is shown after the season's points have
// changed (the next season started while the hub is open).
//
// Row i sits at y = 500 − 100 i (local): position label at x = −340, club name
// at 0, points at 265 (that copy is named "LegText" + i). The footballer's own
// row gets a copy of `ownRowBand` behind it, when the scene gives one.
#include <string_view>
#include <vector>

#include "competitions/team_score.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class GameObject;
class Player;
class TextLabel;

class RankTable : public Component {
 public:
  /// Builds the rows from the career record, sorts them and lays out bands and rows.
  void OnSceneStart() override;
  /// Shown again: builds the table anew when the season's points are not those it shows.
  void OnEnable() override;

  /// Places the five background bands (copies of `tableBackColor`).
  void BackgroundColor();
  /// Creates the three labels of every row of `tList`.
  void TableElements();

  /// The ten clubs of `league` in their fixed order, or null for a league outside the eight.
  static const std::vector<std::string_view>* LeagueClubs(std::string_view league);

  Ref<Player> player;             ///< the career record "Player"
  Ref<GameObject> lTable;         ///< template of the points label (set in the scene)
  Ref<GameObject> nTable;         ///< template of the club-name label (set in the scene)
  Ref<GameObject> pTable;         ///< template of the position label (set in the scene)
  Ref<GameObject> tableBackColor; ///< template of one background band (set in the scene)
  Ref<TextLabel> tText;           ///< the points template's label
  Ref<TextLabel> nText;           ///< the name template's label
  Ref<TextLabel> pText;           ///< the position template's label
  std::vector<TeamScore> tList;   ///< the rows, sorted highest first once built

  Ref<GameObject> ownRowBand;  ///< template of the band behind the footballer's row (optional)
  Ref<TextLabel> leagueLabel;  ///< shows the league's name when it is one of the eight (optional)

  /// Local y of row `i` and of the bands (canvas units).
  static constexpr float RowY(int i) { return 500.f - 100.f * float(i); }

 private:
  void Build();
  void BuildRows();
  void MarkOwnRow();
  /// The club and the ten point totals the record holds now.
  std::vector<int> SeasonNow() const;

  bool built_ = false;
  std::vector<int> builtFor_;  // SeasonNow() when the table was built
};

}  // namespace tl
