#pragma once
// Dropdown: a list of options with a caption. The caption stays until the
// user picks; `value` is the position picked, 0 until then. A click opens the
// list over everything else on the canvas; a click on a row picks it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tl {

class TextLabel;

class Dropdown : public Component {
 public:
  /// Removes every option.
  void ClearOptions() { options.clear(); }
  /// Appends options in order.
  void AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
  }
  /// Picks the option at `index` as the user does: `value`, `picked` and the caption change.
  void Pick(int index);
  /// The text the closed dropdown shows: the caption until a pick, then the picked option.
  const std::string& ShownText() const;

  void OnEnable() override;

  std::vector<std::string> options;
  std::string captionText;      ///< shown on the closed dropdown until the user picks
  int value = 0;                ///< position of the picked option (0 until a pick)
  bool picked = false;          ///< the user has picked an option
  Ref<TextLabel> captionLabel;  ///< the child that shows the caption
};

}  // namespace tl
