#pragma once
// LocalizedText: shows `entry` of string table `table`, in the current
// language, in the TextLabel on the same object; refreshed whenever the table,
// the entry or the language changes. Texts may contain "{name}" slots filled
// from `arguments`.
#include <map>
#include <string>

#include "engine/core/component.h"

namespace tl {

class LocalizedText : public Component {
 public:
  /// Switches to another entry (the label changes this frame).
  void SetEntry(std::string newEntry);
  /// Fills "{key}" in the text with `value`.
  void SetArgument(const std::string& key, std::string value);

  void OnEnable() override { Refresh(); }
  void OnFrame() override;

  std::string table;
  std::string entry;
  std::map<std::string, std::string> arguments;

 private:
  void Refresh();
  std::string shownTable_, shownEntry_, shownLanguage_;
  bool dirty_ = true;
};

}  // namespace tl
