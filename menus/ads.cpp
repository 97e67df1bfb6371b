#include "menus/ads.h"

#include "engine/engine.h"

namespace tl {

void Ads::OnSceneStart() {
  GetEngine().ads.Initialize([] {});
}

}  // namespace tl
