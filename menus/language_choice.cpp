/*
 * Ties each language's code to its display name and stored number in one fixed table, which
 * start-up searches by number and a press by code.
 */
#include "menus/language_choice.h"

#include <array>
#include <string>

#include "career/settings_keys.h"
#include "engine/core/engine.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

// The numbers in the third column are what the settings keep, so changing one would give choices
// already stored another meaning.
constexpr std::array<GameLanguage, 2> kLanguages{{
    {"en", "English", 1},
    {"de", "Deutsch", 2},
}};

}  // namespace

std::span<const GameLanguage> LanguageChoice::Languages() { return kLanguages; }

const GameLanguage& LanguageChoice::Find(std::string_view code) {
  for (const GameLanguage& language : kLanguages)
    if (language.code == code) return language;
  return kLanguages.front();
}

void LanguageChoice::ApplyStored(Engine& engine) {
  const int stored = engine.settings.Get(settings_keys::kLanguage);
  // A stored 0, the value before any press, matches no entry, so the engine keeps its language.
  for (const GameLanguage& language : kLanguages)
    if (language.setting == stored) engine.SetLanguage(std::string(language.code));
}

void LanguageChoice::OnCreate() {
  Engine& engine = GetEngine();
  if (!valueLabel) valueLabel = engine.FindComponent<TextLabel>("LanguageValue");
  if (TextLabel* label = valueLabel.Get())
    label->text = std::string(Find(engine.strings.Language()).name);
}

void LanguageChoice::Next() {
  Engine& engine = GetEngine();
  const GameLanguage& now = Find(engine.strings.Language());
  // Find returns a reference into kLanguages itself, so the address difference is the index:
  // German at 1 gives (1 + 1) % 2 = 0, English.
  const size_t at = size_t(&now - kLanguages.data());
  const GameLanguage& next = kLanguages[(at + 1) % kLanguages.size()];
  engine.SetLanguage(std::string(next.code));
  engine.settings.Set(settings_keys::kLanguage, next.setting);
  if (TextLabel* label = valueLabel.Get()) label->text = std::string(next.name);
}

}  // namespace tl
