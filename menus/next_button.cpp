#include "menus/next_button.h"

#include "career/settings_keys.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"

namespace tl {

namespace {

Ref<TextLabel> LabelNamed(Engine& engine, std::string_view name) {
  GameObject* o = engine.FindByName(name);
  TextLabel* label = o ? o->Get<TextLabel>() : nullptr;
  return label ? o->RefTo(label) : Ref<TextLabel>();
}

}  // namespace

void NextButton::OnSceneStart() {
  Engine& engine = GetEngine();
  nameText = LabelNamed(engine, "Text");
  numberText = LabelNamed(engine, "UniText");
  if (Button* b = Object().Get<Button>()) butt = Object().RefTo(b);
  // From here on the next match is the tutorial match of a new career.
  engine.settings.Set(settings_keys::kTutorial, 0);
}

void NextButton::OnFrame() {
  Button* b = butt.Get();
  if (!b) return;
  const TextLabel* name = nameText.Get();
  const TextLabel* number = numberText.Get();
  b->acceptsPresses = name && number && !name->text.empty() && !number->text.empty();
}

}  // namespace tl
