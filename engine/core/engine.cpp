#include "engine/core/engine.h"

#include <algorithm>

#include "engine/platform/backend.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/text_label.h"

namespace tl {

Engine::Engine()
    : scene_(std::make_unique<Scene>()), builder_(std::make_unique<SceneLoader>(*this)) {
  snapshot_.reserve(512);
  pendingStarts_.reserve(512);
  startBatch_.reserve(512);
  sequences_.reserve(64);
  marked_.reserve(64);
  freeBatch_.reserve(64);
  input.AttachScreen(&screen);
}

Engine::~Engine() {
  // Objects go before the services their components may still use.
  for (auto& o : objects_) o->life_->alive = false;
  objects_.clear();
  scene_.reset();
  sceneFiles_.clear();  // the components' prototypes
}

// ---------------------------------------------------------------- frames

void Engine::RunFrame(double frameSeconds) {
  Running running(*this);
  clock.frame++;
  clock.unscaledDeltaTime = frameSeconds;
  clock.deltaTime = frameSeconds * clock.timeScale;
  clock.gameTime += clock.deltaTime;
  clock.realTime += frameSeconds;

  if (backend) backend->PollEvents(*this); // 1. input: events from the window or the script
  input.BeginFrame(clock.realTime);        //    become this frame's pointer edges;
  ui.RoutePointer(*this);                  //    presses on UI elements go to the UI
  RunPendingStarts();                      // 2. pending OnSceneStart
  RunPhysics();                            // 3. fixed physics steps and their notifications
  RunFrameSteps();                         // 4. OnFrame of every active component
  ui.DeliverEvents(*this);                 // 5. clicks, picks and typed text
  RunDueSequences();                       // 6. due timed sequences
  FreeMarked();                            // 7. objects marked by Destroy are freed
  if (backend) backend->Render(*this);     // 8. render
  if (!pendingScene_.empty()) {            // 9. a requested scene load
    std::string name = std::move(pendingScene_);
    std::optional<std::string> text = std::move(pendingText_);
    pendingScene_.clear();
    pendingText_.reset();
    PerformLoad(name, text ? &*text : nullptr);
  }
}

void Engine::TakeSnapshot() {
  snapshot_.clear();
  for (auto& o : objects_) snapshot_.push_back(o.get());
}

void Engine::RunPendingStarts() {
  if (pendingStarts_.empty()) return;
  // Starts queued while these run (objects shown by a start step) run in the same pass.
  while (!pendingStarts_.empty()) {
    startBatch_.swap(pendingStarts_);
    pendingStarts_.clear();
    for (auto& p : startBatch_) {
      if (!p.life->alive) continue;
      Component& c = *p.component;
      c.startQueued_ = false;
      if (c.started_ || !c.isEnabled_ || !c.Object().ActiveInHierarchy()) continue;
      c.started_ = true;
      c.OnSceneStart();
    }
    startBatch_.clear();
  }
}

void Engine::RunPhysics() {
  if (clock.timeScale <= 0) return;
  physicsTime_ += clock.deltaTime;
  int steps = 0;
  while (physicsTime_ >= kFixedStep - 1e-9 && steps < 8) {
    physicsTime_ -= kFixedStep;
    physics.Step(*this, float(kFixedStep));
    ++steps;
  }
  if (steps == 8) physicsTime_ = 0;  // never spiral after a long stall
}

void Engine::RunFrameSteps() {
  TakeSnapshot();
  for (GameObject* o : snapshot_) {
    if (o->MarkedForRemoval() || !o->ActiveInHierarchy()) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.enabled && c.isEnabled_ && c.started_) c.OnFrame();
      if (o->MarkedForRemoval() || !o->ActiveInHierarchy()) break;
    }
  }
}

void Engine::StartSequence(Component& owner, double seconds, std::function<void()> step) {
  // A hidden or removed object's sequences stop; one started while so never begins.
  if (owner.Object().MarkedForRemoval() || !owner.Object().ActiveInHierarchy()) return;
  sequences_.push_back({&owner.Object(), owner.Object().Life(), clock.gameTime + seconds,
                        clock.frame, std::move(step)});
}

