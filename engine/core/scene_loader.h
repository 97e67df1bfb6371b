#pragma once
// Scene files: data/scenes/<SceneName>.json. A version, the camera or canvas
// settings, templates, and a tree of objects, each with `name`, optional
// `tag`, `active`, a transform (`position`, `rotation` in degrees, `scale`, and
// `size` for UI rectangles), `children` and `components`. A component's `type`
// is its C++ class name; the other keys are its fields set in the scene.
// References: {"object": "Name"}, {"template": "Dot"}, {"sprite": "ball"},
// {"component": "Object/Type"}; the game adds {"club": …} and {"nation": …}.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace tl {

class Engine;
class GameObject;
class Component;

struct ScenePlan;

/// The objects of a scene file while it is being built, for resolving references.
class SceneBuild {
 public:
  GameObject* FindObject(const std::string& nameOrPath) const;
  GameObject* FindTemplate(const std::string& name) const;

  const ScenePlan* plan = nullptr;     // where the objects' names are indexed
  std::vector<GameObject*> objects;    // file order, depth first
  std::vector<GameObject*> templates;  // roots and children
  std::map<std::string, std::vector<std::string>> duplicates;
};

/// A scene file read and parsed, ready to build from (any number of times).
struct ParsedSceneFile {
  std::string name;
  std::string file;  ///< the path, or "<Name>" for a scene given as text
  nlohmann::json json;
};

/// A scene file made ready to build: every key checked, every transform read, every
/// component's type found and every field that names no scene object read once, into a
/// prototype of the component that each build copies. Fields that name scene objects (and
/// the components' rules) are left for each build, when those objects exist.
struct ScenePlan {
  struct SceneField {
    const ComponentField* field;
    const std::string* key;
    const nlohmann::json* value;  // inside `file`
  };
  struct ComponentPlan {
    const ComponentType* type;
    std::unique_ptr<Component> prototype;
    std::vector<SceneField> sceneFields;
  };
  struct ObjectPlan {
    std::string name;
    std::string path;  // "Parent/Child", for messages
    std::string tag;
    bool active = true;
    Transform transform;
    std::vector<ComponentPlan> components;
    std::vector<ObjectPlan> children;
  };
  std::shared_ptr<const ParsedSceneFile> file;
  nlohmann::json settings;  ///< "camera" and "canvas"
  std::vector<ObjectPlan> templates, objects;
  std::vector<std::string> duplicateNames;  ///< names more than one object has, in file order
  /// Each name's objects, as positions in file order (depth first, templates aside).
  std::unordered_map<std::string, std::vector<uint32_t>> objectsByName;
  size_t objectCount = 0;
};

class SceneLoader {
 public:
  using Parsed = ParsedSceneFile;

  /// How deep objects may nest in a scene file (a root is at depth 1); a file that nests
  /// deeper is refused before anything walks its tree.
  static constexpr int kMaxObjectDepth = 64;

  explicit SceneLoader(Engine& engine) : engine_(engine) {}
  /// Forgets the last build (its lists keep their room for the next).
  void Reset();
  /// Reads and parses data/scenes/<name>.json; the error names the file.
  std::optional<Parsed> ParseFile(const std::string& name, std::string* error);
  std::optional<Parsed> Parse(const std::string& name, const std::string& text,
                              const std::string& fileLabel, std::string* error);
  /// Checks a parsed file and makes it ready to build; null with `error` (naming file,
  /// object and field) when it is broken.
  std::shared_ptr<const ScenePlan> Plan(std::shared_ptr<const Parsed> parsed, std::string* error);
  /// Builds every object and template, then sets the fields that name scene objects; on an
  /// error nothing is kept and the message names file, object and field.
  bool Build(const ScenePlan& plan, Scene& scene, std::vector<GameObject*>& built,
             std::string* error);

 private:
  struct PendingFields {
    Component* component;
    const ScenePlan::ComponentPlan* plan;
    const std::string* objectPath;
  };
  /// `plan` null: a template (not indexed by name). `depth`: 1 for a root.
  void PlanObject(const nlohmann::json& j, const std::string& pathPrefix,
                  ScenePlan::ObjectPlan& out, ScenePlan* plan, int depth);
  GameObject* BuildObject(const ScenePlan::ObjectPlan& plan, GameObject* parent, bool isTemplate,
                          Scene& scene, std::vector<GameObject*>& built);

  Engine& engine_;
  std::string file_;
  SceneBuild build_;
  std::vector<PendingFields> pending_;
};

/// Copies `source` and its children (components through the registry) into the engine.
GameObject* CloneTree(Engine& engine, const GameObject& source, GameObject* parent);

}  // namespace tl
