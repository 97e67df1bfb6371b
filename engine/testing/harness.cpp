/*
 * Boots an engine over a headless backend and drives it frame by frame for tests. Pointer calls
 * end as screen-pixel events queued in the backend, while keys and the wheel go straight to the
 * engine's input; frames must be run afterwards for either to be acted on. Failures to boot, to
 * register or to find an object throw, and scene-load failures go through GoogleTest.
 */
#include "engine/testing/harness.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <random>
#include <stdexcept>

#include "engine/core/boot.h"
#include "engine/platform/scratch_folder.h"
#include "engine/render/camera.h"

namespace tl::testing {

std::filesystem::path MakeTempFolder(const std::string& prefix) {
  return MakeScratchFolder(prefix, ScratchPlace::kTemporary);
}

Harness::Harness(HarnessOptions options) : engine_(std::make_unique<Engine>()) {
  if (options.dataDir.empty()) {
    dataDir_ = MakeTempFolder("touchline-test");
    ownDataDir_ = true;
  } else {
    dataDir_ = options.dataDir;
  }
  BootOptions boot;
  boot.gameData = TOUCHLINE_SOURCE_DATA_DIR;
  boot.playerData = dataDir_;
  boot.language = options.language;
  // A fixed seed makes each harness start from the same random state.
  boot.seed = 12345;
  boot.echoLog = options.echoLog;
  std::string error;
  if (!BootEngine(*engine_, boot, &error)) throw std::runtime_error(error);
  if (options.registration && !options.registration(*engine_, &error)) throw std::runtime_error(error);
  engine_->backend = &backend_;
}

Harness::~Harness() {
  // The engine goes before its folder, so anything it still writes while shutting down cannot
  // leave files behind the removal.
  engine_.reset();
  if (ownDataDir_) {
    std::error_code ec;
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void Harness::Load(const std::string& scene) {
  // A failed ASSERT returns from this method only; the calling test runs on unless it checks for
  // the failure.
  ASSERT_TRUE(engine_->LoadSceneNow(scene)) << engine_->FatalError();
}

void Harness::LoadText(const std::string& name, const std::string& json) {
  ASSERT_TRUE(engine_->LoadSceneFromText(name, json)) << engine_->FatalError();
}

void Harness::RunFrames(int n) {
  for (int i = 0; i < n; ++i) engine_->RunFrame(HeadlessBackend::kFrameSeconds);
}

bool Harness::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // The frame comes before the check, so one frame runs even when the condition already holds.
    engine_->RunFrame(HeadlessBackend::kFrameSeconds);
    if (done()) return true;
  }
  return false;
}

void Harness::PressScreen(Vec2 p) { backend_.Queue({HeadlessBackend::PointerEvent::Down, p}); }
void Harness::MoveScreen(Vec2 p) { backend_.Queue({HeadlessBackend::PointerEvent::Move, p}); }
void Harness::ReleaseScreen(Vec2 p) { backend_.Queue({HeadlessBackend::PointerEvent::Up, p}); }

Vec2 Harness::WorldToScreen(Vec2 w) {
  Camera* cam = Camera::Main(*engine_);
  if (!cam) throw std::runtime_error("no camera in the scene");
  return cam->WorldToScreen(engine_->screen, w);
}

void Harness::PressWorld(Vec2 w) { PressScreen(WorldToScreen(w)); }
void Harness::MoveWorld(Vec2 w) { MoveScreen(WorldToScreen(w)); }
void Harness::ReleaseWorld(Vec2 w) { ReleaseScreen(WorldToScreen(w)); }

void Harness::PressKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  engine_->input.HandleEvent(e);
}

void Harness::Wheel(int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  engine_->input.HandleEvent(e);
}

void Harness::LetTheSceneSettle() {
  while (!engine_->input.Settled()) RunFrames(1);
}

void Harness::Click(const std::string& name) {
  GameObject* o = Find(name);
  if (!o) FailMissing(name, "object");
  // A person's press comes once the screen has settled: an earlier one would not be seen.
  LetTheSceneSettle();
  // Read after settling, because the object may have moved during those frames.
  Vec3 p = o->WorldPosition();
  PressCanvas({p.x, p.y});
  RunFrames(1);
  ReleaseCanvas({p.x, p.y});
  RunFrames(1);
}

void Harness::DragWorld(Vec2 from, Vec2 to, int frames) {
  PressWorld(from);
  RunFrames(1);
  for (int i = 1; i <= frames; ++i) {
    // With 10 frames t goes 0.1, 0.2 up to 1, so the last move lands on the end point; with 0
    // frames there are no moves, only the press and the release.
    float t = float(i) / float(frames);
    MoveWorld(from + (to - from) * t);
    RunFrames(1);
  }
  ReleaseWorld(to);
  RunFrames(1);
}

void Harness::FailMissing(const std::string& name, const char* what) {
  throw std::runtime_error(std::string("no ") + what + " for \"" + name + "\"");
}

}  // namespace tl::testing
