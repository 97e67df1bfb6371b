#pragma once
// ui: the widgets of the portrait canvas (Button, InputField, Dropdown,
// TextLabel, Image, LocalizedText, AnimationController) and the UI's share of
// the frame.
//
// Phase 1 (RoutePointer): a press is hit-tested against the active UI elements
// under a Canvas — objects with a Button, an InputField, a Dropdown, or a row
// of an open dropdown list — by their `size` rectangles at their world
// position in canvas units; the topmost (last in drawing order) takes it. The
// press then belongs to the UI until its release and never reaches the game.
// While a dropdown list is open every press belongs to the UI: one outside the
// list's rows closes it. A list longer than the screen shows a window of rows
// that a vertical drag or the mouse wheel scrolls; a release that ends a drag
// picks nothing. The keyboard moves a highlighted row through an open list
// (arrows a row, Page Up/Down a window, scrolled into view), Enter picks it and
// Escape closes the list without a pick; while a field has the focus the keys
// are its own. With no list open, Tab (Shift+Tab back) moves a focus ring over
// the buttons nothing covers, in drawing order, and Enter clicks the ringed
// button; without a ring Enter clicks the uncovered button whose shortcut is
// Enter, and Escape the topmost uncovered one whose shortcut is Escape (a
// panel's way back lies over the screen's menu button). A press takes the ring
// away.
// Phase 5 (DeliverEvents): typed text goes to the focused field, keys and the
// wheel to the open list, then the
// press's focus change, then the click — a release over the same element that
// took the press: a button's handlers, a dropdown opening its list, a list row
// picking its option. A release over anything else clicks nothing.
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace tl {

class Engine;
class GameObject;
class Button;
class Image;
class InputField;
class Dropdown;

class UiSystem {
 public:
  /// Phase 1: a press that lands on an active UI element belongs to the UI until its release.
  void RoutePointer(Engine& engine);
  /// Phase 5: typed text, focus, clicks and dropdown picks.
  void DeliverEvents(Engine& engine);
  /// Scene load: forget pressed, focused and open elements.
  void Reset();

  /// The topmost active UI element at `canvas` (canvas units), or null.
  GameObject* ElementAt(Engine& engine, Vec2 canvas) const;
  /// The input field that has the focus, or null.
  InputField* Focused() const { return focused_.Get(); }
  /// The dropdown whose list is open, or null.
  Dropdown* OpenDropdown() const { return openDropdown_.Get(); }
  /// The open list's panel (its rows are children, one per option), or null.
  GameObject* OpenList() const { return list_.Get(); }
  /// The open list's highlighted row (moved by the keys), or -1.
  int HighlightedRow() const { return list_ ? highlighted_ : -1; }
  /// The button the keyboard's focus ring is on, or null.
  Button* KeyFocus() const { return keyFocus_.Get(); }

  /// Gives the focus to `field` (null: no field has it); starts or stops text input.
  void Focus(Engine& engine, InputField* field);
  /// Opens the list of `dropdown` over everything else on its canvas.
  void OpenList(Engine& engine, Dropdown& dropdown);
  /// Closes the open list, if any.
  void CloseList(Engine& engine);

 private:
  void ShowPressed(Button& button);
  void ClearPressed();
  /// Places the open list's rows for the current scroll; rows outside the window hide.
  void LayoutList();
  /// Follows a drag that began on the open list.
  void ScrollList(const Pointer& pointer, Engine& engine);
  /// Keys and wheel turns for the open list.
  void ListKeys(Engine& engine);
  /// Highlights `row` (kept inside the list) and scrolls it into view.
  void Highlight(int row);
  /// Keys with no list open: the focus ring and the buttons' shortcuts.
  void ButtonKeys(Engine& engine);
  /// Puts the focus ring on `button` (null: nowhere), restoring the last one's outline.
  void RingButton(Button* button);

  Engine* engine_ = nullptr;
  Ref<GameObject> pressed_;      // the element that took the current press
  Ref<GameObject> pressTarget_;  // the element the press of this frame landed on
  Ref<GameObject> clicked_;      // released over the element it was pressed on
  bool pressThisFrame_ = false;
  bool closeListPending_ = false;
  // The pressed look: what the pressed button's graphic looked like before.
  Ref<Button> lookButton_;
  Ref<Image> lookImage_;
  Color lookColor_;
  Ref<InputField> focused_;
  Ref<Dropdown> openDropdown_;
  Ref<GameObject> list_;
  Ref<GameObject> scrollBar_;
  // The open list's window onto its rows (canvas units).
  float rowHeight_ = 0, windowHeight_ = 0, scroll_ = 0, maxScroll_ = 0;
  float pressY_ = 0, scrollAtPress_ = 0;
  bool listPressed_ = false, dragging_ = false;
  int highlighted_ = -1;  // row the keys moved to
  // The keyboard's focus ring and the outline it replaced on the button's graphic.
  Ref<Button> keyFocus_;
  Ref<Image> ringImage_;
  float ringOldWidth_ = 0;
  Color ringOldColor_;
  std::vector<Button*> tabOrder_;  // kept for its room: Tab walks the buttons without allocating
  int rowCount_ = 0, shownRows_ = 0;
};

}  // namespace tl
