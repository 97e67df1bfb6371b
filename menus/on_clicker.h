#pragma once
// menus/: the hub's panels, the end of a season and retirement (OnClicker,
// EndOfSeason and their helpers), the main menu, the new-game screen and the
// options.
//
// OnClicker: the hub's script. Its button handlers open and close the hub's
// panels; a check 0.1 seconds behind every frame shows the end-of-season panel
// once the season's last step is reached; the season-end button ends a
// contract after two seasons and starts the next season; from 30 a footballer
// may retire.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class GameObject;
class Player;
class TeamDisplay;

class OnClicker : public Component {
 public:
  Ref<GameObject> newsPanel;      ///< "NewsPanel"
  Ref<GameObject> brokel;         ///< "Brokel", the hub's menu panel
  Ref<GameObject> statistics;     ///< "StatisticsPanel", the season history
  Ref<GameObject> eOS;            ///< "EndOfSeason", the end-of-season panel
  Ref<GameObject> retire;         ///< "Retire", the retirement button
  Ref<GameObject> back;           ///< "StatBack", the statistics panel's back button
  Ref<GameObject> newGame;        ///< "NewGameButton"
  Ref<GameObject> loan;           ///< "Loan", the loan notice
  Ref<GameObject> league;         ///< "LeaguePanel"
  Ref<GameObject> trophy;         ///< "TrophyRoom"
  Ref<GameObject> trophyNotice;   ///< "TrophyNotice"
  Ref<GameObject> TeamDisplayer;  ///< the object carrying the club banner (set in the scene)
  Ref<TeamDisplay> teamDisplay;   ///< the banner script on TeamDisplayer
  bool retirement = false;        ///< the footballer has chosen to retire
  Ref<Player> player;             ///< the career record
  int eosActive = 0;              ///< the season's step count last seen
  bool chm = false;               ///< championsL last seen by the season-end check
  bool eu = false;                ///< euL last seen by the season-end check

  /// Before hub entry: finds the panels and hides those that start hidden.
  void OnCreate() override;
  /// After hub entry: hides the statistics, league and trophy panels and offers
  /// retirement from 30.
  void OnSceneStart() override;
  /// Keeps a retiring footballer on the way to a new career and starts the season-end check.
  void OnFrame() override;

  // Button handlers.
  /// Shows the news panel.
  void Newz();
  /// Shows the menu panel.
  void Brokel();
  /// Shows the season history.
  void Statisticz();
  /// Shows the league table.
  void LeaguePan();
  /// Shows the trophy room.
  void Trophie();
  /// Shows the season history as the end of a career, with the new-game button.
  void Retire();
  /// Hides every panel and the loan notice; the loan is no longer news.
  void ClosePanel();
  /// The season-end button: ends a contract after two seasons, clears the season, and
  /// leads to the transfers when the footballer has no club.
  void eosNext();

  /// One run of the season-end check: 0.1 seconds after it started, shows the
  /// end-of-season panel once the count has passed the season's last step.
  void WaitForEU();
};

}  // namespace tl
