#pragma once
// Scene files: data/scenes/<SceneName>.json. A version, the camera or canvas
// settings, templates, and a tree of objects, each with `name`, optional
// `tag`, `active`, a transform (`position`, `rotation` in degrees, `scale`, and
// `size` for UI rectangles), `children` and `components`. A component's `type`
// is its C++ class name; the other keys are its fields set in the scene.
// References: {"object": "Name"}, {"template": "Dot"}, {"sprite": "ball"},
// {"component": "Object/Type"}; the game adds {"club": …} and {"nation": …}.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"

namespace tl {

class Engine;
class GameObject;
class Component;

/// The objects of a scene file while it is being built, for resolving references.
class SceneBuild {
 public:
  GameObject* FindObject(const std::string& nameOrPath) const;
  GameObject* FindTemplate(const std::string& name) const;

  std::vector<GameObject*> objects;    // file order, depth first
  std::vector<GameObject*> templates;  // roots and children
  std::map<std::string, std::vector<std::string>> duplicates;
};

class SceneLoader {
 public:
  struct Parsed {
    std::string name;
    std::string file;
    nlohmann::json json;
  };

  explicit SceneLoader(Engine& engine) : engine_(engine) {}
  /// Reads and parses data/scenes/<name>.json; the error names the file.
  std::optional<Parsed> ParseFile(const std::string& name, std::string* error);
  std::optional<Parsed> Parse(const std::string& name, const std::string& text,
                              const std::string& fileLabel, std::string* error);
  /// Builds every object and template, then sets the fields; on an error nothing is kept and
  /// the message names file, object and field.
  bool Build(const Parsed& parsed, Scene& scene, std::vector<GameObject*>& built,
             std::string* error);

 private:
  struct PendingFields {
    Component* component;
    const nlohmann::json* json;
    std::string objectPath;
  };
  GameObject* BuildObject(const nlohmann::json& j, GameObject* parent, bool isTemplate,
                          const std::string& pathPrefix, Scene& scene, std::vector<GameObject*>& built);

  Engine& engine_;
  std::string file_;
  SceneBuild build_;
  std::vector<PendingFields> pending_;
};

/// Copies `source` and its children (components through the registry) into the engine.
GameObject* CloneTree(Engine& engine, const GameObject& source, GameObject* parent);

}  // namespace tl
