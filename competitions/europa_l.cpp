#include "competitions/europa_l.h"

#include <string>
#include <string_view>

#include "career/player.h"
#include "career/save_system.h"
#include "career/settings_keys.h"
#include "career/team.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "transfers/team_display.h"

namespace tl {
namespace {

// The season's counts of the cup's steps.
constexpr int kDrawCount = 10;
constexpr int kSemifinalCount = 11;
constexpr int kFinalCount = 12;
constexpr int kCupOverCount = 13;  // the back button's count after the final

// The second cup's colours (8-bit red, green, blue): the panel and its three stages.
const Color kSecondCupPanel = Color::From255(35, 31, 32, 255);
const Color kSecondCupStage = Color::From255(255, 107, 0, 255);

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const Ref<TextLabel>& label, const std::string& text) {
  if (TextLabel* l = label.Get()) l->text = text;
}

std::string TextOf(const Ref<TextLabel>& label) {
  const TextLabel* l = label.Get();
  return l ? l->text : std::string();
}

std::string ClubName(const Player& p) {
  return p.playerTeam ? TextOr(p.playerTeam->teamName, "") : std::string();
}

// The club at a random position of `clubs`, shown on `label`. A list without a club
// (which the scene's check rules out) draws nothing and leaves the label as it is.
void DrawInto(const Ref<TextLabel>& label, const std::vector<const Team*>& clubs, Random& random) {
  if (clubs.empty()) return;
  const Team* club = clubs[std::size_t(random.Range(0, int(clubs.size()) - 1))];
  SetText(label, club ? TextOr(club->teamName, "") : std::string());
}

}  // namespace

void EuropaL::OnSceneStart() {
  Engine& engine = GetEngine();
  EuroPanel = engine.FindRef("EuroPanel");
  EuropaClicker = engine.FindRef("Europa");
  LeagueClicker = engine.FindRef("League");
  player = engine.FindComponent<Player>("Player");
  if (const GameObject* banner = TeamDisplayer.Get())
    if (TeamDisplay* display = banner->Get<TeamDisplay>()) teamDisplay = banner->RefTo(display);
  const Player* p = player.Get();
  if (!p) {
    // No career (a hub started on its own): no cup to show.
    ShowPanel(false);
    Show(EuropaClicker, false);
    return;
  }
  playerScore = p->soloScore;
  champL = p->championsL;
  euroL = p->euL;
  Draw = p->DrawTeam;

  // A new season has begun: a final counted or a semifinal lost in an earlier one no
  // longer holds.
  if (p->MatchCount < kDrawCount)
    for (std::string_view key : {settings_keys::kEuroFinalCounted, settings_keys::kEuroSemifinalLost})
      if (engine.settings.Get(key) != 0) engine.settings.Set(key, 0);

  // The draw is made at the league's end whatever the cup places (they are taken in the
  // first frame of that visit); the cup's later steps belong to a club in the cup, and
  // once the cup is over (the back button's count after the final) the panel has no step
  // to show: it stays closed.
  const int count = p->MatchCount;
  const bool stepsToShow = count == kDrawCount || (InCup() && count <= kFinalCount);
  if (PanelShown() && stepsToShow) EUSteps();
  // After a lost semifinal, and at the final, the panel stays open.
  if (!stepsToShow || (count <= kSemifinalCount && !eliminated)) ShowPanel(false);
}

void EuropaL::OnFrame() {
  const Player* p = player.Get();
  if (!p) return;
  // The league table stays reachable all season, the final table after the league. The
  // cup's button is there for a club in the cup, from the draw to the final; once the cup
  // is over only while the panel holds what this visit showed of it, and until a world cup
  // that follows takes its place.
  Show(LeagueClicker, true);
  const int count = p->MatchCount;
  const bool worldCupsTurn = p->isOnWorldC && count > kFinalCount;
  const bool cupToShow =
      InCup() && count >= kDrawCount && (count <= kFinalCount || stepsShown_) && !worldCupsTurn;
  if (!cupToShow) {
    Show(EuropaClicker, false);
    if (count >= kDrawCount && !InCup()) ShowPanel(false);  // no cup: no panel
  } else if (!p->isOnWorldC) {
    // While a world cup runs, its screen sets the cup's button.
    Show(EuropaClicker, true);
  }

  if (PanelShown() && !find) PaintForItsCup();
}

