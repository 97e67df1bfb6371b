#pragma once
// AnimationController: named boolean parameters that drawing and scripts read
// (the net ripples while "onGoal" is true).
#include <map>
#include <string>

#include "engine/core/component.h"

namespace tl {

class AnimationController : public Component {
 public:
  void SetBool(const std::string& name, bool value) { parameters[name] = value; }
  bool GetBool(const std::string& name) const {
    auto it = parameters.find(name);
    return it != parameters.end() && it->second;
  }
  std::map<std::string, bool, std::less<>> parameters;
};

}  // namespace tl
