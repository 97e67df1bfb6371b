#include "awards/golden_ball.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "career/player.h"
#include "career/season_ledger.h"
#include "engine/core/engine.h"
#include "engine/render/styles.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

// Medal colours for the three rank labels.
constexpr Color kRankColours[] = {Color::From255(255, 196, 0), Color::From255(206, 214, 224),
                                  Color::From255(214, 140, 76)};

int RoundHalfToEven(float value) { return int(std::nearbyint(double(value))); }

TextLabel* LabelOf(const Ref<GameObject>& object) {
  GameObject* o = object.Get();
  return o ? o->Get<TextLabel>() : nullptr;
}

}  // namespace

void GoldenBall::OnSceneStart() {
  player = GetEngine().FindComponent<Player>("Player");
  if (TextLabel* t = LabelOf(footName)) footText = footName->RefTo(t);
  if (TextLabel* t = LabelOf(footScore)) footScoreText = footScore->RefTo(t);
  if (TextLabel* t = LabelOf(footPos)) footPosText = footPos->RefTo(t);
  Rank();
  footElements();
}

void GoldenBall::Rank() {
  Player* p = player.Get();
  if (!p) return;
  Random& random = GetEngine().random;
  mCount = p->MatchCount;
  playerGBScore = RoundHalfToEven(p->ovr);
  playerGBName = p->playerName;
  if (mCount > 7) {
    footNumberOne = random.Range(85, 98);
    footNumberTwo = random.Range(85, 98);
    footNumberThree = random.Range(85, 98);
    footNumberFour = random.Range(85, 98);
    footNumberFive = random.Range(85, 98);
  }
  gbScores.clear();
  gbScores.emplace_back(p->footOne, footNumberOne);
  gbScores.emplace_back(p->footTwo, footNumberTwo);
  gbScores.emplace_back(p->footThree, footNumberThree);
  gbScores.emplace_back(p->footFour, footNumberFour);
  gbScores.emplace_back(p->footFive, footNumberFive);
  gbScores.emplace_back(playerGBName, playerGBScore);
  // Highest first; rows with equal scores keep the order they were added in, so a
  // rival level with the footballer ranks above him.
  std::stable_sort(gbScores.begin(), gbScores.end(),
                   [](const GBScore& a, const GBScore& b) { return a.CompareTo(&b) > 0; });

  if (SameContent(gbScores.front().gbPlayerName, playerGBName) && !p->dorDone) {
    p->hasDor += 1;
    // The season's golden ball is counted once: a ceremony opened again (or a
    // restart before its last reveal) must not count it a second time.
    p->dorDone = true;
  }
  // The footballer's place at the ceremony, for the season ledger (the save keeps only the count).
  for (std::size_t i = 0; i < gbScores.size(); ++i)
    if (SameContent(gbScores[i].gbPlayerName, playerGBName)) {
      SeasonLedger::NoteCeremony(GetEngine(), SeasonAgeOf(p->playerAge, p->ageCont, p->MatchCount),
                                 int(i) + 1, i == 0);
      break;
    }
}

void GoldenBall::footElements() {
  Engine& engine = GetEngine();
  GameObject* pos = footPos.Get();
  GameObject* name = footName.Get();
  GameObject* score = footScore.Get();
  const std::size_t rows = std::min<std::size_t>(3, gbScores.size());
  for (std::size_t i = 0; i < rows; ++i) {
    const float y = 400.f - 100.f * float(i);
    const GBScore& row = gbScores[i];
    const bool isPlayer = SameContent(row.gbPlayerName, playerGBName);
    if (TextLabel* t = footPosText.Get()) t->text = std::to_string(i + 1) + ".";
    if (pos)
      if (GameObject* copy = engine.CreateFromTemplate(*pos, {-265, y, 0}, 0, &Object()))
        if (TextLabel* t = copy->Get<TextLabel>()) t->color = kRankColours[i];
    if (TextLabel* t = footText.Get()) t->text = TextOr(row.gbPlayerName, "");
    if (name)
      if (GameObject* copy = engine.CreateFromTemplate(*name, {0, y, 0}, 0, &Object())) {
        copy->SetName("footName" + std::to_string(i));
        // The footballer's own row stands out in the accent colour.
        if (TextLabel* t = copy->Get<TextLabel>(); t && isPlayer) t->color = look::kAccent;
      }
    if (TextLabel* t = footScoreText.Get()) t->text = std::to_string(row.gbPlayerScore);
    if (score)
      if (GameObject* copy = engine.CreateFromTemplate(*score, {265, y, 0}, 0, &Object()))
        copy->SetName("footScore" + std::to_string(i));
  }
  OwnRow();
}

void GoldenBall::OwnRow() {
  // Outside the first three the footballer still learns where he finished: a row of his
  // own under the podium, on the accent band, which the ceremony shows with the winner.
  std::size_t place = 0;
  while (place < gbScores.size() && !SameContent(gbScores[place].gbPlayerName, playerGBName)) ++place;
  if (place < 3 || place >= gbScores.size()) return;
  Engine& engine = GetEngine();
  GameObject* row = engine.CreateObject(kOwnRowName, &Object());
  row->transform.position = {0, kOwnRowY, 0};
  row->transform.size = {Object().transform.size.x, kOwnRowHeight};
  Image& band = engine.AddComponent<Image>(*row, "Image");
  ApplyStyle(band, "ownRowBand");
  band.cornerRadius = look::kCornerRadius * 0.5f;
  const GBScore& own = gbScores[place];
  if (GameObject* pos = footPos.Get()) {
    if (TextLabel* t = footPosText.Get()) t->text = std::to_string(place + 1) + ".";
    engine.CreateFromTemplate(*pos, {-265, 0, 0}, 0, row);
  }
  if (GameObject* name = footName.Get()) {
    if (TextLabel* t = footText.Get()) t->text = TextOr(own.gbPlayerName, "");
    engine.CreateFromTemplate(*name, {0, 0, 0}, 0, row);
  }
  if (GameObject* score = footScore.Get()) {
    if (TextLabel* t = footScoreText.Get()) t->text = std::to_string(own.gbPlayerScore);
    engine.CreateFromTemplate(*score, {265, 0, 0}, 0, row);
  }
}

}  // namespace tl
