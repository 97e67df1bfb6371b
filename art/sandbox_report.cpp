/*
 * Counts what the sandbox's ball meets and rewrites one label from the four counters after each
 * event, so the text keeps up with the numbers.
 */
#include "art/sandbox_report.h"

#include <string>

#include "engine/ui/text_label.h"

namespace tl {

void SandboxReport::CountClick() {
  ++clicks;
  Show();
}

void SandboxReport::OnSensorEnter(Collider&) {
  ++entries;
  Show();
}

void SandboxReport::OnSensorExit(Collider&) {
  ++exits;
  Show();
}

void SandboxReport::OnContact(Contact&) {
  ++knocks;
  Show();
}

void SandboxReport::Show() {
  // Without a label the counting still goes on.
  if (auto* l = label.Get())
    l->text = "in " + std::to_string(entries) + "  out " + std::to_string(exits) + "  knocks " +
              std::to_string(knocks) + "  clicks " + std::to_string(clicks);
}

}  // namespace tl
