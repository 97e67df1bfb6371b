/*
 * Compares a bit mask of the active children with the one from the last layout every frame, and
 * restacks and restyles the column only when they differ.
 */
#include "menus/menu_column.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/render/styles.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

// Which of the column's (first 64) children are active, one bit each.
uint64_t ShownChildren(const GameObject& column) {
  uint64_t bits = 0;
  const auto& children = column.Children();
  // The cap keeps the shift below the mask's 64 bits, past which it would be undefined.
  for (size_t i = 0; i < children.size() && i < 64; ++i)
    if (children[i]->ActiveSelf()) bits |= uint64_t(1) << i;
  return bits;
}

void Dress(GameObject& button, bool primary) {
  if (auto* image = button.Get<Image>()) ApplyStyle(*image, primary ? "primaryButton" : "secondaryButton");
  for (GameObject* child : button.Children())
    if (auto* label = child->Get<TextLabel>()) {
      ApplyStyle(*label, primary ? "buttonText" : "buttonTextLight");
      break;
    }
}

}  // namespace

void MenuColumn::OnSceneStart() { Layout(); }

void MenuColumn::OnFrame() {
  if (ShownChildren(Object()) != shown_) Layout();
}

void MenuColumn::Layout() {
  // Stored ahead of the early return, so a column with no active child is not laid out again every
  // frame.
  shown_ = ShownChildren(Object());
  float height = 0;
  int rows = 0;
  for (GameObject* child : Object().Children())
    if (child->ActiveSelf()) height += child->transform.size.y, ++rows;
  if (rows == 0) return;
  height += spacing * float(rows - 1);
  // Positions are relative to the column's centre, y upwards: two rows of 100 with spacing 40 give
  // height 240, top 120 and centres at 70 and -70.
  float top = height * 0.5f;
  bool first = true;
  for (GameObject* child : Object().Children()) {
    if (!child->ActiveSelf()) continue;
    child->transform.position.y = top - child->transform.size.y * 0.5f;
    top -= child->transform.size.y + spacing;
    if (child->Get<Button>()) Dress(*child, first);
    // Any active child clears this, with or without a Button, so a leading plain row leaves no
    // primary.
    first = false;
  }
}

}  // namespace tl