void Engine::RunDueSequences() {
  size_t count = sequences_.size();
  for (size_t i = 0; i < count; ++i) {
    Sequence& s = sequences_[i];
    if (s.done) continue;
    if (!s.life->alive) {
      s.done = true;
      continue;
    }
    if (s.startFrame >= clock.frame || clock.gameTime + 1e-9 < s.due) continue;
    s.done = true;
    auto step = std::move(s.step);  // `s` may move when the step starts another sequence
    step();
  }
  std::erase_if(sequences_, [](const Sequence& s) { return s.done; });
}

void Engine::CancelSequences(const GameObject& object) {
  for (auto& s : sequences_) {
    if (s.done) continue;
    for (const GameObject* o = s.owner; o; o = o->parent_)
      if (o == &object) {
        s.done = true;
        break;
      }
  }
}

void Engine::NotifyPause(bool paused) {
  Running running(*this);
  TakeSnapshot();
  for (GameObject* o : snapshot_) {
    if (o->MarkedForRemoval() || !o->ActiveInHierarchy()) continue;
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (o->components_[i]->isEnabled_) o->components_[i]->OnPause(paused);
  }
}

void Engine::NotifyQuit() {
  quitRequested_ = true;
  if (quitNotified_) return;
  quitNotified_ = true;
  Running running(*this);
  TakeSnapshot();
  for (GameObject* o : snapshot_) {
    if (o->MarkedForRemoval() || !o->ActiveInHierarchy()) continue;
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (o->components_[i]->isEnabled_) o->components_[i]->OnQuit();
  }
  settings.RetryWrite();  // a choice the disk refused earlier, if it takes it now
  quitRequested_ = true;
}

// ---------------------------------------------------------------- lifecycle

void Engine::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.push_back({&c, c.Object().Life()});
}

void Engine::ActivationChanged(GameObject& object, bool active) {
  if (active) {
    BeginLifecycle(object);
    return;
  }
  CancelSequences(object);
  // The parent first, then its children in order; children hidden themselves were already.
  object.VisitTree([&](GameObject& o) {
    if (&o != &object && !o.active_) return false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (c.isEnabled_) {
        c.isEnabled_ = false;
        c.OnDisable();
      }
    }
    physics.ActivationChanged(o, false);
    return true;
  });
}

void Engine::BeginLifecycle(GameObject& root) {
  // Depth first in child order; only objects that are active in the hierarchy.
  root.VisitTree([this](GameObject& o) {
    if (!o.ActiveInHierarchy() || o.MarkedForRemoval() || o.isTemplate_) return false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
      }
      if (!o.ActiveInHierarchy() || o.MarkedForRemoval()) return false;  // OnCreate hid it
      if (!c.isEnabled_) {
        c.isEnabled_ = true;
        c.OnEnable();
      }
      QueueStart(c);
      if (!o.ActiveInHierarchy() || o.MarkedForRemoval()) return false;
    }
    physics.ActivationChanged(o, true);
    return true;
  });
}

// ---------------------------------------------------------------- objects

GameObject* Engine::FindByName(std::string_view name) const {
  for (auto& o : objects_)
    if (o->name_ == name && !o->MarkedForRemoval() && o->ActiveInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Engine::FindByTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->tag_ == tag && !o->MarkedForRemoval() && o->ActiveInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindAllByTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (auto& o : objects_)
    if (o->tag_ == tag && !o->MarkedForRemoval() && o->ActiveInHierarchy()) found.push_back(o.get());
  return found;
}

GameObject* Engine::Adopt(std::unique_ptr<GameObject> object) {
  objects_.push_back(std::move(object));
  return objects_.back().get();
}

void Engine::DropUnbuilt(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) {
    o->life_->alive = false;
    o->dropping_ = true;
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return p->dropping_; });
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  GameObject* o = Adopt(std::make_unique<GameObject>(*this, std::move(name)));
  if (tearingDown_) {
    // Made by a scene that is going: it starts only if it is kept (RemoveSceneObjects).
    if (parent) o->SetParent(parent);
    madeInTeardown_.push_back({o, o->Life()});
    return o;
  }
  o->sceneBuilt_ = true;
  if (parent) o->SetParent(parent);
  BeginLifecycle(*o);
  return o;
}