void EuropaL::EuroOpen() {
  ShowPanel(true);
  // Painted at once, so the panel never shows a frame in the other cup's colours.
  if (PanelShown() && !find) PaintForItsCup();
}

void EuropaL::PaintForItsCup() {
  const Player* p = player.Get();
  if (!p) return;
  Engine& engine = GetEngine();
  if (GameObject* panel = EuroPanel.Get())
    if (Image* back = panel->Get<Image>()) EuroBackColor = panel->RefTo(back);
  LastFourColor = engine.FindComponent<Image>("Last4");
  FinalColor = engine.FindComponent<Image>("Final");
  ChampionColor = engine.FindComponent<Image>("Champion");
  EUBack = engine.FindComponent<Image>("EUBack");
  if (p->championsL)
    if (Image* logo = EUBack.Get()) logo->sprite = ChampionsSprite;
  if (p->euL) {
    if (Image* logo = EUBack.Get()) logo->sprite = EuroSprite;
    if (Image* back = EuroBackColor.Get()) back->color = kSecondCupPanel;
    for (const Ref<Image>* stage : {&LastFourColor, &FinalColor, &ChampionColor})
      if (Image* image = stage->Get()) image->color = kSecondCupStage;
  }
  // The first cup keeps the colours of the layout.
  find = true;
}

void EuropaL::Back() {
  find = true;
  Player* p = player.Get();
  if (!p) {
    ShowPanel(false);
    return;
  }
  // The count moves on only at the cup's own steps (a lost semifinal, the final): the
  // panel opened again once the cup is over only closes.
  if (!eliminated || p->MatchCount < kSemifinalCount || p->MatchCount >= kCupOverCount) {
    ShowPanel(false);
    return;
  }
  p->MatchCount += 1;
  // While a world cup runs, its screen takes the steps on from here.
  if (!p->isOnWorldC) EUSteps();
  if (p->MatchCount < kCupOverCount) return;  // the panel shows the next step
  if (TeamDisplay* banner = teamDisplay.Get()) banner->NationalTeamDisplayer();
  ShowPanel(false);
}

void EuropaL::EUSteps() {
  Engine& engine = GetEngine();
  l1 = engine.FindComponent<TextLabel>("L1");
  l2 = engine.FindComponent<TextLabel>("L2");
  l3 = engine.FindComponent<TextLabel>("L3");
  l4 = engine.FindComponent<TextLabel>("L4");
  f1 = engine.FindComponent<TextLabel>("F1");
  f2 = engine.FindComponent<TextLabel>("F2");
  c1 = engine.FindComponent<TextLabel>("ChampName");
  stepsShown_ = true;
  // Each test reads the count afresh.
  if (player->MatchCount == kDrawCount) Match1();
  if (player->MatchCount == kSemifinalCount) Final();
  if (player->MatchCount == kFinalCount) Champion();
}

void EuropaL::Match1() {
  Player& p = *player;
  SetText(l1, ClubName(p));
  if (Draw) {
    SetText(l2, TextOr(p.leg2, ""));
    SetText(l3, TextOr(p.leg3, ""));
    SetText(l4, TextOr(p.leg4, ""));
  } else {
    // The opponents come from three other leagues, drawn in the order l2, l3, l4. A
    // club of any other league draws none: the labels keep their layout texts, and
    // those become the draw.
    const std::string league =
        p.playerTeam ? TextOr(p.playerTeam->teamLeague, "") : std::string();
    const std::vector<const Team*>* from[3] = {nullptr, nullptr, nullptr};
    if (league == "Premiere") from[0] = &LigaEins, from[1] = &ElLigo, from[2] = &SerieUn;
    else if (league == "El Ligo") from[0] = &LigaEins, from[1] = &Premiere, from[2] = &SerieUn;
    else if (league == "Liga Eins") from[0] = &Premiere, from[1] = &ElLigo, from[2] = &SerieUn;
    else if (league == "Turkiye") from[0] = &Premiere, from[1] = &ElLigo, from[2] = &SerieUn;
    else if (league == "Ligue Une") from[0] = &LigaEins, from[1] = &Premiere, from[2] = &ElLigo;
    else if (league == "Serie Un") from[0] = &LigaEins, from[1] = &Premiere, from[2] = &ElLigo;
    Random& random = GetEngine().random;
    const Ref<TextLabel>* into[3] = {&l2, &l3, &l4};
    for (int i = 0; i < 3; ++i)
      if (from[i]) DrawInto(*into[i], *from[i], random);
    p.leg2 = MakeText(TextOf(l2));
    p.leg3 = MakeText(TextOf(l3));
    p.leg4 = MakeText(TextOf(l4));
    p.DrawTeam = true;
  }
  eliminated = false;
}

