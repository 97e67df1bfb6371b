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
//
// A frame is first recorded (what to draw: triangles, text copies, the canvas) and then
// submitted to SDL. Recording tells whether the frame differs from the one recorded before
// it, so a window whose picture did not change need not draw or present it again; what a
// submitted frame draws is the same either way.
//
// The still start of the frames (the canvas and the leading steps and meshes that stayed the
// same from one frame to the next, as the pitch and its lines under the moving players) is
// drawn once into a texture, the backdrop, and copied while later frames start the same; only
// what follows it is drawn over the copy. The pixels are the same as drawing it all.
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
class SpriteLibrary;

class Renderer {
 public:
  /// Draws on `sdl` (not owned; it must outlive this renderer).
  explicit Renderer(SDL_Renderer* sdl);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws the engine's frame at the size of `engine.screen` (no present): Record, Submit.
  void Draw(Engine& engine);
  /// Records the engine's frame without drawing it; true when it differs from the frame
  /// recorded before (or is the first).
  bool Record(Engine& engine);
  /// Draws the frame recorded last (no present).
  void Submit();

  struct Stats {
    int sprites = 0, images = 0, labels = 0;
    size_t vertices = 0;
    bool fromBackdrop = false;  ///< its still start was copied from the backdrop
  };
  /// What the last Draw drew.
  const Stats& LastFrame() const { return stats_; }
  /// The edges to a full circle a sprite drawn `pixels` across is tessellated with: enough
  /// that a curve strays under a quarter pixel from the true circle.
  static int SegmentsForExtent(float pixels);
  const TextCache& Text() const { return text_; }
  /// Drops every text drawn so far (before the fonts change).
  void ForgetText() { text_.Clear(); }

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
  // One step of a recorded frame: triangles (a range of the frame's vertices and indices,
  // the indices counted from the range's first vertex) or a text texture copied to `to`.
  struct Step {
    SDL_Texture* texture;  // null: triangles
    int firstVertex, vertexCount, firstIndex, indexCount;
    SDL_Rect to;
    uint8_t r, g, b, a;  // the texture's tint
  };
  // Everything a frame draws; two are kept, the last one and the one before it.
  struct Frame {
    SDL_Rect canvas{};
    uint8_t background[3] = {};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Step> steps;
    std::vector<int> meshStarts;  // where each mesh's indices begin, in drawing order
    bool SameAs(const Frame& other) const;
  };
  // How much of a frame's start another frame shares: whole steps, then whole meshes of the
  // next step (its first `partialIndices` indices).
  struct Start {
    size_t wholeSteps = 0;
    int partialIndices = 0;
    bool Covers(const Start& o) const {
      return wholeSteps > o.wholeSteps || (wholeSteps == o.wholeSteps && partialIndices >= o.partialIndices);
    }
  };
  /// The start of `a` that `b` starts with too.
  static Start SharedStart(const Frame& a, const Frame& b);
  /// Draws the backdrop of `f`'s start `start` into its texture; false when it cannot be made.
  bool MakeBackdrop(const Frame& f, const Start& start, int width, int height);
  /// The letterbox and the canvas's background.
  void DrawCanvas(const Frame& f);
  /// Draws the steps of `f` from `from` to `to` (to.wholeSteps == steps: to the end).
  void DrawSteps(const Frame& f, const Start& from, const Start& to);

  /// Gathers the shown sprites (world) and the objects under a canvas (UI) of one root's tree.
  void Collect(GameObject& root);
  void DrawSprite(const Sprite& sprite, const Affine& m, Color tint);
  void DrawMesh(const Mesh& mesh, const Affine& m, Color tint);
  void DrawUiObject(Engine& engine, GameObject& o);
  void Flush();

  SDL_Renderer* sdl_;
  TextCache text_;
  SpriteLibrary* sprites_ = nullptr;  // the engine's, during Record (it keeps the meshes)
  std::vector<WorldItem> world_;
  std::vector<GameObject*> ui_;
  Frame frames_[2];
  Frame* frame_ = &frames_[0];     // being recorded, or recorded last
  Frame* previous_ = &frames_[1];  // the one before it
  bool recordedOnce_ = false;
  // The least of a frame's start, in triangle indices, worth drawing into the backdrop.
  static constexpr size_t kBackdropLeast = 600;
  SDL_Texture* backdrop_ = nullptr;  // owned
  int backdropWidth_ = 0, backdropHeight_ = 0;
  bool backdropFailed_ = false;  // the SDL renderer cannot draw into a texture
  Frame backdropFrame_;          // the start of the frame the backdrop shows
  Start backdropStart_;          // all of backdropFrame_
  bool backdropShown_ = false;   // backdropFrame_ and the texture hold a backdrop
  int batchVertex_ = 0, batchIndex_ = 0;  // where the triangles not yet closed into a step begin
  Mesh scratch_;
  Path path_;
  Stats stats_;
  int walkIndex_ = 0;
};

}  // namespace tl
