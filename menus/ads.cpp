/*
 * Starts the engine's advertising layer at scene start, without acting on its completion.
 */
#include "menus/ads.h"

#include "engine/core/engine.h"

namespace tl {

void Ads::OnSceneStart() {
  GetEngine().ads.Initialize([] {});
}

}  // namespace tl
