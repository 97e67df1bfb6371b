#include "menus/on_clicker.h"

#include "career/player.h"
#include "career/save_system.h"
#include "career/settings_keys.h"
#include "engine/core/engine.h"
#include "transfers/team_display.h"

namespace tl {
namespace {

constexpr double kSeasonEndDelay = 0.1;  // seconds: the cup and world cup flags settle in the first frame

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void OnClicker::OnCreate() {
  Engine& engine = GetEngine();
  newsPanel = engine.FindRef("NewsPanel");
  Show(newsPanel, false);
  brokel = engine.FindRef("Brokel");
  Show(brokel, false);
  eOS = engine.FindRef("EndOfSeason");
  Show(eOS, false);
  retire = engine.FindRef("Retire");
  Show(retire, false);
  back = engine.FindRef("StatBack");
  loan = engine.FindRef("Loan");
  newGame = engine.FindRef("NewGameButton");
  Show(newGame, false);
  player = engine.FindComponent<Player>("Player");
  if (const Player* p = player.Get()) eosActive = p->MatchCount;
  trophyNotice = engine.FindRef("TrophyNotice");
  // On a career's first hub visit "Tutorial" is still 0 here, so the notice stays.
  if (engine.settings.Get(settings_keys::kTutorial) == 1) Show(trophyNotice, false);
}

void OnClicker::OnSceneStart() {
  Engine& engine = GetEngine();
  statistics = engine.FindRef("StatisticsPanel");
  Show(statistics, false);
  league = engine.FindRef("LeaguePanel");
  Show(league, false);
  trophy = engine.FindRef("TrophyRoom");
  Show(trophy, false);
  if (const GameObject* banner = TeamDisplayer.Get())
    if (TeamDisplay* display = banner->Get<TeamDisplay>()) teamDisplay = banner->RefTo(display);
  if (const Player* p = player.Get(); p && p->playerAge >= 30) Show(retire, true);
}

void OnClicker::OnFrame() {
  if (retirement) {
    Show(back, false);
    Show(newGame, true);
  }
  // One run starts every frame and each acts once. The step holds nothing but this
  // component, so starting it allocates nothing.
  StartSequence(kSeasonEndDelay, [this] { WaitForEU(); });
}

void OnClicker::WaitForEU() {
  const Player* p = player.Get();
  if (!p) return;
  chm = p->championsL;
  eu = p->euL;
  eosActive = p->MatchCount;
  if (p->SeasonOver()) Show(eOS, true);
}

void OnClicker::Newz() { Show(newsPanel, true); }

void OnClicker::Brokel() { Show(brokel, true); }

void OnClicker::Statisticz() { Show(statistics, true); }

void OnClicker::LeaguePan() { Show(league, true); }

void OnClicker::Trophie() { Show(trophy, true); }

void OnClicker::Retire() {
  Show(statistics, true);
  retirement = true;
}

void OnClicker::ClosePanel() {
  Show(brokel, false);
  Show(statistics, false);
  Show(league, false);
  Show(newsPanel, false);
  Show(loan, false);
  Show(trophy, false);
  if (Player* p = player.Get()) p->onLoan = false;
}

void OnClicker::eosNext() {
  Player* p = player.Get();
  if (!p) {
    Show(eOS, false);
    return;
  }
  // Two seasons completed: the contract ends and the footballer has no club.
  if (p->Contract > 1) {
    p->playerTeam = nullptr;
    p->Contract = 0;
  }
  Show(eOS, false);
  // The load takes effect after this handler, so the season is still cleared below.
  if (!p->playerTeam) GetEngine().LoadScene("TransferScene");
  p->pT = 0;
  p->tP1 = p->tP2 = p->tP3 = p->tP4 = p->tP5 = p->tP6 = p->tP7 = p->tP8 = p->tP9 = 0;
  p->leg2 = p->leg3 = p->leg4 = p->fin = nullptr;
  p->wcleg2 = p->wcleg3 = p->wcleg4 = p->wcfin = nullptr;
  chm = false;
  eu = false;
  // A world cup still running at the season's end is over now, as its own end would
  // have made it: without this the years would pass 4 and no world cup would come again.
  if (p->isOnWorldC) p->yearsSinceWorldCup = 0;
  p->isOnWorldC = false;
  p->finded = false;
  if (TeamDisplay* display = teamDisplay.Get()) display->TeamDisplayer();
  p->MatchCount = 0;
  p->DrawTeam = false;
  // The new season is kept at once: a game ended before the next save (a kill in its first
  // match) would otherwise come back to the season just ended and its summary.
  if (p->playerTeam) SaveSystem::SavePlayer(*p);
}

}  // namespace tl
