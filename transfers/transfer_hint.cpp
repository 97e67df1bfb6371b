/*
 * Keeps a hint's object active only when its flag equals "the tutorial setting is 0".
 */
#include "transfers/transfer_hint.h"

#include "career/settings_keys.h"
#include "engine/core/engine.h"

namespace tl {

void TransferHint::OnSceneStart() {
  const bool settingUp = GetEngine().settings.Get(settings_keys::kTutorial) == 0;
  Object().SetActive(settingUp == tutorial);
}

}  // namespace tl
