#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/canvas.h"
#include "engine/render/look.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/dropdown_item.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

// The dropdown list's look: an opaque panel over everything (it covers what is under it),
// rows at least one thumb tall, the picked one on a faint accent band.
constexpr int kMaxVisibleRows = 8;    // a longer list scrolls
constexpr float kDragThreshold = 24;  // canvas units a press moves before it scrolls
constexpr float kWheelRows = 3;       // rows one notch of the wheel scrolls
constexpr Color kListPanel = look::WithAlpha(look::kPanel, 1);
constexpr Color kRowPicked = look::WithAlpha(look::kAccent, 60 / 255.f);
// Fully transparent, yet plain rows still need their Image: LayoutList draws the keyboard
// highlight as its outline.
constexpr Color kRowPlain = look::WithAlpha(look::kPanel, 0);
constexpr Color kScrollBar = look::WithAlpha(look::kTextSecondary, 160 / 255.f);

bool Reachable(const GameObject& o) { return !o.MarkedForRemoval() && o.ActiveInHierarchy(); }

// The component only if it is present and enabled, so a disabled widget neither takes presses nor
// hides what lies under it.
template <class T>
T* Live(const GameObject& o) {
  T* c = o.Get<T>();
  return c && c->enabled ? c : nullptr;
}

// A button that does not accept presses still counts, so it takes the press from whatever is
// beneath it; RoutePointer and DeliverEvents test acceptsPresses themselves.
bool IsElement(const GameObject& o) {
  return Live<Button>(o) || Live<InputField>(o) || Live<Dropdown>(o) || Live<DropdownItem>(o);
}

// Edges count as inside and rotation plays no part. The absolute value keeps mirrored objects
// hittable: a width of 200 at scale -1.5 reaches 150 to either side of the centre.
bool Contains(const GameObject& o, Vec2 p) {
  Vec3 c = o.WorldPosition();
  Vec2 s = o.WorldScale();
  float hw = 0.5f * o.transform.size.x * std::fabs(s.x);
  float hh = 0.5f * o.transform.size.y * std::fabs(s.y);
  return std::fabs(p.x - c.x) <= hw && std::fabs(p.y - c.y) <= hh;
}

// Starts at the parent, so a canvas does not count as being under itself. ElementAt uses this to
// start only from outermost canvases, as nested ones belong to the outer tree.
bool UnderCanvas(const GameObject& o) {
  for (const GameObject* a = o.Parent(); a; a = a->Parent())
    if (a->Get<Canvas>()) return true;
  return false;
}

// Keeps climbing after the first match, so the outermost canvas wins; null when there is none.
GameObject* CanvasRoot(GameObject& o) {
  GameObject* root = nullptr;
  for (GameObject* a = &o; a; a = a->Parent())
    if (a->Get<Canvas>()) root = a;
  return root;
}

// Buttons a key may click: active, enabled, and the topmost element at their own centre
// (so nothing covers them, neither a panel's backdrop nor an open list).
bool Uncovered(UiSystem& ui, Engine& engine, const Button& b) {
  const GameObject& o = b.Object();
  if (!Reachable(o) || !b.enabled) return false;
  Vec3 c = o.WorldPosition();
  return ui.ElementAt(engine, {c.x, c.y}) == &o;
}

}  // namespace

// Children are tested whether or not their parent contains the point, so an element may stick out
// of its parent and still be hit.
GameObject* UiSystem::ElementAt(Engine& engine, Vec2 canvas) const {
  GameObject* top = nullptr;
  for (auto& o : engine.Objects()) {
    if (!o->Get<Canvas>() || !Reachable(*o) || UnderCanvas(*o)) continue;
    // Depth first in drawing order: a later hit is drawn over an earlier one.
    o->VisitTree([&](GameObject& e) {
      if (!e.ActiveSelf() || e.MarkedForRemoval()) return false;
      if (IsElement(e) && Contains(e, canvas)) top = &e;
      return true;
    });
  }
  return top;
}

