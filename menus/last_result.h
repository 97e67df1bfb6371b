#pragma once
// LastResult: the hub's account of the match just played, in the space above "Next
// match": its stars, and what it counted for — the league points it won with the
// club's place in the table after it and the move it made (▲2, ▼1), or the cup round
// and whether the club went through. After the ninth match, when the overall is
// taken anew, a line says why it moved: the season's rating against the club's
// level. It also writes the season's rating beside the overall. The place and its
// move compare the table read before hub entry (on creation) with the table after it
// (when the scene starts); the tile gives way to the hub's notices (the loan, the
// trophy room, a new shirt number), which share its place.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class GameObject;
class TextLabel;

class LastResult : public Component {
 public:
  Ref<TextLabel> seasonRating;          ///< the line beside the overall; set in the scene
  Ref<GameObject> loan;                 ///< the loan notice, which takes the tile's place; set in the scene
  Ref<GameObject> trophyNotice;         ///< the first visit's notice; set in the scene
  Ref<GameObject> numberNotice;         ///< the new shirt number's notice; set in the scene

  /// Reads the table and the overall as they stand before hub entry.
  void OnCreate() override;
  /// Writes the stars, the result line and the rating from the record after hub entry.
  void OnSceneStart() override;
  /// Gives the tile's place to a notice while one shows.
  void OnFrame() override;

  /// The club's place in its league table for `points` against the nine others: the
  /// table puts it after the clubs level with it.
  static int PlaceFor(int points, const int (&others)[9]);

 private:
  /// The tile that shows the result ("LastResultTile", a child of this object).
  GameObject* Tile() const;
  /// The label `name` on the tile, or null.
  TextLabel* Label(const char* name) const;

  bool readBefore_ = false;
  bool firstVisit_ = false;     // the career's first hub visit, after the tutorial match
  float tutorialStars_ = 0;     // that match's stars (the record's m2 before the visit)
  int placeBefore_ = 0;
  int othersBefore_ = 0;        // the nine other clubs' points together
  float overallBefore_ = 0;
  bool hasResult_ = false;      // the tile has something to say in this visit
};

}  // namespace tl
