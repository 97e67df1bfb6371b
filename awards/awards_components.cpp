/*
 * Ties string names to component classes and to member pointers through the registry passed in.
 * The strings are separate from the C++ identifiers: a member can be renamed freely here, but a
 * changed string no longer matches data that used the old one.
 */
#include "awards/awards_components.h"

#include "awards/fans.h"
#include "awards/celebration.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "awards/golden_ball.h"
#include "awards/hub_next.h"
#include "awards/news.h"
#include "awards/trophies.h"
#include "engine/core/component_registry.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text_label.h"

namespace tl {

// Field and Action calls apply to the type whose Register call opens their chain, so a new field
// belongs inside its own type's statement, before the semicolon.
void RegisterAwardsComponents(ComponentRegistry& r) {
  r.Register<Trophies>("Trophies")
      .Field("worldCrown", &Trophies::worldCrown)
      .Field("times11", &Trophies::times11);
  r.Register<News>("News")
      .Field("LSE", &News::LSE)
      .Field("LSE2", &News::LSE2)
      .Field("LSE3", &News::LSE3);
  r.Register<Fans>("Fans")
      .Field("LSE1", &Fans::LSE1)
      .Field("LSE2", &Fans::LSE2)
      .Field("LSE3", &Fans::LSE3)
      .Field("LSE4", &Fans::LSE4)
      .Field("LSE5", &Fans::LSE5);
  // Skip goes in through Action because it is a method to be called by name, not a value to be
  // filled in.
  r.Register<Celebration>("Celebration")
      .Field("panel", &Celebration::panel)
      .Field("trophy", &Celebration::trophy)
      .Field("caption", &Celebration::caption)
      .Field("cheer", &Celebration::cheer)
      .Field("seconds", &Celebration::seconds)
      .Field("riseSeconds", &Celebration::riseSeconds)
      .Field("riseFrom", &Celebration::riseFrom)
      .Action("Skip", &Celebration::Skip);
  r.Register<GoldenBall>("GoldenBall")
      .Field("footName", &GoldenBall::footName)
      .Field("footScore", &GoldenBall::footScore)
      .Field("footPos", &GoldenBall::footPos);
  // The ceremony's operations are bound to its buttons at run time, not in the scene.
  r.Register<HubNext>("HubNext");
}

}  // namespace tl