void UiSystem::RoutePointer(Engine& engine) {
  engine_ = &engine;
  const Pointer& p = engine.input.RawPointer();
  pressThisFrame_ = p.pressed;
  if (p.pressed) {
    RingButton(nullptr);  // the pointer takes over from the keyboard
    ClearPressed();
    pressed_.Reset();
    pressTarget_.Reset();
    GameObject* hit = ElementAt(engine, engine.screen.ScreenToCanvas(p.pressPosition));
    listPressed_ = dragging_ = false;
    if (list_ && hit && hit->Get<DropdownItem>()) {
      listPressed_ = true;
      pressY_ = engine.screen.ScreenToCanvas(p.pressPosition).y;
      scrollAtPress_ = scroll_;
    }
    if (list_ && !(hit && hit->Get<DropdownItem>())) {
      // An open list covers the screen: a press beside its rows only closes it.
      engine.input.CaptureForUi();
      closeListPending_ = true;
    } else if (hit) {
      engine.input.CaptureForUi();
      pressed_ = hit->AsRef();
      pressTarget_ = hit->AsRef();
      if (Button* b = Live<Button>(*hit); b && b->acceptsPresses) ShowPressed(*b);
    }
  }
  if (listPressed_) ScrollList(p, engine);
  if (p.released && pressed_) {
    GameObject* at = ElementAt(engine, engine.screen.ScreenToCanvas(p.position));
    if (at && at == pressed_.Get() && !dragging_) clicked_ = pressed_;
    ClearPressed();
    pressed_.Reset();
  }
  if (p.released) {
    if (dragging_) {
      // Come to rest on whole rows.
      scroll_ = std::clamp(std::round(scroll_ / rowHeight_) * rowHeight_, 0.f, maxScroll_);
      LayoutList();
    }
    listPressed_ = dragging_ = false;
  }
}

// Scroll is worked out from the position at the press, not added up frame by frame, so it cannot
// drift. With scroll 100 at the press, moving up 23 units changes nothing and moving up 30 gives
// 130.
void UiSystem::ScrollList(const Pointer& p, Engine& engine) {
  if (!list_ || maxScroll_ <= 0) return;
  float dy = engine.screen.ScreenToCanvas(p.position).y - pressY_;
  if (!dragging_ && std::fabs(dy) < kDragThreshold) return;
  if (!dragging_) {
    dragging_ = true;
    ClearPressed();
  }
  // Dragging up brings later rows into view.
  scroll_ = std::clamp(scrollAtPress_ + dy, 0.f, maxScroll_);
  LayoutList();
}

// Rows not wholly inside the window are hidden, with half a unit allowed for rounding. With rows
// of 100 in a window of 800, row 0 sits at y 350; scrolled by 100 it sits at 450, its top at 500
// is above 400, and it hides.
void UiSystem::LayoutList() {
  GameObject* panel = list_.Get();
  if (!panel) return;
  const float half = windowHeight_ * 0.5f;
  for (GameObject* row : panel->Children()) {
    DropdownItem* item = row->Get<DropdownItem>();
    // The scroll bar is a child of the panel too, but has no DropdownItem and is placed below.
    if (!item) continue;
    float y = half - rowHeight_ * (float(item->index) + 0.5f) + scroll_;
    row->transform.position.y = y;
    bool inside = y + rowHeight_ * 0.5f <= half + 0.5f && y - rowHeight_ * 0.5f >= -half - 0.5f;
    row->SetActive(inside);
    if (Image* band = row->Get<Image>()) {
      bool lit = item->index == highlighted_;
      band->outlineWidth = lit ? look::kOutline : 0;
      band->outlineColor = look::kFocusOutline;
    }
  }
  if (GameObject* bar = scrollBar_.Get()) {
    // Length follows the share of rows in view, but is at least 60. With 20 rows of 100 and a
    // window of 800, maxScroll_ is 1200 and the bar is 320 long with 480 to travel; at scroll 600
    // it has moved down 240, to the middle.
    float share = windowHeight_ / (windowHeight_ + maxScroll_);
    float length = std::max(60.f, windowHeight_ * share);
    float travel = windowHeight_ - length;
    bar->transform.size.y = length;
    bar->transform.position.y = half - length * 0.5f - (maxScroll_ > 0 ? travel * scroll_ / maxScroll_ : 0);
  }
}

void UiSystem::ListKeys(Engine& engine) {
  if (!list_ || rowCount_ <= 0) return;
  if (float notches = engine.input.PendingWheel(); notches != 0 && maxScroll_ > 0 && !dragging_) {
    // Turning the wheel away shows earlier rows; it comes to rest on whole rows.
    scroll_ = std::clamp(std::round(scroll_ / rowHeight_ - notches * kWheelRows) * rowHeight_, 0.f,
                         maxScroll_);
    LayoutList();
  }
  for (Key key : engine.input.PendingKeys()) {
    if (!list_) break;
    // With no row highlighted the first key down starts at the top, the first key up at the bottom.
    const int from = highlighted_;
    switch (key) {
      case Key::Tab:
      case Key::Down: Highlight(from < 0 ? 0 : from + 1); break;
      case Key::BackTab:
      case Key::Up: Highlight(from < 0 ? rowCount_ - 1 : from - 1); break;
      case Key::PageDown: Highlight(from < 0 ? shownRows_ - 1 : from + shownRows_); break;
      case Key::PageUp: Highlight(from < 0 ? 0 : from - shownRows_); break;
      case Key::Enter: {
        Dropdown* owner = openDropdown_.Get();
        CloseList(engine);
        if (owner && from >= 0) owner->Pick(from);
        break;
      }
      case Key::Escape: CloseList(engine); break;
    }
  }
}

