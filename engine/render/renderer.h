#pragma once
// The renderer draws one frame of the engine onto an SDL renderer (a window's,
// or a software renderer on a surface): the letterboxed canvas in the camera's
// background, then the world through the main camera (every SpriteRenderer:
// larger z is farther and drawn first, then lower `order` first, then hierarchy
// order), then the UI (objects under a
// Canvas, depth first in hierarchy order: each object's Image, then its
// TextLabel). Inactive and removed objects are not drawn.
//
// Everything is triangles for SDL_RenderGeometry with a one-pixel feather ring
// for smooth edges; sprite tessellations are cached per sprite and size class,
// text textures per text, size and scale, and the vertex buffers are reused, so
// a steady scene draws without allocating.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/sprite_geometry.h"
#include "engine/render/text.h"

namespace tl {

class Engine;
class GameObject;
struct Sprite;

class Renderer {
 public:
  /// Draws on `sdl` (not owned; it must outlive this renderer).
  explicit Renderer(SDL_Renderer* sdl);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws the engine's frame at the size of `engine.screen` (no present).
  void Draw(Engine& engine);

  struct Stats {
    int sprites = 0, images = 0, labels = 0;
    size_t vertices = 0;
  };
  /// What the last Draw drew.
  const Stats& LastFrame() const { return stats_; }
  const TextCache& Text() const { return text_; }

 private:
  // Local coordinates to pixels: x' = a x + b y + tx, y' = c x + d y + ty.
  struct Affine {
    float a, b, c, d, tx, ty;
  };
  struct WorldItem {
    float z;
    int order;
    int index;
    GameObject* object;
  };
  struct CachedMesh {
    uint32_t revision;
    Mesh mesh;
  };

  /// Gathers the shown sprites (world) and the objects under a canvas (UI) of one root's tree.
  void Collect(GameObject& root);
  void DrawSprite(const Sprite& sprite, const Affine& m, Color tint);
  void DrawMesh(const Mesh& mesh, const Affine& m, Color tint);
  void DrawUiObject(Engine& engine, GameObject& o);
  void Flush();

  SDL_Renderer* sdl_;
  TextCache text_;
  std::map<std::pair<const Sprite*, int>, CachedMesh> meshes_;
  std::vector<WorldItem> world_;
  std::vector<GameObject*> ui_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  Mesh scratch_;
  Path path_;
  Stats stats_;
  int walkIndex_ = 0;
};

}  // namespace tl
