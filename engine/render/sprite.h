#pragma once
// Sprites are drawn by the game itself from descriptions in data/sprites/*.json
// (procedural shapes; the format is in engine/render/sprite_geometry.h). The
// library maps a sprite's name to its description.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/render/sprite_geometry.h"

namespace tl {

class Log;

struct Sprite {
  std::string name;
  nlohmann::json description;
  uint32_t revision = 0;  ///< bumped when the description is replaced (drawing caches check it)
};

class SpriteLibrary {
 public:
  /// Loads every data/sprites/*.json file (an object: sprite name → description).
  /// Returns false with `error` naming the file, the sprite and the field on a malformed
  /// file or description (an unknown field is an error).
  bool Open(const std::filesystem::path& folder, std::string* error);
  /// The sprite of that name, or null.
  const Sprite* Find(std::string_view name) const;
  /// Adds (or replaces) a sprite built from code, e.g. a club's kit (MakeKitSprite).
  /// The description is not checked; ValidateSpriteDescription does that.
  const Sprite* Add(std::string name, nlohmann::json description);
  size_t Count() const { return sprites_.size(); }
  /// The sprite's triangles with `segments` edges to a full circle, tessellated on first use
  /// and kept until its description changes (for every renderer of the engine, and for a
  /// start-up that makes them ahead of its first frame).
  const Mesh& Tessellated(const Sprite& sprite, int segments);

 private:
  struct CachedMesh {
    uint32_t revision = 0;
    bool made = false;
    Mesh mesh;
  };
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
  std::map<std::pair<const Sprite*, int>, CachedMesh> meshes_;
};

}  // namespace tl
