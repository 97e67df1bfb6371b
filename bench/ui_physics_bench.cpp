// A headless frame of the sandbox with its ball moving, and one physics step with
// the match's number of bodies (a ball, a mate, ten opponents, walls and sensors).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/boot.h"
#include "engine/core/engine.h"
#include "engine/platform/headless_backend.h"
#include "engine/physics/rigid_body.h"

namespace {

// Holds one booted engine with its headless backend and a scratch folder for player data. The
// constructor either finishes with the engine ready for a scene or throws, so a benchmark can load
// a scene straight after declaring one.
struct BenchEngine {
  tl::Engine engine;
  tl::HeadlessBackend backend;
  std::filesystem::path folder;
  BenchEngine() {
    // The process id keeps two benchmark processes that run at once out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("touchline-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    tl::BootOptions boot;
    boot.gameData = TOUCHLINE_SOURCE_DATA_DIR;
    boot.playerData = folder;
    boot.seed = 1;
    std::string error;
    if (!tl::BootEngine(engine, boot, &error)) throw std::runtime_error(error);
    // The engine gets the address of a member of this same object, so a copied BenchEngine would
    // still point at the first one's backend.
    engine.backend = &backend;
  }
  ~BenchEngine() {
    // With an error_code, remove_all reports failure through `ec` and doesn't throw, since an
    // exception leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

// Booting and loading happen before the loop, so only the frames are timed.
void BM_SandboxFrameBallMoving(benchmark::State& state) {
  BenchEngine b;
  if (!b.engine.LoadSceneNow("Sandbox")) {
    state.SkipWithError(b.engine.FatalError().c_str());
    return;
  }
  auto* ball = b.engine.FindByName("Ball")->Get<tl::RigidBody>();
  ball->SetVelocity({3.f, 2.f});
  for (auto _ : state) {
    if (ball->Speed() < 1) ball->SetVelocity({3.f, 2.f});  // keep it rolling between the walls
    b.engine.RunFrame(tl::HeadlessBackend::kFrameSeconds);
  }
}
BENCHMARK(BM_SandboxFrameBallMoving)->Unit(benchmark::kMicrosecond);

// BODIES stands where BM_PhysicsStepDozenBodies inserts its objects. The text has no comma before
// it because each inserted body brings its own, so this isn't valid JSON until the replacement is
// made.
constexpr const char* kMatchLikeScene = R"({"objects": [
  {"name": "Walls", "components": [{"type": "Collider", "shape": "edgeChain", "loop": true, "restitution": 1,
    "points": [[-2.6, -4.6], [2.6, -4.6], [2.6, 4.6], [-2.6, 4.6]]}]},
  {"name": "Area", "position": [0, 3.5], "components": [{"type": "Collider", "shape": "box", "size": [2.4, 1], "isSensor": true}]},
  {"name": "Net", "position": [0, 4.3], "components": [{"type": "Collider", "shape": "box", "size": [1.6, 0.4], "isSensor": true}]},
  {"name": "Out", "position": [0, -4.2], "components": [{"type": "Collider", "shape": "box", "size": [5, 0.6], "isSensor": true}]}
  BODIES
]})";

void BM_PhysicsStepDozenBodies(benchmark::State& state) {
  BenchEngine b;
  std::string bodies;
  for (int i = 0; i < 12; ++i) {
    // Four columns by three rows. Body 6 is column 2, row 1, so x = -2 + 2.6 = 0.6 and y = -3 +
    // 2.5 = -0.5. Columns are 1.3 apart and the circles 0.3 wide, so they start clear of each
    // other and of the walls.
    float x = -2.f + float(i % 4) * 1.3f, y = -3.f + float(i / 4) * 2.5f;
    bodies += R"(, {"name": "Body)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) + ", " +
              std::to_string(y) + R"(], "components": [
      {"type": "RigidBody", "mass": 0.45, "canSleep": false, "freezeRotation": true},
      {"type": "Collider", "shape": "circle", "radius": 0.15, "restitution": 1, "friction": 0}]})";
  }
  std::string scene = kMatchLikeScene;
  // The 6 is the length of "BODIES" and must change with it.
  scene.replace(scene.find("BODIES"), 6, bodies);
  if (!b.engine.LoadSceneFromText("MatchLike", scene)) {
    state.SkipWithError(b.engine.FatalError().c_str());
    return;
  }
  // Each body gets its own velocity, from (1.5, 2.5) for body 0 to (3.7, -0.8) for body 11. The
  // names and the count must match the loop that wrote the scene.
  for (int i = 0; i < 12; ++i)
    b.engine.FindByName("Body" + std::to_string(i))
        ->Get<tl::RigidBody>()
        ->SetVelocity({1.5f + 0.2f * float(i), 2.5f - 0.3f * float(i)});
  // Calls the physics step directly, so the rest of a frame stays out of the time.
  for (auto _ : state) b.engine.physics.Step(b.engine, float(tl::Engine::kFixedStep));
  state.counters["bodies"] = double(b.engine.physics.BodyCount());
}
BENCHMARK(BM_PhysicsStepDozenBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
