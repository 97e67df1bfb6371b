/*
 * Answers the page's tests with JSON built from a comma-separated list. Each item is tried as the
 * word for all labels, then as a world point, then as an object's name; one that cannot be
 * resolved is left out without an error. The exported C function reads the engine last given to
 * InspectEngine and answers an empty object while there is none.
 */
#include "app/web_inspection.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/text_label.h"
#include "match/ball.h"

namespace tl {
namespace {
Engine* gInspected = nullptr;
}

void InspectEngine(Engine* engine) { gInspected = engine; }

std::string InspectionReport(Engine& engine, const std::string& names) {
  nlohmann::json report;
  report["scene"] = engine.CurrentScene().name;
  report["screen"] = {engine.screen.width, engine.screen.height};
  // Made an object at once, so that it prints as {} and not null when nothing is found.
  nlohmann::json objects = nlohmann::json::object();
  std::stringstream list(names);
  for (std::string item; std::getline(list, item, ',');) {
    if (item.empty()) continue;
    if (item == "labels") {  // every text shown
      nlohmann::json texts = nlohmann::json::array();
      for (const auto& object : engine.Objects())
        if (object->ActiveInHierarchy())
          if (const TextLabel* label = object->Get<TextLabel>())
            if (!label->text.empty()) texts.push_back(label->text);
      report["labels"] = texts;
      continue;
    }
    if (item.rfind("point:", 0) == 0) {  // a world point, "point:X:Y", through the main camera
      float x = 0, y = 0;
      Camera* camera = Camera::Main(engine);
      // "point:1.5:-2" is read from after its six-character prefix as x 1.5, y -2; fewer than two
      // numbers add no entry.
      if (camera && std::sscanf(item.c_str() + 6, "%f:%f", &x, &y) == 2) {
        const Vec2 at = camera->WorldToScreen(engine.screen, {x, y});
        objects[item] = {{"x", at.x}, {"y", at.y}};
      }
      continue;
    }
    // The prefix is cut for the lookup but kept in the entry's key, so one call can ask for both
    // "Ball" and "world:Ball".
    const bool world = item.rfind("world:", 0) == 0;
    const std::string name = world ? item.substr(6) : item;
    GameObject* o = engine.FindByName(name);
    if (!o) continue;
    const Vec3 p = o->WorldPosition();
    Vec2 at = engine.screen.CanvasToScreen({p.x, p.y});
    if (world) {
      Camera* camera = Camera::Main(engine);
      if (!camera) continue;
      at = camera->WorldToScreen(engine.screen, {p.x, p.y});
    }
    nlohmann::json entry{{"x", at.x}, {"y", at.y}};
    if (const TextLabel* label = o->Get<TextLabel>()) entry["text"] = label->text;
    if (const Ball* ball = o->Get<Ball>()) {
      entry["phase"] = ball->shtLimit;
      entry["touches"] = ball->touchCount;
      entry["touchLimit"] = ball->touchLimit;
    }
    if (const RigidBody* body = o->Get<RigidBody>()) {
      const Vec2 v = body->Velocity();
      entry["speed"] = v.Length();
    }
    objects[item] = entry;
  }
  report["objects"] = objects;
  return report.dump();
}

}  // namespace tl

extern "C" EMSCRIPTEN_KEEPALIVE const char* touchline_inspect(const char* names) {
  // Static, so the characters outlive the return; the pointer holds only until the next call
  // replaces the report.
  static std::string report;
  report = tl::gInspected ? tl::InspectionReport(*tl::gInspected, names ? names : "") : "{}";
  return report.c_str();
}
