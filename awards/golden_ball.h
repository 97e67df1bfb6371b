#pragma once
// awards/: the golden ball (its ranking and the hub's ceremony with the
// next-match button), the trophy room, and the news and fan posts.
//
// GoldenBall: the season's golden-ball ranking, the footballer against his five
// rivals. It sits inside the ceremony panel and is built the first time that
// panel shows in a hub visit: the rivals draw their scores, the rows are sorted
// highest first (ties go to the rivals) and the top three are laid out as rows
// named "footName0" … and "footScore0" …, which the ceremony reveals. A
// footballer outside the top three gets a row of his own under them,
// "footOwn", which the ceremony shows with the winner.
#include <vector>

#include "awards/gb_score.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class GameObject;
class Player;
class TextLabel;

class GoldenBall : public Component {
 public:
  Ref<Player> player;             ///< the career record
  Ref<GameObject> footName;       ///< template of a name (set in the scene)
  Ref<GameObject> footScore;      ///< template of a score (set in the scene)
  Ref<GameObject> footPos;        ///< template of a rank (set in the scene)
  Ref<TextLabel> footText;        ///< the name template's label
  Ref<TextLabel> footScoreText;   ///< the score template's label
  Ref<TextLabel> footPosText;     ///< the rank template's label
  int mCount = 0;                 ///< the season's step count when the ranking was built
  std::vector<GBScore> gbScores;  ///< the rows, highest first once built
  int footNumberOne = 0;          ///< the first rival's score, 0 until drawn
  int footNumberTwo = 0;
  int footNumberThree = 0;
  int footNumberFour = 0;
  int footNumberFive = 0;
  int playerGBScore = 0;  ///< the footballer's score: his overall, rounded half to even
  Text playerGBName;      ///< the footballer's name

  /// Builds the ranking, counts a won golden ball and lays out the top three.
  void OnSceneStart() override;

  /// Lays out the top three rows: rank, name and score, 100 units apart from height 400.
  void footElements();

  /// The name of the footballer's own row, when he is outside the top three.
  static constexpr const char* kOwnRowName = "footOwn";

 private:
  void Rank();
  /// His own place and score under the top three, on the accent band (none in the top three).
  void OwnRow();
  static constexpr float kOwnRowY = 95;        ///< local y of his own row (canvas units)
  static constexpr float kOwnRowHeight = 80;   ///< its band's height (canvas units)
};

}  // namespace tl
