/*
 * Switches the hub's "Next" button between two jobs and runs the award evening as a small state
 * machine driven by button presses. OnCreate decides once, from the match count, which handler the
 * button gets. On an award visit, PanelActive shows the panel, OnFrame notices it and schedules
 * WaitOne, and WaitOne hooks NextName to the panel's own button. NextName steps through activeNext
 * and finally hands that button to DorNext, which closes the panel and gives "Next" its match
 * handler. Objects missing from the scene are skipped through null checks.
 */
#include "awards/hub_next.h"

#include "awards/celebration.h"
#include "awards/golden_ball.h"
#include "career/player.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

constexpr double kPrepareDelay = 0.01;  // seconds: the ranking's rows exist by then
constexpr const char* kAnnouncerTable = "UI(SomeOf)";

// An empty reference is ignored, which is how a footballer in the top three simply has no own row
// to toggle.
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

Ref<GameObject> Row(Engine& engine, const char* name) { return engine.FindRef(name); }

}  // namespace

void HubNext::OnCreate() {
  Engine& engine = GetEngine();
  player = engine.FindComponent<Player>("Player");
  NxtButton = engine.FindComponent<Button>("Next");
  jDorPanel = engine.FindRef("Joueurd'Or");
  Show(jDorPanel, false);
  // Read before hub entry; match entry has already counted the match just played.
  mCount = player ? player->MatchCount : 0;
  // A count of 9 opens the ceremony; 8 or 10 goes straight to the match handler.
  Nexter = mCount == 9;
  if (Button* next = NxtButton.Get()) {
    if (Nexter) {
      next->AddHandler(this, &HubNext::PanelActive);
      SetButtonText(NxtButton, "Golden ball night");
    } else {
      next->AddHandler(this, &HubNext::Nexxt);
    }
  }
}

void HubNext::OnFrame() {
  const GameObject* panel = jDorPanel.Get();
  // The panel is polled each frame, so runOnce must drop at the first sighting; otherwise every
  // frame with the panel open would schedule another WaitOne and add NextName again.
  if (panel && panel->ActiveInHierarchy() && runOnce) {
    StartSequence(kPrepareDelay, [this] { WaitOne(); });
    runOnce = false;
  }
}

void HubNext::WaitOne() {
  Engine& engine = GetEngine();
  jDorNext = engine.FindComponent<Button>("DorBack");
  Comment = engine.FindComponent<LocalizedText>("Announcer");
  if (LocalizedText* line = Comment.Get()) {
    line->table = kAnnouncerTable;
    line->SetEntry("_AnnouncerWelcome");
  }
  if (Button* button = jDorNext.Get()) button->AddHandler(this, &HubNext::NextName);
  SetButtonText(jDorNext, "Reveal third place");

  f1 = Row(engine, "footName0");
  // The winner is taken from the finished first row, so this depends on the ranking having been
  // laid out already.
  if (const GameObject* first = f1.Get())
    if (const TextLabel* label = first->Get<TextLabel>()) WinnerName = MakeText(label->text);
  f2 = Row(engine, "footName1");
  f3 = Row(engine, "footName2");
  s1 = Row(engine, "footScore0");
  s2 = Row(engine, "footScore1");
  s3 = Row(engine, "footScore2");
  // Filled in now, well before "_Announcer3" needs the name.
  if (LocalizedText* line = Comment.Get()) line->SetArgument("winner", TextOr(WinnerName, ""));
  for (const Ref<GameObject>* row : {&f1, &f2, &f3, &s1, &s2, &s3}) Show(*row, false);
  // The footballer's own row, when he is outside the top three, comes with the winner.
  ownRow_ = Row(engine, GoldenBall::kOwnRowName);
  Show(ownRow_, false);
}

void HubNext::NextName() {
  LocalizedText* line = Comment.Get();
  // Presses run 0, 1, 2: third place, second place, then the default branch for the winner.
  switch (activeNext) {
    case 0:
      Show(f3, true);
      Show(s3, true);
      if (line) line->SetEntry("_Announcer1");
      SetButtonText(jDorNext, "Reveal second place");
      activeNext = 1;
      break;
    case 1:
      Show(f2, true);
      Show(s2, true);
      if (line) line->SetEntry("_Announcer2");
      SetButtonText(jDorNext, "Reveal the winner");
      activeNext = 2;
      break;
    default:
      Show(f1, true);
      Show(s1, true);
      Show(ownRow_, true);
      if (line) line->SetEntry("_Announcer3");
      SetButtonText(jDorNext, "Continue");
      activeNext = 0;
      // The new handler is not called by the press that added it.
      if (Button* button = jDorNext.Get()) {
        button->RemoveHandler(this, &HubNext::NextName);
        button->AddHandler(this, &HubNext::DorNext);
      }
      if (Player* p = player.Get()) {
        // Set whoever won; only the celebration below depends on the winner's name.
        p->dorDone = true;
        if (TextOr(WinnerName, "") == TextOr(p->playerName, ""))
          if (Celebration* moment = GetEngine().FindComponent<Celebration>("HubManager").Get())
            moment->Play(Celebration::Kind::GoldenBall);
      }
      break;
  }
}

void HubNext::DorNext() {
  Show(jDorPanel, false);
  if (Button* next = NxtButton.Get()) {
    // Without this removal the next press would show the panel again as well as load the match.
    next->RemoveHandler(this, &HubNext::PanelActive);
    next->AddHandler(this, &HubNext::Nexxt);
  }
  SetButtonText(NxtButton, "Next match");
  Nexter = false;
}

void HubNext::PanelActive() { Show(jDorPanel, true); }

// With no player record the season check is skipped and the match loads.
void HubNext::Nexxt() {
  // Once the season's last step is behind it, the season-end panel comes 0.1 s after hub
  // entry; a press quicker than that must not play a match the season does not have.
  if (const Player* p = player.Get(); p && p->SeasonOver()) return;
  GetEngine().LoadScene("MatchScene");
}

// Changes the first direct child that carries a label, passing the English text through the string
// tables.
void HubNext::SetButtonText(const Ref<Button>& button, const char* text) {
  const Button* b = button.Get();
  if (!b) return;
  for (GameObject* child : b->Object().Children())
    if (TextLabel* label = child->Get<TextLabel>()) {
      label->text = GetEngine().strings.Translate(text);
      return;
    }
}

}  // namespace tl