// Needs at least one row, or the clamp's bounds would cross; ListKeys checks that. Scrolls no
// further than necessary: with rows of 100, a window of 800 and scroll 0, row 8 ends at 900, so
// scroll becomes 100. Stepping past either end stays on the end row.
void UiSystem::Highlight(int row) {
  highlighted_ = std::clamp(row, 0, rowCount_ - 1);
  const float top = rowHeight_ * float(highlighted_);
  if (top < scroll_) scroll_ = top;
  if (top + rowHeight_ > scroll_ + windowHeight_) scroll_ = top + rowHeight_ - windowHeight_;
  scroll_ = std::clamp(scroll_, 0.f, maxScroll_);
  LayoutList();
}

// Each call must be matched by one ClearPressed, which puts back the colour saved here and the
// drop.
void UiSystem::ShowPressed(Button& button) {
  button.pressed = true;
  lookButton_ = button.Object().RefTo(&button);
  if (Image* g = button.Graphic()) {
    lookImage_ = g->Object().RefTo(g);
    lookColor_ = g->color;
    g->color = look::Pressed(g->color);
    g->Object().transform.position.y -= look::kPressedDrop;
  }
}

// Adds the drop back instead of restoring a saved position, so movement made during the press is
// kept. Resetting the refs makes a second call do nothing.
void UiSystem::ClearPressed() {
  if (Button* b = lookButton_.Get()) b->pressed = false;
  if (Image* g = lookImage_.Get()) {
    g->color = lookColor_;
    g->Object().transform.position.y += look::kPressedDrop;
  }
  lookButton_.Reset();
  lookImage_.Reset();
}

void UiSystem::DeliverEvents(Engine& engine) {
  engine_ = &engine;
  // Typed text belongs to the field that had the focus when it was typed.
  if (!engine.input.PendingText().empty()) {
    if (InputField* f = focused_.Get(); f && Reachable(f->Object())) {
      for (const TextEdit& e : engine.input.PendingText()) {
        if (e.kind == TextEdit::Insert)
          f->Type(e.text);
        else
          f->Backspace();
      }
    }
    engine.input.ClearText();
  }
  // Keys and the wheel move through an open list; with none open the keys go to the buttons.
  if (list_)
    ListKeys(engine);
  else
    ButtonKeys(engine);
  engine.input.ClearKeys();
  // A press gives the focus to the field it landed on and takes it from any other.
  if (pressThisFrame_) {
    pressThisFrame_ = false;
    GameObject* target = pressTarget_.Get();
    InputField* field = target ? Live<InputField>(*target) : nullptr;
    if (field != focused_.Get()) Focus(engine, field);
  }
  if (InputField* f = focused_.Get(); f && (!Reachable(f->Object()) || !f->enabled))
    Focus(engine, nullptr);
  else if (!focused_ && engine.input.TextInputActive())
    Focus(engine, nullptr);

  if (closeListPending_) {
    closeListPending_ = false;
    CloseList(engine);
  }
  GameObject* c = clicked_.Get();
  clicked_.Reset();
  // A frame step of this frame may have hidden what the release was over: no click then.
  if (c && Reachable(*c)) {
    if (Button* b = Live<Button>(*c)) {
      if (b->acceptsPresses) b->Click();
    } else if (Dropdown* d = Live<Dropdown>(*c)) {
      if (openDropdown_.Get() == d)
        CloseList(engine);
      else
        OpenList(engine, *d);
    } else if (DropdownItem* item = Live<DropdownItem>(*c)) {
      Dropdown* owner = item->dropdown.Get();
      int index = item->index;
      CloseList(engine);
      if (owner) owner->Pick(index);
    }
  }
  if (list_ && (!openDropdown_ || !Reachable(openDropdown_->Object()))) CloseList(engine);
}

