#include "transfers/player_name_kit.h"

#include <string>

#include "career/player.h"
#include "career/save_system.h"
#include "engine/base/number_format.h"
#include "engine/core/engine.h"
#include "engine/ui/text_label.h"

namespace tl {

Color OverallBandColor(float ovr) {
  if (ovr >= 90) return Color::From255(14, 204, 21, 255);
  if (ovr >= 80) return Color::From255(73, 213, 83, 255);
  if (ovr >= 70) return Color::From255(144, 204, 6, 255);
  if (ovr >= 60) return Color::From255(204, 191, 19, 255);
  if (ovr >= 50) return Color::From255(204, 113, 21, 255);
  return Color::From255(204, 16, 9, 255);
}

void PlayerNameKit::OnSceneStart() {
  Engine& engine = GetEngine();
  PlayerKitName = Object().RefTo(Object().Get<TextLabel>());
  playerScoreText = engine.FindComponent<TextLabel>("PlayerRep");
  playerAge = engine.FindComponent<TextLabel>("PlayerAge");
  player = engine.FindComponent<Player>("Player");

  // The values as hub entry has just saved them; one read serves all three, since the
  // file does not change between them. Without a save record the default record counts.
  const PlayerData saved = SaveSystem::LoadPlayerOrDefault(engine);
  if (TextLabel* name = PlayerKitName.Get()) {
    name->text = TextOr(saved.pName, "");  // the label shrinks or cuts a long one as it is drawn
  }
  if (TextLabel* rep = playerScoreText.Get()) rep->text = FormatFloat(saved.pOvr, engine.decimalSeparator);
  if (TextLabel* age = playerAge.Get()) age->text = engine.strings.Translate("Age: {age}", {{"age", std::to_string(saved.pAge)}});
}

void PlayerNameKit::OnFrame() {
  const Player* p = player.Get();
  TextLabel* rep = playerScoreText.Get();
  if (p && rep) rep->color = OverallBandColor(p->ovr);
}

}  // namespace tl
