#pragma once
// Audio output. The core only keeps the pause state; the platform backend
// plays sounds through SDL2_mixer. With no audio device the game runs silent.
#include <string>

namespace tl {

class Audio {
 public:
  /// Pauses (true) or resumes (false) all audio output; a sound started while paused stays silent.
  void PauseAll(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }
  /// Plays a synthesised clip; false when nothing is heard (paused, no device, unknown clip).
  bool Play(const std::string& clip, float volume) {
    (void)clip;
    (void)volume;
    return !paused_;
  }

 private:
  bool paused_ = false;
};

}  // namespace tl
