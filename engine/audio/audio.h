#pragma once
// Audio output through SDL's own audio device: the sounds are described in
// data/sounds/*.json (engine/audio/sound_synthesis.h has the format), read and
// checked when the game starts, and synthesised the first time each is heard
// (kick, goal cheer, wall knock, click), so the game ships no recordings. Up to
// kVoices sounds play at once, mixed in the device's callback.
//
// The window backend opens the device on a thread of its own, so that the first
// frame never waits for it; until it is open, sounds are not heard. Without a
// device (headless, or none found) the game runs silent: Play still reports
// whether the sound would be heard, so the pause rule holds everywhere.
//
// SDL's audio subsystem, once started, stays up until the process ends: quitting it
// waits for its device-detection thread to wake (up to a tenth of a second), a wait the
// game would pay at every start on a machine without a sound card.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/sound_synthesis.h"

namespace tl {

class Audio {
 public:
  static constexpr int kSampleRate = kSoundSampleRate;
  /// Sounds that play at once; a sound started while all are busy is not heard.
  static constexpr int kVoices = 16;

  Audio() = default;
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// Reads and checks every data/sounds/*.json description; false with `error` naming the
  /// file, the sound and the field. A missing folder is no error (no sounds).
  bool Load(const std::filesystem::path& folder, std::string* error);
  /// Opens the output device now; false with `error` when there is none, and the game
  /// stays silent.
  bool OpenDevice(std::string* error);
  /// Starts opening the output device on a thread of its own (the window backend); sounds
  /// are heard once it is open. DeviceProblem() says when it could not be.
  void OpenDeviceInBackground();
  /// Once, after a background opening failed: why (the game runs silent); else empty.
  std::string DeviceProblem();
  /// Waits for a background opening to finish (before SDL's video goes: the opening starts
  /// SDL's audio subsystem, which must not run while another subsystem quits).
  void FinishOpening();
  /// Stops every sound and closes the device.
  void CloseDevice();
  bool DeviceOpen();
  /// Sounds playing on the device right now (0 without one).
  int VoicesPlaying();

  /// Pauses (true) or resumes (false) all audio output; a sound started while paused stays silent.
  void PauseAll(bool paused);
  bool Paused() const { return paused_; }
  /// Plays a clip at `volume` (0–1); false when it is not heard: paused or an unknown clip
  /// (without a device it counts as heard, silently). A `voice` (any address that stands
  /// for one sound source) plays one sound at a time: playing it again starts the new
  /// sound over on the channel its last one still plays on.
  bool Play(const std::string& clip, float volume, const void* voice = nullptr);
  /// The clip's mono samples (−1…1 at kSampleRate), synthesised on first use; null for an
  /// unknown clip.
  const std::vector<float>* Samples(std::string_view clip);

 private:
  struct Clip {
    SoundDescription description;
    std::vector<float> samples;  // made on first use, never changed after
    bool made = false;
  };
  // What each of the device's channels plays; changed only under the device's lock.
  struct Channel {
    const std::vector<float>* samples = nullptr;  // null: free
    size_t next = 0;                              // the next sample to play
    float volume = 0;
    const void* voice = nullptr;  // the voice that last started it
  };
  enum State : int { kClosed, kOpening, kOpen, kFailed };

  /// Starts SDL's audio subsystem and opens the device; 0 with `error` when there is none.
  uint32_t OpenNow(std::string* error);
  /// Takes over a device the background thread opened (the pause state, the thread).
  void Adopt();
  /// The device's callback: mixes every busy channel into `stream` (stereo floats).
  static void Mix(void* self, uint8_t* stream, int bytes);

  std::map<std::string, Clip, std::less<>> clips_;
  Channel channels_[kVoices];
  std::thread opener_;
  std::atomic<int> state_{kClosed};
  uint32_t device_ = 0;       // SDL's device id; set before state_ becomes kOpen
  std::string problem_;       // set before state_ becomes kFailed
  bool adopted_ = false;      // the device is ours to use (kOpen seen on this thread)
  bool problemTold_ = false;  // DeviceProblem() gave the reason
  bool paused_ = false;
};

}  // namespace tl
