#include "menus/end_of_season.h"

#include <string>

#include "career/player.h"
#include "career/season_ledger.h"
#include "career/settings_keys.h"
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

// The placing the season's points give: one more than the clubs above them (a club level
// with the leader counts as first, as the title does).
int LeaguePlace(const Player& p) {
  int above = 0;
  for (int points : {p.tP1, p.tP2, p.tP3, p.tP4, p.tP5, p.tP6, p.tP7, p.tP8, p.tP9})
    if (points > p.pT) ++above;
  return above + 1;
}

std::string Ordinal(StringTables& words, int n) {
  const int tens = n % 100, ones = n % 10;
  const char* form = (tens >= 11 && tens <= 13) ? "{n}th"
                     : ones == 1                ? "{n}st"
                     : ones == 2                ? "{n}nd"
                     : ones == 3                ? "{n}rd"
                                                : "{n}th";
  return words.Translate(form, {{"n", std::to_string(n)}});
}

}  // namespace

std::string LeagueLine(StringTables& words, const Player& p) {
  const std::string points =
      words.Translate(p.pT == 1 ? "{n} point" : "{n} points", {{"n", std::to_string(p.pT)}});
  if (p.champing) return words.Translate("League champions · {points}", {{"points", points}});
  const int place = LeaguePlace(p);
  if (p.euL && place == 2) return words.Translate("League runners-up · {points}", {{"points", points}});
  return words.Translate("League: {place} · {points}",
                         {{"place", Ordinal(words, place)}, {"points", points}});
}

std::string HonoursLines(Engine& engine, const Player& p) {
  StringTables& words = engine.strings;
  const Settings& settings = engine.settings;
  // The season's own age: the cups' steps keep what they decided under it.
  const int age = p.playerAge;
  std::string lines;
  auto add = [&](const std::string& line) {
    if (!lines.empty()) lines += '\n';
    lines += line;
  };
  // How far a cup went: won, out in the semifinal, or the final lost.
  auto result = [&](const char* won, const char* semifinal, const char* final, std::string_view wonKey,
                    std::string_view lostKey) {
    if (settings.Get(wonKey) == age) return words.Translate(won);
    if (settings.Get(lostKey) == age) return words.Translate(semifinal);
    return words.Translate(final);
  };
  if (p.championsL)
    add(result("Champions Cup: winners", "Champions Cup: out in the semifinal", "Champions Cup: lost the final",
               settings_keys::kEuroFinalCounted, settings_keys::kEuroSemifinalLost));
  else if (p.euL)
    add(result("Euro Cup: winners", "Euro Cup: out in the semifinal", "Euro Cup: lost the final",
               settings_keys::kEuroFinalCounted, settings_keys::kEuroSemifinalLost));
  // The golden ball's place and whether a world cup was played, as the season ledger keeps
  // them (the save keeps neither once the world cup is over).
  std::string error;
  const SeasonLedger ledger = SeasonLedger::Read(engine.playerDataDir, &error);
  const int seasonAge = SeasonAgeOf(p.playerAge, p.ageCont, p.MatchCount);
  const LedgerSeason* season = nullptr;
  for (const LedgerSeason& each : ledger.Seasons())
    if (each.age == seasonAge) season = &each;
  const bool worldCup = p.isOnWorldC || (season && season->worldCup) ||
                        settings.Get(settings_keys::kWorldCupFinalCounted) == age ||
                        settings.Get(settings_keys::kWorldCupSemifinalLost) == age;
  if (worldCup)
    add(result("World Cup: winners", "World Cup: out in the semifinal", "World Cup: lost the final",
               settings_keys::kWorldCupFinalCounted, settings_keys::kWorldCupSemifinalLost));
  if (season && season->goldenBallPlace)
    add(season->goldenBallWon || *season->goldenBallPlace == 1
            ? words.Translate("Golden ball: won")
            : words.Translate("Golden ball: {place}", {{"place", Ordinal(words, *season->goldenBallPlace)}}));
  return lines;
}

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
  const Player& p = *player;
  SetLabel(engine, "EosName", TextOr(playerName, ""));
  SetLabel(engine, "EosClub", playerTeam ? *playerTeam : words.Translate("Without a club"));
  SetLabel(engine, "EosAge", std::to_string(playerAge));
  SetLabel(engine, "EosOvr", FormatFloat(playerOvr, engine.decimalSeparator));
  if (GameObject* o = engine.FindByName("EosOvr"))
    if (TextLabel* label = o->Get<TextLabel>()) label->color = OverallBandColor(playerOvr);

  SetLabel(engine, "EosLeague", LeagueLine(words, p));
  SetLabel(engine, "EosHonours", HonoursLines(engine, p));

  // Two seasons done: the contract ends with this button and the offers follow.
  const bool contractEnds = p.Contract > 1 || !p.playerTeam;
  const std::string club = playerTeam ? *playerTeam : words.Translate("your club");
  SetLabel(engine, "EosNextStep",
           contractEnds ? words.Translate("Your contract is over. Other clubs are waiting with offers.")
                        : words.Translate("One more season on your contract with {club}.",
                                          {{"club", club}}));
  SetLabel(engine, "EosNextLabel",
           words.Translate(contractEnds ? "See the offers" : "Start the next season"));
}

}  // namespace tl
