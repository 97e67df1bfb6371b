#pragma once
// The advertising layer. There is no advertising SDK on this platform: the
// layer records the initialisation and completes it at once. Nothing requests
// an advertisement.
#include <functional>

namespace tl {

class Advertising {
 public:
  /// Starts the (absent) SDK once; `onComplete` runs at once.
  void Initialize(const std::function<void()>& onComplete) {
    initialized_ = true;
    if (onComplete) onComplete();
  }
  /// True once Initialize ran.
  bool Initialized() const { return initialized_; }

 private:
  bool initialized_ = false;
};

}  // namespace tl
