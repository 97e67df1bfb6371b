/*
 * Keeps sprite descriptions by name and their triangle meshes by sprite and edge count. Loading
 * validates each description before adding it, and replacing one raises its revision, which makes
 * the next mesh request rebuild.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/render/sprite_geometry.h"

namespace tl {

// Stops at the first bad entry; sprites added before it stay in the library.
bool SpriteLibrary::Open(const std::filesystem::path& folder, std::string* error) {
  for (auto& file : FilesIn(folder, ".json")) {
    auto text = ReadWholeFile(file);
    try {
      if (!text) throw std::runtime_error("cannot read");
      auto json = nlohmann::json::parse(*text);
      if (!json.is_object()) throw std::runtime_error("expected an object of sprites");
      for (auto& [name, desc] : json.items()) {
        std::string why;
        if (!ValidateSpriteDescription(name, desc, &why)) throw std::runtime_error(why);
        Add(name, desc);
      }
    } catch (const std::exception& e) {
      if (error) *error = file.string() + ": " + e.what();
      return false;
    }
  }
  return true;
}

const Mesh& SpriteLibrary::Tessellated(const Sprite& sprite, int segments) {
  // Map entries do not move when others are added, so a returned mesh reference stays valid,
  // though a rebuild changes its contents.
  CachedMesh& slot = meshes_[{&sprite, segments}];
  if (!slot.made || slot.revision != sprite.revision) {
    TessellateSprite(sprite.description, segments, slot.mesh);
    slot.revision = sprite.revision;
    slot.made = true;
  }
  return slot.mesh;
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second.get();
}

// Replacing keeps the Sprite object, so pointers handed out earlier remain valid and see the new
// description.
const Sprite* SpriteLibrary::Add(std::string name, nlohmann::json description) {
  auto& slot = sprites_[name];
  if (!slot) slot = std::make_unique<Sprite>();
  slot->name = std::move(name);
  slot->description = std::move(description);
  ++slot->revision;
  return slot.get();
}

}  // namespace tl
