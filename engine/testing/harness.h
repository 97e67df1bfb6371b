#pragma once
// The test harness: boots the real engine headless with a temporary player
// data folder, the game's data files and a scriptable random source; loads
// scenes; runs frames; drives the pointer; reads objects by name.
#include <SDL_keycode.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/headless_backend.h"

namespace tl::testing {

/// What a program built on the engine adds to it: its components and its data.
using Registration = std::function<bool(Engine&, std::string* error)>;

struct HarnessOptions {
  Registration registration;  ///< empty: the engine alone
  bool echoLog = false;       ///< copy log lines to stderr
  std::string language = "en";
  std::filesystem::path dataDir;  ///< reuse this player data folder (restart tests); empty: fresh

  /// The engine alone, without any game's scripts and data (the default).
  static HarnessOptions EngineOnly() { return {}; }
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Engine& engine() { return *engine_; }
  HeadlessBackend& backend() { return backend_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  /// Loads a scene from data/scenes now; fails the test on a scene-file error.
  void Load(const std::string& scene);
  /// Loads a scene given as JSON text now.
  void LoadText(const std::string& name, const std::string& json);
  /// Runs `n` frames of 1/60 s.
  void RunFrames(int n);
  /// Runs frames until the scene has settled: a press made after this is seen (earlier
  /// ones, as a person's double click, are not).
  void LetTheSceneSettle();
  /// Runs frames until `done` is true (checked after each frame); false if `maxFrames` pass first.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 6000);

  /// The active object of that name (null if none).
  GameObject* Find(const std::string& name) { return engine_->FindByName(name); }
  /// The first component T of the active object `name`; fails the test when missing.
  template <class T>
  T& Get(const std::string& name) {
    GameObject* o = Find(name);
    if (!o) FailMissing(name, "object");
    T* t = o->Get<T>();
    if (!t) FailMissing(name, "component");
    return *t;
  }

  // Pointer, in screen pixels (the headless screen is 540 × 960).
  void PressScreen(Vec2 p);
  void MoveScreen(Vec2 p);
  void ReleaseScreen(Vec2 p);
  /// The same at canvas coordinates (1080 × 1920, origin at the centre).
  void PressCanvas(Vec2 c) { PressScreen(engine_->screen.CanvasToScreen(c)); }
  void ReleaseCanvas(Vec2 c) { ReleaseScreen(engine_->screen.CanvasToScreen(c)); }
  /// The same at world coordinates through the main camera.
  void PressWorld(Vec2 w);
  void MoveWorld(Vec2 w);
  void ReleaseWorld(Vec2 w);
  /// Once the scene has settled (frames are run until then), presses at the centre of the UI
  /// object `name`, runs a frame, releases, runs a frame.
  void Click(const std::string& name);
  /// Presses at world point `from`, moves to `to` over `frames` frames, releases there and
  /// runs one more frame.
  void DragWorld(Vec2 from, Vec2 to, int frames = 10);

  /// Text typed at the keyboard (or pasted), delivered to the focused field in the next frame.
  void TypeText(const std::string& utf8) { engine_->input.TypeText(utf8); }
  /// The backspace key, delivered in the next frame.
  void PressBackspace() { engine_->input.PressBackspace(); }
  /// A key pressed as the window backend feeds it (ignored while a field has the focus),
  /// delivered in the next frame.
  void PressKey(SDL_Keycode key);
  /// The mouse wheel turned by `notches` (positive: away from the user), delivered in the
  /// next frame.
  void Wheel(int notches);

 private:
  [[noreturn]] void FailMissing(const std::string& name, const char* what);
  Vec2 WorldToScreen(Vec2 w);

  std::filesystem::path dataDir_;
  bool ownDataDir_ = false;
  HeadlessBackend backend_;
  std::unique_ptr<Engine> engine_;
};

/// A fresh, empty temporary folder (removed by the caller).
std::filesystem::path MakeTempFolder(const std::string& prefix);

}  // namespace tl::testing
