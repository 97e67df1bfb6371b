#pragma once
// Scene: what a loaded scene file gave the engine besides its objects: its
// name, the file it came from, its templates and its camera settings.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tl {

class GameObject;

enum class LoadSceneMode { Single, Additive };

inline const char* ToString(LoadSceneMode m) { return m == LoadSceneMode::Single ? "Single" : "Additive"; }

class Scene {
 public:
  const std::string& Name() const { return name; }
  /// The template of that name, or null.
  GameObject* Template(std::string_view templateName) const;

  std::string name;
  std::filesystem::path file;
  std::vector<std::unique_ptr<GameObject>> templates;
  nlohmann::json settings;  ///< the file's "canvas" / "camera" / other top-level settings
};

}  // namespace tl