GameObject* Engine::CreateFromTemplate(const GameObject& tmpl, Vec3 position, float rotation,
                                       GameObject* parent) {
  GameObject* root = CloneTree(*this, tmpl, nullptr);
  root->SetName(tmpl.Name() + "(Clone)");
  root->active_ = true;
  if (parent) root->SetParent(parent);
  root->transform.position = position;
  root->transform.rotation = rotation;
  if (tearingDown_) {
    // Made by a scene that is going: it starts only if it is kept (RemoveSceneObjects).
    madeInTeardown_.push_back({root, root->Life()});
    return root;
  }
  // Only now may its lifecycle run: the whole copy exists first.
  StartBuilt(*root);
  return root;
}

void Engine::StartBuilt(GameObject& root) {
  root.VisitTree([](GameObject& o) {
    o.sceneBuilt_ = true;
    return true;
  });
  BeginLifecycle(root);
}

void Engine::MarkTree(GameObject& root) {
  root.VisitTree([](GameObject& o) {
    o.life_->alive = false;
    return true;
  });
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->MarkedForRemoval() || object->isTemplate_) return;
  MarkTree(*object);
  marked_.push_back({object, object->Life()});
}

void Engine::KeepAcrossScenes(GameObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;
  object->kept_ = true;
}

void Engine::FreeMarked() {
  // Objects marked while these go are freed at the next turn (the end of the next frame).
  if (marked_.empty()) return;
  freeBatch_.swap(marked_);
  for (const Marked& m : freeBatch_)
    if (!m.life->freed) Free(m.object);  // a child marked first may have gone with its parent
  freeBatch_.clear();
}

void Engine::Free(GameObject* root, bool sweep) {
  // OnDisable then OnDestroy for the object and its children, then the memory.
  std::vector<GameObject*> order;
  order.swap(freeOrder_);  // its room, from the last time
  order.clear();
  root->VisitTree([&order](GameObject& o) {
    order.push_back(&o);
    return true;
  });
  for (GameObject* o : order) {
    for (auto& c : o->components_) {
      if (c->isEnabled_) {
        c->isEnabled_ = false;
        c->OnDisable();
      }
      if (c->created_) c->OnDestroy();
    }
    physics.Forget(*o);
  }
  CancelSequences(*root);
  if (root->parent_) std::erase(root->parent_->children_, root);
  root->parent_ = nullptr;
  for (GameObject* o : order) o->dropping_ = true;
  order.swap(freeOrder_);
  if (sweep) std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return p->dropping_; });
}

// ---------------------------------------------------------------- scenes

void Engine::LoadScene(std::string name) {
  pendingScene_ = std::move(name);
  pendingText_.reset();
}

bool Engine::LoadSceneNow(const std::string& name) { return LoadAtOnce(name, nullptr); }

void Engine::SetLanguage(const std::string& language) {
  strings.SetLanguage(language);
  for (const auto& object : objects_)
    if (TextLabel* label = object->Get<TextLabel>()) label->Retranslate();
}

bool Engine::LoadSceneFromText(const std::string& name, const std::string& json) {
  return LoadAtOnce(name, &json);
}

bool Engine::LoadAtOnce(const std::string& name, const std::string* text) {
  if (running_ == 0) return PerformLoad(name, text);
  // A frame, a notification or another load is walking the objects this load would free
  // (the caller's own among them): the load waits for the end of the frame instead.
  log.Error("scene \"" + name + "\" was asked to load at once from inside a frame or a "
            "notification; it loads at the end of the frame instead");
  pendingScene_ = name;
  if (text)
    pendingText_ = *text;
  else
    pendingText_.reset();
  return false;
}

