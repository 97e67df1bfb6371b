#include "transfers/player_name_kit.h"

#include <algorithm>
#include <string>

#include "career/player.h"
#include "career/save_system.h"
#include "engine/base/number_format.h"
#include "engine/core/engine.h"
#include "engine/ui/text_label.h"
#include "engine/ui/text_metrics.h"

namespace tl {
namespace {

constexpr float kSmallestName = 30;  // canvas units: a long name is drawn smaller, never below this

// A name wider than its label is drawn smaller so that it fits on the kit; the text stays whole.
void FitOnOneLine(TextLabel& label) {
  const float width = label.Object().transform.size.x;
  const float measured = MeasureTextWidth(label.text, label.fontSize, label.bold);
  if (width > 0 && measured > width)
    label.fontSize = std::max(kSmallestName, label.fontSize * width / measured);
}

}  // namespace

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
    name->text = TextOr(saved.pName, "");
    FitOnOneLine(*name);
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
