/*
 * Looks the button up at creation, while it is still active, then shows or hides it at scene start
 * from the stored setting.
 */
#include "menus/continue_set.h"

#include "career/settings_keys.h"
#include "engine/core/engine.h"

namespace tl {

void ContinueSet::OnCreate() {
  if (GameObject* found = GetEngine().FindByName("Continue")) ccontinue = found->AsRef();
}

void ContinueSet::OnSceneStart() {
  if (GameObject* button = ccontinue.Get())
    button->SetActive(GetEngine().settings.Get(settings_keys::kTutorial) != 0);
}

}  // namespace tl
