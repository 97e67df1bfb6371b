#pragma once
// Engine: the context every script reaches through its component. It owns the
// services (clock, settings, strings, random source, log, sprites, input,
// physics, UI, audio, advertising), the objects of the loaded scene and those
// kept across loads, and runs the frame.
//
// Scene load, in this order:
//   1. old objects go (OnDisable, OnDestroy), except kept ones, and with them whatever they
//      make while they go (never started); pointer edges are cleared, the time scale is 1;
//   2. every object of data/scenes/<Name>.json is built, then in file order, depth first,
//      each active object's components run OnCreate then OnEnable;
//   3. the scene-loaded notification reaches every subscriber, in subscription order;
//   4. OnSceneStart of every active component, in creation order;
//   5. frames begin.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/advertising.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/base/log.h"
#include "engine/physics/physics_world.h"
#include "engine/base/random.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/core/services.h"
#include "engine/base/settings.h"
#include "engine/core/signal.h"
#include "engine/render/sprite.h"
#include "engine/base/string_tables.h"
#include "engine/ui/ui_system.h"

namespace tl {

class Backend;
struct ScenePlan;
class SceneLoader;

class Engine {
 public:
  /// Seconds of game time per fixed physics step.
  static constexpr double kFixedStep = 0.02;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- services ----
  /// Game-owned services by type (configured data, single live instances); outlives the rest.
  Services services;
  Log log;
  Settings settings;
  StringTables strings;
  Random random;
  Clock clock;
  Advertising ads;
  ComponentRegistry registry;
  SpriteLibrary sprites;
  Screen screen;
  Input input;
  Audio audio;
  PhysicsWorld physics;
  UiSystem ui;
  std::filesystem::path gameDataDir;    ///< the game's own data files
  std::filesystem::path playerDataDir;  ///< save file and settings
  Backend* backend = nullptr;           ///< polls events and draws; may be null (tests)
  char decimalSeparator = '.';          ///< the user's, read once at start (tests keep '.')

  // ---- scenes ----
  /// The scene-loaded notification: (scene, load mode), also for the first scene.
  Signal<const Scene&, LoadSceneMode> sceneLoaded;

  /// Asks for a scene load; it takes effect at the end of the frame (a second request in
  /// the same frame replaces the first). Outside a frame it is done at the next frame's end.
  void LoadScene(std::string name);
  /// Loads a scene now (at start, or from a test between frames). False on a scene-file error
  /// (logged; FatalError() says why). Not inside a frame or a notification: the running loop
  /// still holds the old scene's objects, so there the load is logged as an error, waits for
  /// the end of the frame like LoadScene, and the call returns false.
  bool LoadSceneNow(const std::string& name);
  /// Loads a scene from JSON text instead of a file (tests and tools); the same rules.
  bool LoadSceneFromText(const std::string& name, const std::string& json);
  /// Reads data/scenes/<name>.json now, once, and makes it ready to build: every load of the
  /// scene builds from that (the game's data files do not change while it runs). False with
  /// `error` on a missing or broken file, which is not kept (the next load reads it again).
  bool PrepareScene(const std::string& name, std::string* error);
  /// The scene file made ready by PrepareScene (or an earlier load), or null.
  const ScenePlan* PreparedScene(std::string_view name) const {
    auto it = sceneFiles_.find(name);
    return it == sceneFiles_.end() ? nullptr : it->second.get();
  }
  const Scene& CurrentScene() const { return *scene_; }
  /// The scene asked for and not yet loaded, or empty.
  const std::string& PendingScene() const { return pendingScene_; }

  // ---- language ----
  /// Switches the string tables to `language` ("de") and shows every label that still has
  /// the wording it was created with in it at once; localized texts follow in their next frame.
  void SetLanguage(const std::string& language);

  // ---- objects ----
  /// The first active object of that name not marked for removal, in creation order.
  GameObject* FindByName(std::string_view name) const;
  /// The first active object with that tag not marked for removal.
  GameObject* FindByTag(std::string_view tag) const;
  /// A handle to the first active object of that name; empty when there is none.
  Ref<GameObject> FindRef(std::string_view name) const {
    GameObject* o = FindByName(name);
    return o ? o->AsRef() : Ref<GameObject>();
  }
  /// A handle to component T of the first active object of that name; empty when either
  /// is missing.
  template <class T>
  Ref<T> FindComponent(std::string_view name) const {
    GameObject* o = FindByName(name);
    T* c = o ? o->Get<T>() : nullptr;
    return c ? o->RefTo(c) : Ref<T>();
  }
  /// Every active object with that tag, in creation order (allocates; not for per-frame use).
  std::vector<GameObject*> FindAllByTag(std::string_view tag) const;
  /// Copies `tmpl` (its current state, children included) as an active object named
  /// "<name>(Clone)" at `position` and `rotation` (degrees), local to `parent` when given.
  GameObject* CreateFromTemplate(const GameObject& tmpl, Vec3 position, float rotation,
                                 GameObject* parent = nullptr);
  /// A new empty active object (code-built scenes and tests).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  /// A new `T` on `object`, under the registered type name `type` (nameless when no type of
  /// that name is registered), as code-built objects add theirs.
  template <class T>
  T& AddComponent(GameObject& object, std::string_view type) {
    auto component = std::make_unique<T>();
    T& added = *component;
    const ComponentType* registered = registry.Find(type);
    object.AddComponent(std::move(component), registered ? &registered->name : nullptr);
    return added;
  }
  /// Marks the object and its children: skipped from now on, freed at the end of the frame.
  void Destroy(GameObject* object);
  /// Keeps a root object alive across scene loads.
  void KeepAcrossScenes(GameObject* object);
  /// Objects in creation order (kept ones first), templates excluded.
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

