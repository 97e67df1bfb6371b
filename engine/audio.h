#pragma once
// Audio output. The core only keeps the pause state; the platform backend
// plays sounds through SDL2_mixer. With no audio device the game runs silent.
namespace tl {

class Audio {
 public:
  /// Pauses (true) or resumes (false) all audio output; a sound started while paused stays silent.
  void PauseAll(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }

 private:
  bool paused_ = false;
};

}  // namespace tl
