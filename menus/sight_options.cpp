/*
 * Keeps both choices in the engine's settings alone: the button actions flip a stored value, and
 * the frame update reads it back to paint the rows, so neither has to tell the other. Larger text
 * is also copied to the screen's type scale.
 */
#include "menus/sight_options.h"

#include "career/settings_keys.h"
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "menus/credits.h"

namespace tl {

namespace {

// One row: its label and its check mark (a sprite renderer and the image drawn for it).
void PaintRow(Engine& engine, const char* label, const char* check, bool on) {
  if (TextLabel* t = engine.FindComponent<TextLabel>(label).Get())
    t->color = on ? Credits::kOn : Credits::kOffLabel;
  const Color colour = on ? Credits::kOn : Credits::kOffCheck;
  if (SpriteRenderer* s = engine.FindComponent<SpriteRenderer>(check).Get()) s->color = colour;
  if (Image* i = engine.FindComponent<Image>(check).Get()) i->color = colour;
}

// Anything but 1 counts as off, so a stored 0 or any other value turns to 1.
void Switch(Settings& s, std::string_view key) { s.Set(key, s.Get(key) == 1 ? 0 : 1); }

}  // namespace

void SightOptions::OnFrame() {
  Engine& engine = GetEngine();
  const Settings& s = engine.settings;
  PaintRow(engine, "LargerText", "CheckLargerText", s.Get(settings_keys::kLargerText) == 1);
  PaintRow(engine, "SafeColours", "CheckSafeColours", s.Get(settings_keys::kSafeColours) == 1);
}

void SightOptions::LargerText() {
  Engine& engine = GetEngine();
  Switch(engine.settings, settings_keys::kLargerText);
  // Must follow the switch, since it reads the stored value; before it, the old size would stay.
  ApplyTextScale(engine);
}

void SightOptions::SafeColours() { Switch(GetEngine().settings, settings_keys::kSafeColours); }

void SightOptions::ApplyTextScale(Engine& engine) {
  engine.screen.textScale =
      engine.settings.Get(settings_keys::kLargerText) == 1 ? settings_keys::kLargerTextScale : 1.f;
}

}  // namespace tl
