/*
 * Fills the season summary each time its object is enabled. OnEnable copies name, club, age and
 * rating from the live player, then Write formats them and reads points, placing and contract
 * straight from that player. Labels are found by object name, and a missing one is skipped.
 */
#include "menus/end_of_season.h"

#include <string>

#include "career/player.h"
#include "career/team.h"
#include "engine/base/number_format.h"
#include "engine/core/engine.h"
#include "engine/ui/text_label.h"
#include "transfers/player_name_kit.h"

namespace tl {
namespace {

void SetLabel(Engine& engine, const char* object, const std::string& text) {
  if (GameObject* o = engine.FindByName(object))
    if (TextLabel* label = o->Get<TextLabel>()) label->text = text;
}

}  // namespace

void EndOfSeason::OnCreate() { player = GetEngine().FindComponent<Player>("Player"); }

void EndOfSeason::OnEnable() {
  // Looks again in case no player could be found when this component was created.
  if (!player) player = GetEngine().FindComponent<Player>("Player");
  const Player* p = player.Get();
  if (!p) return;
  playerName = p->playerName;
  if (p->playerTeam) playerTeam = p->playerTeam->teamName;
  // The age rises at the tenth match: the season that ended was played a year younger.
  playerAge = p->playerAge - 1;
  playerOvr = p->ovr;
  Write();
}

void EndOfSeason::Write() {
  Engine& engine = GetEngine();
  StringTables& words = engine.strings;
  // Dereferenced without a check: OnEnable calls Write only after it has found the player.
  const Player& p = *player;
  SetLabel(engine, "EosName", TextOr(playerName, ""));
  SetLabel(engine, "EosClub", playerTeam ? *playerTeam : words.Translate("Without a club"));
  SetLabel(engine, "EosAge", std::to_string(playerAge));
  SetLabel(engine, "EosOvr", FormatFloat(playerOvr, engine.decimalSeparator));
  if (GameObject* o = engine.FindByName("EosOvr"))
    if (TextLabel* label = o->Get<TextLabel>()) label->color = OverallBandColor(playerOvr);

  const std::string points =
      words.Translate(p.pT == 1 ? "{n} point" : "{n} points", {{"n", std::to_string(p.pT)}});
  // The title is tested first, so it wins if both flags are set. With neither flag and pT at 1,
  // the line reads "League: 1 point".
  const char* placing = p.champing ? "League champions · {points}"
                        : p.euL    ? "League runners-up · {points}"
                                   : "League: {points}";
  SetLabel(engine, "EosLeague", words.Translate(placing, {{"points", points}}));

  // Two seasons done: the contract ends with this button and the offers follow.
  const bool contractEnds = p.Contract > 1 || !p.playerTeam;
  const std::string club = playerTeam ? *playerTeam : words.Translate("your club");
  // This sentence and the button label below follow the same flag, so they agree. A Contract of 2,
  // or having no team, leads to the offers; a Contract of 1 with a team leads to the next season.
  SetLabel(engine, "EosNextStep",
           contractEnds ? words.Translate("Your contract is over. Other clubs are waiting with offers.")
                        : words.Translate("One more season on your contract with {club}.",
                                          {{"club", club}}));
  SetLabel(engine, "EosNextLabel",
           words.Translate(contractEnds ? "See the offers" : "Start the next season"));
}

}  // namespace tl
