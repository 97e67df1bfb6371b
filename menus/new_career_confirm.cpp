/*
 * Guards the way from the main menu to the new-game screen. Ask reads the tutorial setting and the
 * Player, then either loads that screen or fills in the question and shows the panel. The panel's
 * active state is the only record that a question is open.
 */
#include "menus/new_career_confirm.h"

#include <string>

#include "career/player.h"
#include "career/settings_keys.h"
#include "career/team.h"
#include "engine/core/engine.h"
#include "engine/ui/text_label.h"

namespace tl {

void NewCareerConfirm::OnSceneStart() {
  if (GameObject* p = panel.Get()) p->SetActive(false);
}

void NewCareerConfirm::Ask() {
  Engine& engine = GetEngine();
  const Player* p = Player::player(engine).Get();
  // NextButton sets this to 0 when the new-game screen opens, so a career merely being set up is
  // replaced without asking.
  if (engine.settings.Get(settings_keys::kTutorial) == 0 || !p) {
    StartNew();
    return;
  }
  if (TextLabel* line = question.Get()) {
    const std::string name = TextOr(p->playerName, "");
    const std::string club = p->playerTeam ? TextOr(p->playerTeam->teamName, "") : std::string();
    const std::string age = std::to_string(p->playerAge);
    // An empty name drops age and club too; Ana, 17, without a club gives "Ana's career (age 17)
    // ends here."
    if (name.empty())
      line->text = engine.strings.Translate("The career under way ends here.");
    else if (club.empty())
      line->text = engine.strings.Translate("{name}'s career (age {age}) ends here.",
                                            {{"name", name}, {"age", age}});
    else
      line->text = engine.strings.Translate("{name}'s career (age {age}, {club}) ends here.",
                                            {{"name", name}, {"age", age}, {"club", club}});
  }
  if (GameObject* o = panel.Get()) o->SetActive(true);
}

void NewCareerConfirm::Keep() {
  if (GameObject* p = panel.Get()) p->SetActive(false);
}

void NewCareerConfirm::StartNew() { GetEngine().LoadScene("NewGameStart"); }

}  // namespace tl
