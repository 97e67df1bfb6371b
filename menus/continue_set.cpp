#include "menus/continue_set.h"

#include "engine/engine.h"

namespace tl {

void ContinueSet::OnCreate() {
  if (GameObject* found = GetEngine().FindByName("Continue")) ccontinue = found->AsRef();
}

void ContinueSet::OnSceneStart() {
  if (GameObject* button = ccontinue.Get())
    button->SetActive(GetEngine().settings.Get("Tutorial") != 0);
}

}  // namespace tl