void UiSystem::ButtonKeys(Engine& engine) {
  // A ring on a button that has gone or been covered goes too.
  if (Button* ringed = keyFocus_.Get(); ringed && !Uncovered(*this, engine, *ringed)) RingButton(nullptr);
  for (Key key : engine.input.PendingKeys()) {
    if (key == Key::Tab || key == Key::BackTab) {
      std::vector<Button*>& order = tabOrder_;
      order.clear();
      for (auto& o : engine.Objects()) {
        if (!o->Get<Canvas>() || !Reachable(*o) || UnderCanvas(*o)) continue;
        o->VisitTree([&](GameObject& e) {
          if (!e.ActiveSelf() || e.MarkedForRemoval()) return false;
          if (Button* b = Live<Button>(e); b && b->acceptsPresses && b->Graphic() && Uncovered(*this, engine, *b))
            order.push_back(b);
          return true;
        });
      }
      if (order.empty()) continue;
      const auto at = std::find(order.begin(), order.end(), keyFocus_.Get());
      const int n = int(order.size());
      int next;
      if (at == order.end())
        next = key == Key::Tab ? 0 : n - 1;
      else
        next = (int(at - order.begin()) + (key == Key::Tab ? 1 : n - 1)) % n;
      RingButton(order[std::size_t(next)]);
      continue;
    }
    if (key != Key::Enter && key != Key::Escape) continue;
    Button* target = nullptr;
    if (key == Key::Enter) target = keyFocus_.Get();
    if (!target) {
      const Button::Shortcut wanted = key == Key::Enter ? Button::Shortcut::Enter : Button::Shortcut::Escape;
      // The topmost uncovered button with that shortcut: the last one in drawing order.
      for (auto& o : engine.Objects()) {
        if (!o->Get<Canvas>() || !Reachable(*o) || UnderCanvas(*o)) continue;
        o->VisitTree([&](GameObject& e) {
          if (!e.ActiveSelf() || e.MarkedForRemoval()) return false;
          if (Button* b = Live<Button>(e); b && b->shortcut == wanted && Uncovered(*this, engine, *b))
            target = b;
          return true;
        });
      }
    }
    if (target && target->acceptsPresses) {
      target->Click();
      // What the click opened or closed decides where the next key goes: one key, one click.
      break;
    }
  }
}

void UiSystem::RingButton(Button* button) {
  if (Image* old = ringImage_.Get()) {
    old->outlineWidth = ringOldWidth_;
    old->outlineColor = ringOldColor_;
  }
  ringImage_.Reset();
  keyFocus_.Reset();
  if (!button) return;
  keyFocus_ = button->Object().RefTo(button);
  if (Image* g = button->Graphic()) {
    ringImage_ = g->Object().RefTo(g);
    ringOldWidth_ = g->outlineWidth;
    ringOldColor_ = g->outlineColor;
    g->outlineWidth = look::kFocusRingWidth;
    g->outlineColor = look::kFocusRing;
  }
}

// The old field is told before the new one. Focusing the same field again does not unfocus it
// first.
void UiSystem::Focus(Engine& engine, InputField* field) {
  if (InputField* old = focused_.Get(); old && old != field) old->SetFocus(false);
  focused_.Reset();
  if (field) {
    focused_ = field->Object().RefTo(field);
    field->SetFocus(true);
  }
  engine.input.SetTextInputActive(field != nullptr);
}

