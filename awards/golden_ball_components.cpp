#include "awards/golden_ball_components.h"

#include "awards/golden_ball.h"
#include "awards/hub_next.h"
#include "engine/core/component_registry.h"

namespace tl {

void RegisterGoldenBallComponents(ComponentRegistry& r) {
  r.Register<GoldenBall>("GoldenBall")
      .Field("footName", &GoldenBall::footName)
      .Field("footScore", &GoldenBall::footScore)
      .Field("footPos", &GoldenBall::footPos);
  // The ceremony's operations are bound to its buttons at run time, not in the scene.
  r.Register<HubNext>("HubNext");
}

}  // namespace tl
