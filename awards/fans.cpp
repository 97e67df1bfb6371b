/*
 * Chooses five fan posts for the hub and shows each through its label. Creation gathers the club,
 * rating, age, name and labels, and the start step decides from those stored values, so creation
 * has to run first. All draws come from the engine's shared random stream, so adding, dropping or
 * reordering one shifts the results of those after it.
 */
#include "awards/fans.h"

#include "awards/press_text.h"
#include "career/player.h"
#include "career/save_system.h"
#include "career/team.h"
#include "engine/core/engine.h"
#include "engine/ui/localized_text.h"

namespace tl {

void Fans::OnCreate() {
  Engine& engine = GetEngine();
  player = engine.FindComponent<Player>("Player");
  fTeam = player ? player->playerTeam : nullptr;
  playerTeam = fTeam ? fTeam->teamName : nullptr;
  const PlayerData saved = SaveSystem::LoadPlayerOrDefault(engine);
  playerRep = saved.pScore;
  playerName = saved.pName;
  playerAge = saved.pAge;
  // Posts not set in the scene are found by name while their panel is still shown.
  if (!LSE1) LSE1 = engine.FindComponent<LocalizedText>("FansText");
  if (!LSE2) LSE2 = engine.FindComponent<LocalizedText>("Fans2Text");
  if (!LSE3) LSE3 = engine.FindComponent<LocalizedText>("Fans3Text");
  if (!LSE4) LSE4 = engine.FindComponent<LocalizedText>("Fans4Text");
  if (!LSE5) LSE5 = engine.FindComponent<LocalizedText>("Fans5Text");
}

void Fans::OnSceneStart() {
  Random& random = GetEngine().random;
  dice = random.Range(0, 1);
  // Ratings compare exactly with the club's reputation, as stored. Without a club
  // neither "below" nor "level" nor "above" holds.
  const float rating = playerRep;
  const bool hasClub = fTeam != nullptr;
  // The 0 is a mere placeholder: without the hasClub guards, a rating of 0 would count as level
  // with a missing club.
  const float club = hasClub ? fTeam->teamRep : 0;
  const bool below = hasClub && rating < club;
  const bool level = hasClub && rating == club;
  const bool above = hasClub && rating > club;
  const bool star = rating >= 4.5f;
  // Posts 2, 4 and 5 share this one coin, so their special entries come together. Rating 4.8 at a
  // club of 4 with coin 1 gives 12–14, 10–12 and, under age 32, 13–15.
  const bool heads = dice == 1;

  const int post1 = random.Range(1, 9);

  int post3 = random.Range(1, 5);
  if (below) {
    post3 = random.Range(1, 8);
    if (playerAge >= 34) post3 = 9;
  } else if (level) {
    post3 = 10;
  }
  // Stands last so that it overrides the rules above. Rating 4.6 at a club of 5 and age 35 draws
  // from 1–5, then 1–8, becomes 9 and ends as 11.
  if (star) post3 = 11;

  int post2 = random.Range(1, 5);
  if (below) {
    post2 = random.Range(1, 8);
    if (playerAge >= 39) post2 = heads ? random.Range(9, 10) : random.Range(1, 5);
  } else if (level) {
    post2 = 11;
  }
  if (star) post2 = heads ? random.Range(12, 14) : random.Range(1, 5);

  int post4 = random.Range(1, 5);
  if (below) {
    post4 = random.Range(1, 7);
    if (playerAge >= 36) post4 = 8;
  } else if (level) {
    post4 = 9;
  }
  if (star) post4 = heads ? random.Range(10, 12) : random.Range(1, 5);

  // Unlike posts 2 to 4, post 5 takes its star rule only above the club.
  int post5 = random.Range(1, 6);
  // Without a club no branch applies and post 5 keeps its 1–6 draw, even at a rating that gives
  // posts 2 to 4 their star rule.
  if (below) {
    post5 = random.Range(1, 9);
    if (playerAge >= 32) post5 = 10;
  } else if (level) {
    post5 = heads ? random.Range(11, 12) : random.Range(1, 6);
  } else if (above && star) {
    post5 = heads ? random.Range(13, 15) : random.Range(1, 6);
    if (playerAge >= 32) post5 = 16;
  }

  StringTables& strings = GetEngine().strings;
  const std::string name = PressName(strings, playerName);
  const std::string clubName = playerTeam ? *playerTeam : strings.Translate("the club");
  ShowPressEntry(LSE1.Get(), "Fans", "fans1_", post1, name, playerAge, clubName);
  ShowPressEntry(LSE2.Get(), "Fans", "fans2_", post2, name, playerAge, clubName);
  ShowPressEntry(LSE3.Get(), "Fans", "fans3_", post3, name, playerAge, clubName);
  ShowPressEntry(LSE4.Get(), "Fans", "fans4_", post4, name, playerAge, clubName);
  ShowPressEntry(LSE5.Get(), "Fans", "fans5_", post5, name, playerAge, clubName);
}

}  // namespace tl
