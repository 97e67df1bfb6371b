#pragma once
// What the news items and fan posts fill into their texts: "{name}", "{age}"
// and "{club}", and the step that shows one entry of a press table.
#include <string>
#include <string_view>

#include "career/text.h"

namespace tl {

class LocalizedText;
class StringTables;

/// The footballer's name for a headline; "the striker", in the language shown, when the save
/// holds none.
std::string PressName(StringTables& strings, const Text& name);

/// Binds `element` to `table`, fills its slots and shows `prefix` + `number`
/// (e.g. "news1_" and 7 give "news1_7"). Does nothing when `element` is null.
void ShowPressEntry(LocalizedText* element, std::string_view table, std::string_view prefix,
                    int number, const std::string& name, int age, const std::string& club);

}  // namespace tl
