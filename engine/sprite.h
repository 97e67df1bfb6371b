#pragma once
// Sprites are drawn by the game itself from descriptions in data/sprites/*.json
// (procedural shapes). The library maps a sprite's name to its description.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace tl {

class Log;

struct Sprite {
  std::string name;
  nlohmann::json description;
};

class SpriteLibrary {
 public:
  /// Loads every data/sprites/*.json file (an object: sprite name → description).
  /// Returns false with `error` naming the file on a malformed file.
  bool Open(const std::filesystem::path& folder, std::string* error);
  /// The sprite of that name, or null.
  const Sprite* Find(std::string_view name) const;
  /// Adds (or replaces) a sprite built from code, e.g. a club's kit.
  const Sprite* Add(std::string name, nlohmann::json description);
  size_t Count() const { return sprites_.size(); }

 private:
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace tl
