/*
 * Picks the name a press text uses and shows a numbered entry of a press table in a text element.
 */
#include "awards/press_text.h"

#include "engine/base/string_tables.h"
#include "engine/ui/localized_text.h"

namespace tl {

std::string PressName(StringTables& strings, const Text& name) {
  // A name of spaces and tabs counts as missing, as an empty one does; others are returned
  // untrimmed.
  if (!name || name->find_first_not_of(" \t") == std::string::npos)
    return strings.Translate("the striker");
  return *name;
}

void ShowPressEntry(LocalizedText* element, std::string_view table, std::string_view prefix,
                    int number, const std::string& name, int age, const std::string& club) {
  if (!element) return;
  element->SetArgument("name", name);
  element->SetArgument("age", std::to_string(age));
  element->SetArgument("club", club);
  element->table = std::string(table);
  element->SetEntry(std::string(prefix) + std::to_string(number));
}

}  // namespace tl
