#include "menus/save_notice.h"

#include <algorithm>
#include <memory>
#include <string>

#include "career/save_status.h"
#include "career/save_system.h"
#include "engine/core/engine.h"
#include "engine/render/canvas.h"
#include "engine/render/look.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

constexpr const char* kTable = "Notices";
// The banner where a screen names no place for it: full content width, at the top of the
// canvas clear of its edge.
constexpr float kWidth = look::kContentWidth, kHeight = 260, kTop = 960 - 40;
constexpr float kPadding = 40;
constexpr float kBlock = 360;  // the heading and the message, at most
// The object of a screen that marks where the banner goes on it.
constexpr const char* kPlace = "SaveProblemPlace";

// The default also takes kNone, but OnFrame returns before Show in that case.
const char* EntryFor(SaveStatus::Problem problem) {
  switch (problem) {
    case SaveStatus::Problem::kDiskFull: return "SaveFailedDiskFull";
    case SaveStatus::Problem::kReadOnly: return "SaveFailedReadOnly";
    default: return "SaveFailedOther";
  }
}

TextLabel& Line(Engine& engine, GameObject& panel, const char* name, float y, Vec2 size) {
  GameObject* o = engine.CreateObject(name, &panel);
  o->transform.position = {0, y, 0};
  o->transform.size = size;
  TextLabel& label = engine.AddComponent<TextLabel>(*o, "TextLabel");
  label.color = look::kTextPrimary;
  label.align = TextLabel::Align::Left;
  return label;
}

}  // namespace

void SaveNotice::Install(Engine& engine) {
  GameObject* holder = engine.CreateObject("SaveNotice");
  engine.AddComponent<SaveNotice>(*holder, "SaveNotice");
  engine.KeepAcrossScenes(holder);
}

// SaveStatus must be among the services by now: OnFrame reads status_ without a null check.
void SaveNotice::OnCreate() { status_ = &GetEngine().services.Get<SaveStatus>(); }

void SaveNotice::OnFrame() {
  Engine& engine = GetEngine();
  SaveSystem::NoteWriteThrough(engine);  // a store behind the data folder may refuse later
  GameObject* banner = banner_.Get();
  // The career's save first; else the settings' file, whose failed write is told the same way.
  const int settingsError = engine.settings.WriteError();
  const SaveStatus::Problem problem = status_->problem != SaveStatus::Problem::kNone ? status_->problem
                                      : settingsError != 0 ? SaveStatus::ProblemFor(settingsError)
                                                           : SaveStatus::Problem::kNone;
  if (problem == SaveStatus::Problem::kNone) {
    if (banner) engine.Destroy(banner);
    banner_.Reset();
    return;
  }
  if (banner && shownChanges_ == status_->changes && shownProblem_ == problem) return;
  if (banner) engine.Destroy(banner);
  Show(problem);
}

void SaveNotice::Show(SaveStatus::Problem problem) {
  Engine& engine = GetEngine();
  // A screen names the place where the banner hides nothing the player needs; the banner
  // is built inside it, so the panels that open over that screen open over it too.
  // Elsewhere it has a root of its own, made after the scene's objects, drawn over all.
  GameObject* place = engine.FindByName(kPlace);
  GameObject* root = place;
  Vec2 size{kWidth, kHeight};
  Vec3 at{0, kTop - kHeight / 2, 0};
  if (place) {
    size = place->transform.size;
    at = {0, 0, 0};
  } else {
    root = engine.CreateObject("SaveProblem");
    engine.AddComponent<Canvas>(*root, "Canvas");
  }
  GameObject* panel = engine.CreateObject("SaveProblemPanel", root);
  panel->transform.position = at;
  panel->transform.size = size;
  Image& back = engine.AddComponent<Image>(*panel, "Image");
  back.color = look::WithAlpha(look::kPanel, 1);
  back.cornerRadius = look::kCornerRadius;
  back.outlineWidth = 6;
  back.outlineColor = look::kFailure;

  // The heading over the message, the two as one block in the middle of a taller place;
  // the message larger where there is room.
  const float width = size.x - 2 * kPadding;
  const float block = std::min(size.y, kBlock);
  TextLabel& title = Line(engine, *panel, "SaveProblemTitle", block / 2 - 30 - 28, {width, 60});
  title.text = engine.strings.Get(kTable, "SaveFailedTitle");
  title.fontSize = look::kBody;
  title.bold = true;
  title.color = look::kFailure;
  const float bodyTop = block / 2 - 88, bodyBottom = -block / 2 + 20;
  TextLabel& body = Line(engine, *panel, "SaveProblemText", (bodyTop + bodyBottom) / 2,
                         {width, bodyTop - bodyBottom});
  body.text = engine.strings.Get(kTable, EntryFor(problem));
  body.fontSize = size.y >= 400 ? 38 : 34;  // four lines at 34 in the banner's least height
  banner_ = (place ? panel : root)->AsRef();
  shownChanges_ = status_->changes;
  shownProblem_ = problem;
}

}  // namespace tl
