#pragma once
// awards/: the footballer's honours and his press — the golden-ball ranking and
// ceremony, the trophy room (this file), and the news and fan posts.
//
// Trophies: the hub's trophy room. When it first starts in a hub visit it
// finds the trophy of every competition and its count label, hides them all,
// and shows each competition won at least once: won once, the label keeps its
// layout text; won more often, it reads "x: " and the count. Nothing happens
// per frame, so a title won during the visit shows at the next one.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class GameObject;
class Player;
class TextLabel;

class Trophies : public Component {
 public:
  /// Finds the record, the trophies and their labels, hides the trophies, then runs Champion.
  void OnSceneStart() override;
  /// Shows the trophy of every competition whose counter is at least 1, with its count from 2.
  void Champion();

  Ref<Player> player;           ///< the career record "Player"
  Ref<GameObject> premiere;     ///< "Premiere": the "Premiere" title
  Ref<GameObject> premiereSub;  ///< "PremiereSub"
  Ref<GameObject> elLigo;       ///< "ElLigo"
  Ref<GameObject> ligaEins;     ///< "LigaEins"
  Ref<GameObject> ligueUne;     ///< "LigueUne"
  Ref<GameObject> serieUn;      ///< "SerieUn"
  Ref<GameObject> turkiye;      ///< "Turkiye"
  Ref<GameObject> turkiyeAlt;   ///< "TurkiyeAlt"
  Ref<GameObject> ChampL;       ///< "ChampL": the first European cup
  Ref<GameObject> EuroL;        ///< "EUC": the second European cup
  Ref<GameObject> worldCrown;   ///< the world cup's trophy (set in the scene)
  Ref<TextLabel> times1;        ///< "Times1": count of `premiereC`
  Ref<TextLabel> times2;        ///< "Times2": `premiereSubC`
  Ref<TextLabel> times3;        ///< "Times3": `elLigoC`
  Ref<TextLabel> times4;        ///< "Times4": `ligaEinsC`
  Ref<TextLabel> times5;        ///< "Times5": `ligueUneC`
  Ref<TextLabel> times6;        ///< "Times6": `serieUnC`
  Ref<TextLabel> times7;        ///< "Times7": `turkiyeC`
  Ref<TextLabel> times8;        ///< "Times8": `turkiyeAltC`
  Ref<TextLabel> times9;        ///< "Times9": `EuroL`
  Ref<TextLabel> times10;       ///< "Times10": `ChampL`
  Ref<TextLabel> times11;       ///< the world cup's count label (set in the scene): `worldC`
};

}  // namespace tl
