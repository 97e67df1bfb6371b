/*
 * Turns the saved rating and age into three string-table entries and fills in the name and age.
 * OnCreate has to run first, because OnSceneStart works from the fields it stores and the text
 * elements it finds. Items 2 and 3 share one coin, so for a low rating or a high age a 1 moves
 * both to their special entries together.
 */
#include "awards/news.h"

#include "awards/press_text.h"
#include "career/save_system.h"
#include "engine/core/engine.h"
#include "engine/ui/localized_text.h"

namespace tl {

void News::OnCreate() {
  Engine& engine = GetEngine();
  const PlayerData saved = SaveSystem::LoadPlayerOrDefault(engine);
  playerRep = saved.pScore;
  playerName = saved.pName;
  playerAge = saved.pAge;
  // Items not set in the scene are found by name while their panel is still shown.
  if (!LSE) LSE = engine.FindComponent<LocalizedText>("NewsText");
  if (!LSE2) LSE2 = engine.FindComponent<LocalizedText>("News2Text");
  if (!LSE3) LSE3 = engine.FindComponent<LocalizedText>("News3Text");
}

void News::OnSceneStart() {
  Random& random = GetEngine().random;
  x = random.Range(0, 1);
  const bool star = playerRep >= 4.5f, struggling = playerRep <= 2, veteran = playerAge >= 36;

  int item1 = random.Range(1, 9);
  if (star) item1 = random.Range(1, 13);
  if (veteran) item1 = random.Range(1, 14);

  int item2 = random.Range(1, 10);
  if (star) item2 = random.Range(1, 13);
  if (struggling) item2 = x == 1 ? 14 : random.Range(1, 10);
  // Coin 1 draws no number here: rating 2 at age 36 draws once from 1 to 10, becomes 14, then ends
  // as 15.
  if (veteran) item2 = x == 1 ? 15 : random.Range(1, 10);

  int item3 = random.Range(1, 11);
  if (star) item3 = random.Range(1, 14);
  if (struggling) item3 = x == 1 ? 15 : random.Range(1, 11);
  if (veteran) item3 = x == 1 ? 16 : random.Range(1, 11);

  const std::string name = PressName(GetEngine().strings, playerName);
  ShowPressEntry(LSE.Get(), "News", "news1_", item1, name, playerAge, "");
  ShowPressEntry(LSE2.Get(), "News", "news2_", item2, name, playerAge, "");
  ShowPressEntry(LSE3.Get(), "News", "news3_", item3, name, playerAge, "");
}

}  // namespace tl