  // ---- frames ----
  /// Runs one frame of `frameSeconds` real time (the phases below).
  void RunFrame(double frameSeconds);
  /// App lifecycle: the window was minimised (true) or restored (false).
  void NotifyPause(bool paused);
  /// App lifecycle: the app is quitting (SIGTERM, window closed, display lost, --frames
  /// reached). Components hear it once, however many of these come.
  void NotifyQuit();
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  /// A scene-file or other fatal error; the app exits with status 1.
  const std::string& FatalError() const { return fatalError_; }
  /// Ends the game because it cannot go on safely (a file it needs cannot be opened): the
  /// reason is logged as an error once, the loop stops at the end of the frame, and the app
  /// exits with status 1 without the quit's save.
  void Stop(const std::string& reason) {
    if (fatalError_.empty()) {
      fatalError_ = reason;
      log.Error(reason);
    }
    quitRequested_ = true;
  }
  /// The run under way, or 0 between runs. A run is a frame, a scene load or an app
  /// notification begun from outside the engine (not from inside another); each has its own
  /// number. Between runs a test or tool may change files under the game; during one only
  /// the game itself does, so what a run read from disk may serve the rest of that run.
  uint64_t CurrentRun() const { return running_ > 0 ? runs_ : 0; }

  /// Used by Component::StartSequence.
  void StartSequence(Component& owner, double seconds, std::function<void()> step);
  size_t PendingSequences() const { return sequences_.size(); }

  /// Called by GameObject::SetActive when the object's state in the hierarchy changed.
  void ActivationChanged(GameObject& object, bool active);
  /// Runs the lifecycle of a freshly built object tree (OnCreate, OnEnable, queued start).
  void BeginLifecycle(GameObject& root);
  /// Queues OnSceneStart for a component that joined a live object.
  void QueueStartOf(Component& c) { QueueStart(c); }
  /// Frees objects of a scene build that failed (none of their lifecycle ran).
  void DropUnbuilt(const std::vector<GameObject*>& objects);
  /// Adopts an object built by the scene loader or the template copy.
  GameObject* Adopt(std::unique_ptr<GameObject> object);
  /// Makes room for `count` more objects (a scene about to be built).
  void ReserveObjects(size_t count) { objects_.reserve(objects_.size() + count); }

 private:
  struct Sequence {
    GameObject* owner;
    std::shared_ptr<Liveness> life;
    double due;
    uint64_t startFrame;
    std::function<void()> step;
    bool done = false;
  };
  struct PendingStart {
    Component* component;
    std::shared_ptr<Liveness> life;
  };
  struct Marked {
    GameObject* object;
    std::shared_ptr<Liveness> life;  // says whether it was freed with an earlier one
  };

  // Counts the frames, notifications and loads running now (they walk the objects).
  class Running {
   public:
    explicit Running(Engine& engine) : engine_(engine) {
      if (engine_.running_++ == 0) ++engine_.runs_;
    }
    ~Running() { --engine_.running_; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

   private:
    Engine& engine_;
  };

  bool LoadAtOnce(const std::string& name, const std::string* text);
  /// Lets the lifecycle of a finished copy or leftover run (it and everything under it).
  void StartBuilt(GameObject& root);
  /// Marks the object and everything under it for removal.
  static void MarkTree(GameObject& root);
  bool PerformLoad(const std::string& name, const std::string* text);
  void RemoveSceneObjects();
  void RunPendingStarts();
  void RunPhysics();
  void RunFrameSteps();
  void RunDueSequences();
  void FreeMarked();
  /// Runs the going steps of `object` and everything under it and frees them (at once, or
  /// with `sweep` false at the caller's next sweep of objects_).
  void Free(GameObject* object, bool sweep = true);
  void CancelSequences(const GameObject& object);
  void QueueStart(Component& c);
  void TakeSnapshot();

  std::unique_ptr<Scene> scene_;
  std::unique_ptr<SceneLoader> builder_;  // builds every scene (its lists keep their room)
  std::vector<GameObject*> built_;        // the objects the last load built
  std::vector<GameObject*> freeOrder_;    // room for Free's walk
  // Scene files read so far, ready to build, by scene name.
  std::map<std::string, std::shared_ptr<const ScenePlan>, std::less<>> sceneFiles_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> snapshot_;
  std::vector<PendingStart> pendingStarts_;
  std::vector<PendingStart> startBatch_;
  std::vector<Sequence> sequences_;
  std::vector<Marked> marked_;
  std::vector<Marked> freeBatch_;
  std::vector<Marked> madeInTeardown_;  // made while the old scene's objects went
  std::string pendingScene_;
  std::optional<std::string> pendingText_;  // the scene file's text, when it was given as text
  std::string fatalError_;
  double physicsTime_ = 0;
  bool quitRequested_ = false;
  bool quitNotified_ = false;
  int running_ = 0;  // frames, notifications and loads under way
  uint64_t runs_ = 0;
  bool tearingDown_ = false;  // the old scene's objects are going
};

inline Engine& Component::GetEngine() const { return object_->GetEngine(); }

}  // namespace tl
