#pragma once
// WorldCrown: the hub's world cup. Every fourth season the footballer's
// national side plays a four-team knockout after the league, or after the
// European cup when his club plays one. Like the European cup it has no matches
// of its own: each game is a match started from the hub, and the next hub visit
// turns its rating into the result (at least 4 stars wins the semifinal, only 5
// the final). The three opponents are drawn without repeats from the national
// sides set in the scene, never the footballer's own; the other semifinal, and
// the final once his side is out, are coin flips.
//
// For one world cup the panel wears the colours and emblem of one national
// side drawn from all of them, kept in the settings store under
// "wcBackgroundTeamIndex", so every visit of that world cup shows it alike.
// While the side is out the panel comes back every frame and takes every press
// until its back button has moved the count on to the end of the world cup.
// The draw is made once per world cup, and a won final is counted once.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class GameObject;
class Image;
class Player;
class TextLabel;
struct NationalTeam;

class WorldCrown : public Component {
 public:
  Ref<GameObject> playerObject;                        ///< the career record's object "Player"
  Ref<Player> player;                                  ///< the career record
  const NationalTeam* wcBackgroundFromTeam = nullptr;  ///< the side the panel wears
  Ref<GameObject> worldCrownClicker;  ///< the hub's world cup button (set in the scene)
  Ref<GameObject> worldCPanel;        ///< the world cup panel (set in the scene)
  Ref<GameObject> europaClicker;      ///< the hub's European cup button (set in the scene)
  Ref<GameObject> europaPanel;        ///< the European cup panel (set in the scene)
  Ref<GameObject> euroMang;           ///< the European cup's manager "EuroMang"
  Ref<Image> wcBack;                  ///< (set in the scene; no step reads it)
  Ref<TextLabel> wcl1;                ///< the footballer's side; plays wcl2 (set in the scene)
  Ref<TextLabel> wcl2;                ///< (set in the scene)
  Ref<TextLabel> wcl3;                ///< plays wcl4 (set in the scene)
  Ref<TextLabel> wcl4;                ///< (set in the scene)
  Ref<TextLabel> wcf1;                ///< the first finalist (set in the scene)
  Ref<TextLabel> wcf2;                ///< the other finalist (set in the scene)
  Ref<TextLabel> wcc1;                ///< the winner (set in the scene)
  Ref<Image> WCBackColor;             ///< the panel's background (set in the scene)
  Ref<Image> LastFourColor;           ///< the semifinals' background (set in the scene)
  Ref<Image> FinalColor;              ///< the final's background (set in the scene)
  Ref<Image> ChampionColor;           ///< the winner's background (set in the scene)
  Ref<Image> NationalCupEmblem;       ///< the emblem on the panel (set in the scene)
  float playerScore = 0;              ///< stars of the last match played, 0 to 5, when the scene started
  bool eliminated = false;            ///< the side's run is over in this visit (semifinal lost, or final decided)
  int wcSteps = 0;                    ///< 1 once this visit's step has run
  std::vector<const NationalTeam*> NationalTeams;  ///< the sides drawn from (set in the scene; the draw removes them)
  /// The plates behind the seven names (set in the scene). The names take the side's
  /// second colour on cards of its first; a plate, light or dark as that colour needs,
  /// keeps them readable for sides whose two colours are close.
  std::vector<Ref<Image>> namePlates;

  /// Finds the record and the European cup's manager; hides the panel unless a world cup runs.
  void OnSceneStart() override;
  /// While a world cup runs: this visit's step once, the cup buttons and panels, and the
  /// panel kept open while the side is out. Picks the panel's side once per world cup.
  void OnFrame() override;

  /// Shows the world cup panel (the hub's world cup button).
  void WCOpen();
  /// The panel's back button: after an elimination or the final it moves the count on
  /// and shows the next step, ending the world cup at its last count; while the side is
  /// still in it closes the panel and the years until the next world cup start again.
  void Back();

 private:
  void WCSteps();
  void Match1();
  void Final();
  void Champion();
  void PaintBackground();
  void ItsAllOver();
  void CountWonFinal();
  bool InEuropeanCup() const;
};

}  // namespace tl
