/*
 * Binds a sensor to the scene's commentary line, builds numbered entry names and draws one at
 * random from the career or tutorial list.
 */
#include "match/commentary.h"

#include "career/settings_keys.h"

#include "career/save_system.h"
#include "engine/core/engine.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text_label.h"

namespace tl {

void OpenCommentary(Engine& engine, Ref<TextLabel>& label, Ref<LocalizedText>& text,
                    std::string& playerName) {
  GameObject* c = engine.FindByName("Commentary");
  // A missing object or component leaves the caller's reference unchanged.
  if (auto* l = c ? c->Get<TextLabel>() : nullptr) label = c->RefTo(l);
  if (auto* t = c ? c->Get<LocalizedText>() : nullptr) text = c->RefTo(t);
  if (text) text->table = kCommentaryAlias;
  PlayerData saved = SaveSystem::LoadPlayerOrDefault(engine);
  playerName = saved.pName ? *saved.pName : std::string();
  // Lines that name the player read well without a name too.
  if (text)
    text->SetArgument("name", playerName.empty() ? engine.strings.Get(kCommentaryAlias, "_noName")
                                                 : playerName);
}

std::vector<std::string> NumberedEntries(const char* prefix, int count) {
  std::vector<std::string> out;
  // Prefix "_x" with count 2 gives "_x1" and "_x2"; count 0 gives an empty list.
  for (int n = 1; n <= count; ++n) out.push_back(prefix + std::to_string(n));
  return out;
}

const std::string& DrawCommentaryEntry(Engine& engine, const std::vector<std::string>& career,
                                       const std::vector<std::string>& tutorial) {
  const auto& entries =
      engine.settings.Get(settings_keys::kTutorial) == 1 ? career : tutorial;
  // The draw starts at 1, so one is taken off: of 5 entries, a draw of 5 takes index 4. The list
  // must not be empty, and it must outlive the returned reference.
  return entries[size_t(engine.random.Range(1, int(entries.size())) - 1)];
}

}  // namespace tl
