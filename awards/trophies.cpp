#include "awards/trophies.h"

#include <string>

#include "career/player.h"
#include "engine/core/engine.h"
#include "engine/ui/text_label.h"

namespace tl {

namespace {

// One competition: its counter in the record, its trophy and count label here, and the
// names they are found by (the world cup's pair is set in the scene).
struct Row {
  int Player::*counter;
  Ref<GameObject> Trophies::*trophy;
  Ref<TextLabel> Trophies::*label;
  const char* trophyName;
  const char* labelName;
};

constexpr Row kRows[] = {
    {&Player::premiereC, &Trophies::premiere, &Trophies::times1, "Premiere", "Times1"},
    {&Player::premiereSubC, &Trophies::premiereSub, &Trophies::times2, "PremiereSub", "Times2"},
    {&Player::elLigoC, &Trophies::elLigo, &Trophies::times3, "ElLigo", "Times3"},
    {&Player::ligaEinsC, &Trophies::ligaEins, &Trophies::times4, "LigaEins", "Times4"},
    {&Player::ligueUneC, &Trophies::ligueUne, &Trophies::times5, "LigueUne", "Times5"},
    {&Player::serieUnC, &Trophies::serieUn, &Trophies::times6, "SerieUn", "Times6"},
    {&Player::turkiyeC, &Trophies::turkiye, &Trophies::times7, "Turkiye", "Times7"},
    {&Player::turkiyeAltC, &Trophies::turkiyeAlt, &Trophies::times8, "TurkiyeAlt", "Times8"},
    {&Player::EuroL, &Trophies::EuroL, &Trophies::times9, "EUC", "Times9"},
    {&Player::ChampL, &Trophies::ChampL, &Trophies::times10, "ChampL", "Times10"},
    {&Player::worldC, &Trophies::worldCrown, &Trophies::times11, nullptr, nullptr},
};

void Show(const Ref<GameObject>& o, bool shown) {
  if (GameObject* g = o.Get()) g->SetActive(shown);
}

}  // namespace

void Trophies::OnSceneStart() {
  Engine& engine = GetEngine();
  player = engine.FindComponent<Player>("Player");
  for (const Row& row : kRows) {
    if (row.trophyName) {
      // The label may sit on the trophy: find both before the trophy goes.
      this->*row.trophy = engine.FindRef(row.trophyName);
      this->*row.label = engine.FindComponent<TextLabel>(row.labelName);
    }
    Show(this->*row.trophy, false);
  }
  Champion();
}

void Trophies::Champion() {
  const Player* p = player.Get();
  if (!p) return;
  for (const Row& row : kRows) {
    const int won = p->*row.counter;
    if (won < 1) continue;
    Show(this->*row.trophy, true);
    if (won >= 2)
      if (TextLabel* label = (this->*row.label).Get()) label->text = "x: " + std::to_string(won);
  }
}

}  // namespace tl
