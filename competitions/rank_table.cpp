#include "competitions/rank_table.h"

#include <algorithm>
#include <string>
#include <utility>

#include "career/player.h"
#include "career/settings_keys.h"
#include "career/team.h"
#include "engine/core/engine.h"
#include "engine/render/look.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {

namespace {

constexpr float kSafeOwnRowOutline = 8;  // canvas units

using Clubs = std::vector<std::string_view>;

// The leagues in the order they are tried, each with its ten clubs in listed
// order. The names are exact, accented and dotted letters included, in composed
// (NFC) form like the club list, so they compare equal character by character.
const std::vector<std::pair<std::string_view, Clubs>>& Leagues() {
  static const std::vector<std::pair<std::string_view, Clubs>> kLeagues = {
      {"Liga Eins",
       {"München Rot", "Dortmund Gelb", "Leipzig Rot", "Leverkusen Rot", "Wolfsburg Grün",
        "Berlin Blau", "Köln Rot", "Mainz Rot", "Stuttgart Rot", "Bochum Blau"}},
      {"Turkiye",
       {"Aslanspor", "Kanaryaspor", "Kartalgücü", "Trabzon Mavi", "Antalya Kırmızı", "Kazımpaşa",
        "Ankaragüçlü", "Erzurum Mavi", "Denizli Yeşil", "Adanalılarspor"}},
      {"Turkiye Alt",
       {"Ümraniyeliler", "Tuzla Mavi", "İstanbul Sarı", "Bursa Yeşil", "Manisalılar", "Altınorda",
        "Gençlerkadrosu", "Samsun Kırmızı", "Balıkesirliler", "EsEsSpor"}},
      {"Premiere",
       {"Liverpool Red", "Manchester Blue", "Tottenham White", "Manchester Red", "London Blue",
        "London Armory", "Leicester Blue", "Leeds Yellow", "Newhold United", "London Black"}},
      {"Premiere Sub",
       {"Bournemouth Red", "Middlesbrough Red", "Red Rovers", "Stoke Red", "Reading Blue",
        "Cardiff Blue", "Barnley Red", "Derby Black", "Hull Yellow", "Blackpool Orange"}},
      {"El Ligo",
       {"Madrid Blanco", "Madrid Rojo", "Barcelona Azul", "Sevilla Rojo", "San Sebastian",
        "Valencia Rojo", "Real Barcelona", "Getafe Azul", "Pamplona RA", "Mallorca Rojo"}},
      {"Ligue Une",
       {"Paris Bleu", "Monaco Rouge", "Marseille Bleu", "Lyon Bleu", "Lille Rouge", "Bordeaux Bleu",
        "ST Etienne", "Lorraine Blanche", "Nantes Jaune", "Lorient Orange"}},
      {"Serie Un",
       {"Torino Nero", "Milano Blu", "Napoli Blu", "Bergamo Blu", "Roma Blu", "Milano Rosso",
        "Roma Rossa", "Udine Nero", "Genoa Rossa", "Torino Rosso"}},
  };
  return kLeagues;
}

TextLabel* LabelOf(const Ref<GameObject>& tmpl) {
  GameObject* o = tmpl.Get();
  return o ? o->Get<TextLabel>() : nullptr;
}

Ref<TextLabel> RefToLabel(const Ref<GameObject>& tmpl) {
  TextLabel* label = LabelOf(tmpl);
  return label ? label->Object().RefTo(label) : Ref<TextLabel>();
}

}  // namespace

const std::vector<std::string_view>* RankTable::LeagueClubs(std::string_view league) {
  for (const auto& [name, clubs] : Leagues())
    if (name == league) return &clubs;
  return nullptr;
}

void RankTable::OnSceneStart() { Build(); }

void RankTable::OnEnable() {
  if (!built_ || SeasonNow() == builtFor_) return;
  // The rows and bands of the last build go, then the table is built as at its start.
  Engine& engine = GetEngine();
  for (GameObject* child : Object().Children()) engine.Destroy(child);
  tList.clear();
  Build();
}

std::vector<int> RankTable::SeasonNow() const {
  const Player* p = Player::player(GetEngine()).Get();
  if (!p) return {};
  return {p->playerTeamIndex, p->playerTeam ? 1 : 0, p->pT,  p->tP1, p->tP2, p->tP3,
          p->tP4,            p->tP5,               p->tP6, p->tP7, p->tP8, p->tP9};
}