// Closes any list already open, so there is at most one; without a canvas above the dropdown
// nothing new opens.
void UiSystem::OpenList(Engine& engine, Dropdown& dropdown) {
  CloseList(engine);
  GameObject* canvas = CanvasRoot(dropdown.Object());
  if (!canvas) return;
  GameObject& owner = dropdown.Object();
  Vec3 at = owner.WorldPosition();
  Vec2 size = owner.transform.size;
  float rowHeight = std::max(look::kTapMinimum, size.y);
  const int count = int(dropdown.options.size());
  const int shown = std::min(count, kMaxVisibleRows);
  float listHeight = rowHeight * float(shown);
  // Below the dropdown when it fits above the bottom safe area, above it otherwise, and
  // kept inside the safe area when it fits neither way.
  const float lowest = -Screen::kCanvasHeight * 0.5f + look::kSafeEdge;
  const float highest = Screen::kCanvasHeight * 0.5f - look::kSafeEdge;
  // For a dropdown 100 tall at y 0 and a list of 300, the list reaches from -50 down to -350 when
  // below, or from 350 down to 50 when above.
  float top = at.y - size.y * 0.5f;
  if (top - listHeight < lowest) {
    if (at.y + size.y * 0.5f + listHeight <= highest)
      top = at.y + size.y * 0.5f + listHeight;
    else
      top = std::clamp(top, lowest + listHeight, highest);
  }
  rowHeight_ = rowHeight;
  windowHeight_ = listHeight;
  // With 12 options of 100 and 8 shown this is 400. A picked option 9 asks for a scroll of 500,
  // half a window above it, and is held to 400.
  maxScroll_ = rowHeight * float(count - shown);
  // The picked option starts in view.
  scroll_ = dropdown.picked
                ? std::clamp(rowHeight * float(dropdown.value - shown / 2), 0.f, maxScroll_)
                : 0.f;
  listPressed_ = dragging_ = false;
  rowCount_ = count;
  shownRows_ = shown;
  highlighted_ = dropdown.picked ? dropdown.value : -1;

  // The list is the canvas's last child, so it draws over everything else.
  GameObject* panel = engine.CreateObject("Dropdown List", canvas);
  panel->SetWorldPosition({at.x, top - listHeight * 0.5f, at.z});
  panel->transform.size = {size.x, listHeight};
  Image& back = engine.AddComponent<Image>(*panel, "Image");
  back.color = kListPanel;
  back.cornerRadius = look::kCornerRadius;
  back.outlineWidth = look::kOutline;
  back.outlineColor = look::kPanelLine;
  TextLabel* caption = dropdown.captionLabel.Get();
  // Every option gets a row at once, also those beyond the window; LayoutList then only moves,
  // shows and hides them.
  for (size_t i = 0; i < dropdown.options.size(); ++i) {
    GameObject* row = engine.CreateObject("Item " + std::to_string(i), panel);
    row->transform.position = {0, listHeight * 0.5f - rowHeight * (float(i) + 0.5f), 0};
    row->transform.size = {size.x, rowHeight};
    Image& band = engine.AddComponent<Image>(*row, "Image");
    band.color = dropdown.picked && dropdown.value == int(i) ? kRowPicked : kRowPlain;
    band.cornerRadius = look::kCornerRadius;
    DropdownItem& item = engine.AddComponent<DropdownItem>(*row, "DropdownItem");
    item.dropdown = owner.RefTo(&dropdown);
    item.index = int(i);
    GameObject* labelObject = engine.CreateObject("Item Label", row);
    labelObject->transform.size = {size.x - 60, rowHeight};
    TextLabel& label = engine.AddComponent<TextLabel>(*labelObject, "TextLabel");
    label.text = dropdown.options[i];
    label.fontSize = caption ? caption->fontSize : look::kBody;
    label.color = look::kTextPrimary;
    label.align = TextLabel::Align::Left;
    label.wrap = false;
  }
  if (maxScroll_ > 0) {
    // A slim bar at the right edge says the list goes on.
    GameObject* bar = engine.CreateObject("Dropdown Scroll Bar", panel);
    // Centred 14 units in from the right edge and 8 wide, so it covers 10 to 18 units from that
    // edge.
    bar->transform.position.x = size.x * 0.5f - 14;
    bar->transform.size = {8, listHeight};
    Image& look = engine.AddComponent<Image>(*bar, "Image");
    look.color = kScrollBar;
    look.cornerRadius = 4;
    scrollBar_ = bar->AsRef();
  }
  openDropdown_ = owner.RefTo(&dropdown);
  // Must be set before LayoutList, which finds the panel through it.
  list_ = panel->AsRef();
  LayoutList();
}

// Does no harm when no list is open. Scroll and row counts keep their old values, so their users
// check list_ or the drag flags first.
void UiSystem::CloseList(Engine& engine) {
  if (GameObject* panel = list_.Get()) engine.Destroy(panel);
  list_.Reset();
  scrollBar_.Reset();
  openDropdown_.Reset();
  listPressed_ = dragging_ = false;
  highlighted_ = -1;
}

void UiSystem::Reset() {
  RingButton(nullptr);
  ClearPressed();
  pressed_.Reset();
  pressTarget_.Reset();
  clicked_.Reset();
  pressThisFrame_ = closeListPending_ = false;
  if (InputField* f = focused_.Get()) f->SetFocus(false);
  focused_.Reset();
  if (engine_) engine_->input.SetTextInputActive(false);
  list_.Reset();
  scrollBar_.Reset();
  openDropdown_.Reset();
  listPressed_ = dragging_ = false;
  highlighted_ = -1;
}

}  // namespace tl
