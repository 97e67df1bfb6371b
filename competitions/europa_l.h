#pragma once
// EuropaL: the hub's European cup, a four-club knockout after the league. A
// league champion plays the first cup, a runner-up the second; they differ in
// the logo, the panel's colours and the win counter a won final raises.
//
// The cup has no matches of its own: each of the club's cup games is an
// ordinary match started from the hub, and the next hub visit turns its rating
// into the result. The cup moves one step per hub visit, keyed on the season's
// count: 10 draws the three opponents (kept in the record, so a later visit
// shows the same draw), 11 gives the semifinal results (at least 4 stars wins;
// the other semifinal is a coin flip), 12 the final (only 5 stars wins). Once
// the club is out or the final is decided, the panel's back button moves the
// count on without a match.
//
// A panel showing an elimination covers the whole hub and takes every press
// until its back button has moved the count on, so an eliminated club cannot
// start another cup match. A won final is counted once per season: entering
// the hub again at the final's count shows the final again without counting it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class GameObject;
class Image;
class Player;
class TeamDisplay;
class TextLabel;
struct Sprite;
struct Team;

class EuropaL : public Component {
 public:
  Ref<Player> player;                ///< the career record "Player"
  Ref<GameObject> EuropaClicker;     ///< the hub's cup button "Europa"
  Ref<GameObject> LeagueClicker;     ///< the hub's league button "League"
  Ref<GameObject> TeamDisplayer;     ///< the object carrying the club banner (set in the scene)
  Ref<TeamDisplay> teamDisplay;      ///< the banner script on TeamDisplayer
  Ref<GameObject> EuroPanel;         ///< the cup panel "EuroPanel"
  const Sprite* ChampionsSprite = nullptr;  ///< the first cup's logo (set in the scene)
  const Sprite* EuroSprite = nullptr;       ///< the second cup's logo (set in the scene)
  Ref<Image> EUBack;                 ///< the logo on the panel, "EUBack"
  Ref<TextLabel> l1;                 ///< "L1": the footballer's club; plays l2
  Ref<TextLabel> l2;                 ///< "L2"
  Ref<TextLabel> l3;                 ///< "L3": plays l4
  Ref<TextLabel> l4;                 ///< "L4"
  Ref<TextLabel> f1;                 ///< "F1": the first finalist
  Ref<TextLabel> f2;                 ///< "F2": the other finalist
  Ref<TextLabel> c1;                 ///< "ChampName": the cup winner
  Ref<Image> EuroBackColor;          ///< the panel's own background
  Ref<Image> LastFourColor;          ///< "Last4": the semifinals' background
  Ref<Image> FinalColor;             ///< "Final": the final's background
  Ref<Image> ChampionColor;          ///< "Champion": the winner's background
  float playerScore = 0;             ///< stars of the last match played, 0 to 5, when the scene started
  bool champL = false;               ///< the club plays the first cup, when the scene started
  bool euroL = false;                ///< the club plays the second cup, when the scene started
  bool Draw = false;                 ///< the draw was made before this visit
  bool eliminated = false;           ///< the club's run is over in this visit (semifinal lost, or final decided)
  bool find = false;                 ///< the logo and colours are applied in this visit
  std::vector<const Team*> Premiere;  ///< clubs drawn from (set in the scene)
  std::vector<const Team*> ElLigo;    ///< (set in the scene)
  std::vector<const Team*> LigueUne;  ///< (set in the scene; no draw reads it)
  std::vector<const Team*> SerieUn;   ///< (set in the scene)
  std::vector<const Team*> LigaEins;  ///< (set in the scene)
  std::vector<const Team*> Turkiye;   ///< (set in the scene; no draw reads it)

  /// Finds the panel, the buttons and the record, takes its copies, runs this visit's
  /// step when the panel is shown and hides the panel unless the step keeps it open.
  void OnSceneStart() override;
  /// Shows the league or the cup button by the count, and paints the panel for its cup
  /// the first time it is shown.
  void OnFrame() override;

  /// Shows the cup panel (the hub's cup button).
  void EuroOpen();
  /// The panel's back button: after an elimination or the final it moves the count on and
  /// shows the next step; at the cup's end it shows the national side on the banner and
  /// closes the panel. While the club is still in the cup, and once the cup is over, it
  /// only closes the panel.
  void Back();

 private:
  void EUSteps();
  void Match1();
  void Final();
  void Champion();
  void CountWonFinal();
  void PaintForItsCup();
  bool InCup() const;  ///< the club plays one of the two cups this season
  bool PanelShown() const;
  void ShowPanel(bool shown);

  bool stepsShown_ = false;  // the panel's labels hold a step of this visit
};

}  // namespace tl
