/*
 * Ties the sandbox's script to scene files: the strings given here are the names a scene must use.
 */
#include "art/art_components.h"

#include "art/sandbox_report.h"
#include "engine/core/component_registry.h"
#include "engine/ui/text_label.h"

namespace tl {

void RegisterArtComponents(ComponentRegistry& r) {
  r.Register<SandboxReport>("SandboxReport")
      .Field("label", &SandboxReport::label)
      .Action("CountClick", &SandboxReport::CountClick);
}

}  // namespace tl
