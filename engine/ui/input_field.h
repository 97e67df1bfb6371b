#pragma once
// InputField: a text box the user types into. It keeps its text, a limit on
// its length counted in code points, and a content type; it writes the typed
// text (never the placeholder) into its text child.
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace tl {

class TextLabel;

class InputField : public Component {
 public:
  enum class ContentType { Standard, Digits };

  std::string text;              ///< what the user typed (UTF-8)
  std::string placeholder;       ///< shown while `text` is empty
  int characterLimit = 0;        ///< in code points; 0 = no limit
  ContentType contentType = ContentType::Standard;
  Ref<TextLabel> textComponent;  ///< the child that shows the typed text
  Ref<TextLabel> placeholderComponent;  ///< the child that shows the placeholder
};

}  // namespace tl
