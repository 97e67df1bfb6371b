#include "menus/save_notice.h"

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
// The banner: full content width, at the top of the canvas clear of its edge.
constexpr float kWidth = look::kContentWidth, kHeight = 260, kTop = 960 - 40;
constexpr float kPadding = 40;

const char* EntryFor(SaveStatus::Problem problem) {
  switch (problem) {
    case SaveStatus::Problem::kDiskFull: return "SaveFailedDiskFull";
    case SaveStatus::Problem::kReadOnly: return "SaveFailedReadOnly";
    default: return "SaveFailedOther";
  }
}

TextLabel& Line(Engine& engine, GameObject& panel, const char* name, float y, float height) {
  GameObject* o = engine.CreateObject(name, &panel);
  o->transform.position = {0, y, 0};
  o->transform.size = {kWidth - 2 * kPadding, height};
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

void SaveNotice::OnCreate() { status_ = &GetEngine().services.Get<SaveStatus>(); }

void SaveNotice::OnFrame() {
  Engine& engine = GetEngine();
  SaveSystem::NoteWriteThrough(engine);  // a store behind the data folder may refuse later
  GameObject* banner = banner_.Get();
  if (status_->problem == SaveStatus::Problem::kNone) {
    if (banner) engine.Destroy(banner);
    banner_.Reset();
    return;
  }
  if (banner && shownChanges_ == status_->changes) return;
  if (banner) engine.Destroy(banner);
  Show();
}

void SaveNotice::Show() {
  Engine& engine = GetEngine();
  // A root of its own, made after the scene's objects, so it draws over all of them.
  GameObject* root = engine.CreateObject("SaveProblem");
  engine.AddComponent<Canvas>(*root, "Canvas");
  GameObject* panel = engine.CreateObject("SaveProblemPanel", root);
  panel->transform.position = {0, kTop - kHeight / 2, 0};
  panel->transform.size = {kWidth, kHeight};
  Image& back = engine.AddComponent<Image>(*panel, "Image");
  back.color = look::WithAlpha(look::kPanel, 1);
  back.cornerRadius = look::kCornerRadius;
  back.outlineWidth = 6;
  back.outlineColor = look::kFailure;

  TextLabel& title = Line(engine, *panel, "SaveProblemTitle", kHeight / 2 - 30 - 28, 60);
  title.text = engine.strings.Get(kTable, "SaveFailedTitle");
  title.fontSize = look::kBody;
  title.bold = true;
  title.color = look::kFailure;
  TextLabel& body = Line(engine, *panel, "SaveProblemText", -39, 170);  // four lines at 34
  body.text = engine.strings.Get(kTable, EntryFor(status_->problem));
  body.fontSize = 34;
  banner_ = root->AsRef();
  shownChanges_ = status_->changes;
}

}  // namespace tl