void EuropaL::Final() {
  Player& p = *player;
  const int coin = GetEngine().random.Range(0, 1);
  const std::string club = ClubName(p);
  SetText(l1, club);
  SetText(l2, TextOr(p.leg2, ""));
  SetText(l3, TextOr(p.leg3, ""));
  SetText(l4, TextOr(p.leg4, ""));
  if (playerScore >= 4.0f) {
    SetText(f1, club);
    eliminated = false;
  } else {
    SetText(f1, TextOr(p.leg2, ""));  // the opponent went through
    eliminated = true;
  }
  // Remembered for the season, so that the hub entered again at the final's count shows
  // the club out, not as a finalist, and the season's summary tells the round.
  Settings& settings = GetEngine().settings;
  const int lostIn = eliminated ? p.playerAge : 0;
  if (settings.Get(settings_keys::kEuroSemifinalLost) != lostIn)
    settings.Set(settings_keys::kEuroSemifinalLost, lostIn);
  const std::string other = TextOr(coin == 1 ? p.leg4 : p.leg3, "");
  SetText(f2, other);
  p.fin = MakeText(other);
}

void EuropaL::Champion() {
  Player& p = *player;
  ShowPanel(true);
  const std::string club = ClubName(p);
  SetText(l1, club);
  SetText(l2, TextOr(p.leg2, ""));
  SetText(l3, TextOr(p.leg3, ""));
  SetText(l4, TextOr(p.leg4, ""));
  SetText(f2, TextOr(p.fin, ""));
  // Out in the semifinal this season (earlier in this visit, or in an earlier visit before
  // the back button moved the count on): the two others play it out.
  if (GetEngine().settings.Get(settings_keys::kEuroSemifinalLost) == p.playerAge) eliminated = true;
  if (eliminated) {
    SetText(f1, TextOr(p.leg2, ""));
    const int coin = GetEngine().random.Range(0, 1);
    SetText(c1, coin == 1 ? TextOf(f1) : TextOf(f2));
    return;
  }
  SetText(f1, club);
  if (playerScore == 5.0f) {
    SetText(c1, club);
    CountWonFinal();
  } else {
    SetText(c1, TextOr(p.fin, ""));
  }
  eliminated = true;
}

void EuropaL::CountWonFinal() {
  Player& p = *player;
  Engine& engine = GetEngine();
  // The final's step runs again when the hub is entered again before the back button
  // has moved the count on (an app restart included). The settings store remembers the
  // season of a counted final, by the footballer's age, which rises once a season.
  if (engine.settings.Get(settings_keys::kEuroFinalCounted) == p.playerAge) return;
  if (champL) {
    p.ChampL += 1;
  } else if (euroL) {
    p.EuroL += 1;
  } else {
    return;  // no cup place: no counter
  }
  // The win is saved before it is marked counted, so a stop in between cannot lose it.
  SaveSystem::SavePlayer(p);
  engine.settings.Set(settings_keys::kEuroFinalCounted, p.playerAge);
}

bool EuropaL::InCup() const {
  const Player* p = player.Get();
  return p && (p->championsL || p->euL);
}

bool EuropaL::PanelShown() const {
  const GameObject* panel = EuroPanel.Get();
  return panel && panel->ActiveInHierarchy();
}

void EuropaL::ShowPanel(bool shown) { Show(EuroPanel, shown); }

}  // namespace tl
