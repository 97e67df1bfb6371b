#pragma once
// CareerBookButton: the hub's "Career book" buttons (in the menu and on the
// retirement screen). A press writes the career book of the live career record
// as "career-book.html" in the player's data folder and says on its note label
// where the page went, or why it could not be written.
#include <filesystem>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class TextLabel;

class CareerBookButton : public Component {
 public:
  Ref<TextLabel> note;  ///< the label that reports where the book went (set in the scene)

  /// Button action: writes the book and reports the outcome on `note`.
  void WriteBook();

  /// "<data folder>/career-book.html".
  static std::filesystem::path BookPath(const std::filesystem::path& dataFolder);
};

}  // namespace tl
