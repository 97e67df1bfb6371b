#include "menus/credits.h"

#include "career/settings_keys.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {

namespace {

void Hide(const Ref<GameObject>& o) {
  if (GameObject* g = o.Get()) g->SetActive(false);
}

void PaintLabel(const Ref<TextLabel>& label, Color c) {
  if (TextLabel* l = label.Get()) l->color = c;
}

// The canvas draws images, not sprite renderers, so a check mark also carries an image of
// its tick that takes the same colour.
void PaintCheck(const Ref<SpriteRenderer>& check, Color c) {
  SpriteRenderer* s = check.Get();
  if (!s) return;
  s->color = c;
  if (Image* picture = s->Object().Get<Image>()) picture->color = c;
}

// One option's colours: `on` and `off` are the stored values that mean on and off;
// any other value leaves the colours as they are.
void PaintOption(int value, int on, int off, const Ref<TextLabel>& label,
                 const Ref<SpriteRenderer>& check) {
  if (value == on) {
    PaintLabel(label, Credits::kOn);
    PaintCheck(check, Credits::kOn);
  } else if (value == off) {
    PaintLabel(label, Credits::kOffLabel);
    PaintCheck(check, Credits::kOffCheck);
  }
}

}  // namespace

void Credits::OnCreate() {
  Engine& engine = GetEngine();
  cred = engine.FindRef("CreditsPanel");
  Hide(cred);
  op = engine.FindRef("OptionsPanel");
  Hide(op);
  // The stored sound setting wins: a game left muted starts muted.
  mute = engine.settings.Get(settings_keys::kVolume) == 1;
  engine.audio.PauseAll(mute);
}

void Credits::OnFrame() {
  GameObject* options = op.Get();
  if (!options || !options->ActiveInHierarchy()) return;
  Engine& engine = GetEngine();
  AudioOnOffCheck = engine.FindComponent<SpriteRenderer>("CheckAudio");
  IndOnOffCheck = engine.FindComponent<SpriteRenderer>("CheckInd");
  DiffOnOffCheck = engine.FindComponent<SpriteRenderer>("CheckDiff");
  const Settings& s = engine.settings;
  PaintOption(s.Get(settings_keys::kInd), 1, 0, Indic, IndOnOffCheck);
  PaintOption(s.Get(settings_keys::kVolume), 0, 1, audText, AudioOnOffCheck);
  PaintOption(s.Get(settings_keys::kDiff), 1, 0, diff, DiffOnOffCheck);
}

void Credits::CredOpen() {
  if (GameObject* c = cred.Get()) c->SetActive(true);
}

void Credits::OpOpen() {
  GameObject* options = op.Get();
  if (!options) return;
  options->SetActive(true);
  // The labels can be found only now that their panel is shown.
  Engine& engine = GetEngine();
  Indic = engine.FindComponent<TextLabel>("Ind");
  audText = engine.FindComponent<TextLabel>("Audio");
  diff = engine.FindComponent<TextLabel>("GameMode");
}

void Credits::MBack() {
  Hide(cred);
  Hide(op);
}

void Credits::Indicator() {
  Settings& s = GetEngine().settings;
  // Only the label changes here; the check mark follows in the next option display.
  int ind = s.Get(settings_keys::kInd);
  if (ind == 1) {
    PaintLabel(Indic, kOffLabel);
    s.Set(settings_keys::kInd, 0);
  } else if (ind == 0) {
    PaintLabel(Indic, kOn);
    s.Set(settings_keys::kInd, 1);
  }
}

void Credits::Mute() {
  Engine& engine = GetEngine();
  mute = !mute;
  // The pause lasts across scene changes until the option is pressed again.
  engine.audio.PauseAll(mute);
  engine.settings.Set(settings_keys::kVolume, mute ? 1 : 0);
}

void Credits::Diff() {
  Settings& s = GetEngine().settings;
  int d = s.Get(settings_keys::kDiff);
  if (d == 0) s.Set(settings_keys::kDiff, 1);
  else if (d == 1) s.Set(settings_keys::kDiff, 0);
}

}  // namespace tl