void Engine::RemoveSceneObjects() {
  tearingDown_ = true;
  // What Destroy marked goes first, kept or not: a load between frames must not keep it.
  FreeMarked();
  // Everything not kept goes, in creation order; a kept root keeps its children.
  std::vector<Marked> roots;
  for (auto& o : objects_)
    if (!o->parent_ && !o->Kept()) roots.push_back({o.get(), o->Life()});
  for (const Marked& r : roots) MarkTree(*r.object);
  // Each tree's steps run first; the memory goes in one sweep after the last (nothing frees
  // objects in between: a load asked for by a step waits, and made objects are kept aside).
  for (const Marked& r : roots)
    if (!r.object->dropping_) Free(r.object, /*sweep=*/false);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return p->dropping_; });
  tearingDown_ = false;
  // What the going objects made (an OnDestroy leaving something behind) belongs to the old
  // scene and has not started: it goes too, without running a step, unless it was kept.
  std::vector<Marked> made;
  made.swap(madeInTeardown_);
  int dropped = 0;
  for (const Marked& m : made) {
    if (m.life->freed) continue;  // it went with a parent
    if (m.object->Kept()) {
      StartBuilt(*m.object);
    } else {
      MarkTree(*m.object);
      Free(m.object);
      ++dropped;
    }
  }
  if (dropped > 0)
    log.Info(std::to_string(dropped) + " object(s) made while scene \"" + scene_->Name() +
             "\" went were left out of the next one");
  std::erase_if(sequences_, [](const Sequence& s) { return !s.life->alive; });
  std::erase_if(pendingStarts_, [](const PendingStart& p) { return !p.life->alive; });
  // Kept objects marked while the old scene went are freed at the end of the next frame.
  std::erase_if(marked_, [](const Marked& m) { return m.life->freed; });
}

bool Engine::PrepareScene(const std::string& name, std::string* error) {
  if (sceneFiles_.count(name)) return true;
  SceneLoader loader(*this);
  std::string why;
  auto parsed = loader.ParseFile(name, &why);
  auto plan = parsed ? loader.Plan(std::make_shared<const ParsedSceneFile>(std::move(*parsed)), &why)
                     : nullptr;
  if (!plan) {
    if (error) *error = why;
    return false;
  }
  sceneFiles_.emplace(name, std::move(plan));
  return true;
}

bool Engine::PerformLoad(const std::string& name, const std::string* text) {
  Running running(*this);
  SceneLoader& loader = *builder_;  // kept from load to load, with its lists' room
  loader.Reset();
  std::string error;
  std::shared_ptr<const ScenePlan> plan;
  if (text) {
    if (auto fromText = loader.Parse(name, *text, "<" + name + ">", &error))
      plan = loader.Plan(std::make_shared<const ParsedSceneFile>(std::move(*fromText)), &error);
  } else if (PrepareScene(name, &error)) {
    plan = sceneFiles_.find(name)->second;
  }
  if (!plan) {
    fatalError_ = error;
    log.Error(error);
    quitRequested_ = true;
    return false;
  }
  RemoveSceneObjects();
  clock.timeScale = 1;  // every scene begins with time running, whatever the last one left
  input.ClearEdges();
  ui.Reset();
  physics.Reset();
  physicsTime_ = 0;
  for (auto& o : objects_) physics.ActivationChanged(*o, o->ActiveInHierarchy());

  auto scene = std::make_unique<Scene>();
  std::vector<GameObject*>& built = built_;
  built.clear();
  if (!loader.Build(*plan, *scene, built, &error)) {
    fatalError_ = error;
    log.Error(error);
    quitRequested_ = true;
    scene_ = std::move(scene);
    return false;
  }
  scene_ = std::move(scene);
  for (GameObject* o : built) o->sceneBuilt_ = true;
  for (GameObject* o : built)
    if (!o->parent_) BeginLifecycle(*o);
  sceneLoaded.Emit(*scene_, LoadSceneMode::Single);
  RunPendingStarts();
  return true;
}

}  // namespace tl