void RankTable::Build() {
  built_ = true;
  builtFor_ = SeasonNow();
  BuildRows();
  tText = RefToLabel(lTable);
  nText = RefToLabel(nTable);
  pText = RefToLabel(pTable);
  // Highest first; equal points keep the order the rows were added in.
  std::stable_sort(tList.begin(), tList.end(),
                   [](const TeamScore& a, const TeamScore& b) { return a.CompareTo(&b) > 0; });
  BackgroundColor();
  MarkOwnRow();
  TableElements();
}

void RankTable::BuildRows() {
  player = GetEngine().FindComponent<Player>("Player");
  const Player* p = player.Get();
  // Without a club (a contract just ended) there is no league to show: the table stays empty.
  const Team* club = p ? p->playerTeam : nullptr;
  if (!club) return;
  const std::string league = TextOr(club->teamLeague, "");
  const Clubs* clubs = LeagueClubs(league);
  if (!clubs) return;
  if (TextLabel* label = leagueLabel.Get()) label->text = league;

  tList.clear();
  for (std::string_view name : *clubs) tList.emplace_back(MakeText(std::string(name)), 0);
  const std::string clubName = TextOr(club->teamName, "");
  auto listed = std::find_if(tList.begin(), tList.end(), [&](const TeamScore& row) {
    return row.tsTeamName && *row.tsTeamName == clubName;
  });
  if (listed != tList.end()) tList.erase(listed);
  tList.emplace_back(club->teamName, p->pT);
  const int others[9] = {p->tP1, p->tP2, p->tP3, p->tP4, p->tP5, p->tP6, p->tP7, p->tP8, p->tP9};
  for (std::size_t i = 0; i < 9 && i < tList.size(); ++i) tList[i].tsScore = others[i];
}

void RankTable::BackgroundColor() {
  GameObject* band = tableBackColor.Get();
  if (!band) return;
  Engine& engine = GetEngine();
  for (int i = 0; i < 10; i += 2) engine.CreateFromTemplate(*band, {0, RowY(i), -2}, 0, &Object());
}

void RankTable::MarkOwnRow() {
  GameObject* band = ownRowBand.Get();
  const Player* p = player.Get();
  if (!band || !p || !p->playerTeam || tList.empty()) return;
  // The footballer's row is the only one under his club's name: a listed row of that
  // name was replaced by it.
  const Text& own = p->playerTeam->teamName;
  for (std::size_t i = 0; i < tList.size(); ++i)
    if (SameContent(tList[i].tsTeamName, own)) {
      GameObject* row = GetEngine().CreateFromTemplate(*band, {0, RowY(int(i)), -2}, 0, &Object());
      // With the colour-safe look the row is also told by a bold light outline, not by its
      // gold alone.
      if (GetEngine().settings.Get(settings_keys::kSafeColours) == 1)
        if (Image* look = row ? row->Get<Image>() : nullptr) {
          look->outlineWidth = kSafeOwnRowOutline;
          look->outlineColor = look::kTextPrimary;
        }
      return;
    }
}

void RankTable::TableElements() {
  GameObject* points = lTable.Get();
  GameObject* name = nTable.Get();
  GameObject* position = pTable.Get();
  TextLabel* pointsText = tText.Get();
  TextLabel* nameText = nText.Get();
  TextLabel* positionText = pText.Get();
  if (!points || !name || !position || !pointsText || !nameText || !positionText) return;
  Engine& engine = GetEngine();
  for (std::size_t i = 0; i < tList.size(); ++i) {
    const float y = RowY(int(i));
    // A copy takes the text its template has at the moment of copying.
    pointsText->text = std::to_string(tList[i].tsScore);
    engine.CreateFromTemplate(*points, {265, y, -2}, 0, &Object())
        ->SetName("LegText" + std::to_string(i));
    nameText->text = TextOr(tList[i].tsTeamName, "");
    engine.CreateFromTemplate(*name, {0, y, -2}, 0, &Object());
    positionText->text = std::to_string(i + 1) + ".";
    engine.CreateFromTemplate(*position, {-340, y, -2}, 0, &Object());
  }
}

}  // namespace tl
