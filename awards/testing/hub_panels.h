#pragma once
// Opening and closing the hub's panels from a test, as their buttons do: the
// hub may hide a panel when it starts, and a panel's scripts start in the first
// frame it is shown.
#include <string>

#include "engine/core/engine.h"
#include "engine/testing/harness.h"

namespace tl::testing {

/// The object named `name`, shown or hidden (null when the scene has none).
inline GameObject* AnyObjectNamed(Harness& h, const std::string& name) {
  for (auto& o : h.engine().Objects())
    if (o->Name() == name && !o->MarkedForRemoval()) return o.get();
  return nullptr;
}

/// Shows panel `name` alone among `panels` (the others hidden) and runs one frame.
inline GameObject* OpenPanel(Harness& h, const std::string& name,
                             std::initializer_list<const char*> panels = {"LeaguePanel", "TrophyRoom",
                                                                          "NewsPanel"}) {
  for (const char* other : panels)
    if (GameObject* o = AnyObjectNamed(h, other)) o->SetActive(other == name);
  if (GameObject* o = AnyObjectNamed(h, name)) o->SetActive(true);
  h.RunFrames(1);
  return h.Find(name);
}

}  // namespace tl::testing
