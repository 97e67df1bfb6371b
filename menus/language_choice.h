#pragma once
// LanguageChoice: the options' language row. A press switches the game to the next
// language of the list, at once (every label of the menu is shown anew in it), and
// keeps the choice in the settings ("Language"), so the next start speaks it too.
// The row's value label shows the language in its own name ("Deutsch").
//
// Which language a run starts in: --lang when given, else the stored choice, else
// the system's language (English where no table of it exists).
#include <span>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class Engine;
class TextLabel;

/// A language the game speaks: its code, its own name and its value in the settings.
struct GameLanguage {
  std::string_view code;  ///< the string tables' folder, "de"
  std::string_view name;  ///< as its speakers write it, "Deutsch"
  int setting;            ///< the stored "Language" value
};

class LanguageChoice : public Component {
 public:
  /// The languages, in the order a press walks through them; English first.
  static std::span<const GameLanguage> Languages();
  /// The language whose code is `code`; English when the game has no such language.
  static const GameLanguage& Find(std::string_view code);
  /// At start, without --lang: switches the string tables to the stored choice, if any.
  static void ApplyStored(Engine& engine);

  /// Finds the value label and shows the language spoken now.
  void OnCreate() override;
  /// Button action: the next language, shown at once and stored.
  void Next();

  Ref<TextLabel> valueLabel;  ///< "LanguageValue", the language's own name
};

}  // namespace tl
