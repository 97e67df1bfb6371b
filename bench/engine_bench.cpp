// The engine core alone: one headless frame and one scene load with 200
// objects of 3 components each.
#include <benchmark/benchmark.h>

#include <string>

#include "app/testing/game_harness.h"

namespace tl {
namespace {

// The least work a script can do per frame; `value` is there so that loading a scene also has a
// registered field to fill.
class Counter : public Component {
 public:
  void OnFrame() override { ++frames; }
  int frames = 0;
  float value = 0;
};
// Writes a transform every frame. Wrapping from 3 to -3 keeps x bounded however many frames run:
// at 0.001 a frame, a full lap takes about 6000.
class Mover : public Component {
 public:
  void OnFrame() override {
    Object().transform.position.x += 0.001f;
    if (Object().transform.position.x > 3) Object().transform.position.x = -3;
  }
};
class Finder : public Component {
 public:
  // "Obj199" is the last object of a 200-object scene, so the two sizes belong together. The
  // pointer is kept, leaving each frame a null test instead of a search by name.
  void OnSceneStart() override { target = GetEngine().FindByName("Obj199"); }
  void OnFrame() override { hits += target != nullptr; }
  GameObject* target = nullptr;
  int hits = 0;
};

std::string SceneOf(int objects) {
  std::string s = R"({"version": 1, "objects": [)";
  for (int i = 0; i < objects; ++i) {
    if (i) s += ",";
    s += R"({"name": "Obj)" + std::to_string(i) + R"(", "position": [0, )" + std::to_string(i % 10) +
         R"(], "components": [{"type": "Counter", "value": 1.5}, {"type": "Mover"}, {"type": "Finder"}]})";
  }
  return s + "]}";
}

void Register(Engine& e) {
  // These names must match the "type" strings SceneOf writes, and be registered before its text is
  // loaded.
  e.registry.Register<Counter>("Counter").Field("value", &Counter::value);
  e.registry.Register<Mover>("Mover");
  e.registry.Register<Finder>("Finder");
}

void BM_EngineFrame200Objects(benchmark::State& state) {
  testing::Harness h(testing::HarnessOptions::EngineOnly());
  Register(h.engine());
  h.engine().backend = nullptr;  // the core alone: no input polling or drawing
  h.engine().LoadSceneFromText("Bench", SceneOf(200));
  for (auto _ : state) h.engine().RunFrame(1.0 / 60.0);
  state.counters["objects"] = double(h.engine().Objects().size());
}
BENCHMARK(BM_EngineFrame200Objects);

void BM_EngineSceneLoad200Objects(benchmark::State& state) {
  testing::Harness h(testing::HarnessOptions::EngineOnly());
  Register(h.engine());
  h.engine().backend = nullptr;
  // Built once before the loop, so the timing covers loading the text and not composing it.
  std::string text = SceneOf(200);
  for (auto _ : state) h.engine().LoadSceneFromText("Bench", text);
  state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_EngineSceneLoad200Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
