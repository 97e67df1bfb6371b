/*
 * Turns the engine's object tree into a flat list of triangle batches and text copies, then plays
 * that list to SDL. Record walks the roots, sorts the world sprites and appends what it finds to
 * frame_, and Flush closes a batch wherever a text copy must sit between triangles. Submit works
 * from frame_ and previous_ alone, without the engine, so a Record has to come first; comparing
 * the two tells it whether the leading part can be copied from the backdrop texture. The order of
 * the steps is the order of painting.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/look.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

constexpr float kFeatherPixels = 1.0f;

// Clamps before scaling, so out-of-range colours saturate instead of wrapping; 0.5 gives 127.5,
// which rounds to 128.
uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

// Circle edges for a sprite whose largest side covers about 2^sizeClass pixels:
// enough that a curve strays under a quarter pixel from the true circle.
int SegmentsFor(int sizeClass) {
  float radius = std::ldexp(1.f, sizeClass) * 0.5f;
  // A chord of an n-gon strays about r * pi^2 / (2 * n^2) from its circle; setting that to a
  // quarter pixel gives n = pi * sqrt(2r).
  int n = int(std::ceil(kPi * std::sqrt(2 * radius)));
  // Rounds up to a multiple of four, then clamps. Size class 8 has radius 128, so n = 51, which
  // becomes 52.
  return std::clamp((n + 3) / 4 * 4, 16, 128);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl), text_(sdl) {
  for (Frame& f : frames_) {
    f.vertices.reserve(4096);
    f.indices.reserve(8192);
    f.steps.reserve(256);
  }
}

Renderer::~Renderer() {
  if (backdrop_) SDL_DestroyTexture(backdrop_);
}

void Renderer::Collect(GameObject& root) {
  auto shown = [](const GameObject& o) { return o.ActiveSelf() && !o.MarkedForRemoval(); };
  // Returning false keeps the walk out of an object's children, so a hidden parent hides its whole
  // subtree.
  root.VisitTree([&](GameObject& o) {
    if (!shown(o)) return false;
    if (o.Get<Canvas>()) {
      // The UI: the canvas and everything shown under it, drawn after the world.
      o.VisitTree([&](GameObject& element) {
        if (!shown(element)) return false;
        ui_.push_back(&element);
        return true;
      });
      // The inner walk has already taken this subtree; going on into it would gather its sprites
      // for the world as well.
      return false;
    }
    // Counted for objects without a sprite too; only the relative order matters, as the last
    // tie-break in the sort.
    int index = walkIndex_++;
    if (auto* r = o.Get<SpriteRenderer>(); r && r->enabled && r->sprite)
      world_.push_back({o.WorldPosition().z, r->order, index, &o});
    return true;
  });
}

void Renderer::Draw(Engine& engine) {
  Record(engine);
  Submit();
}

bool Renderer::Record(Engine& engine) {
  // The older of the two frames is overwritten and the last one becomes previous_. Clearing its
  // vectors keeps their capacity.
  std::swap(frame_, previous_);
  Frame& f = *frame_;
  f.vertices.clear();
  f.indices.clear();
  f.steps.clear();
  f.meshStarts.clear();
  batchVertex_ = batchIndex_ = 0;
  stats_ = {};
  sprites_ = &engine.sprites;
  const Screen& screen = engine.screen;
  float k = screen.Scale();
  f.canvas = {int(std::lround(screen.Left())), int(std::lround(screen.Top())),
              int(std::lround(Screen::kCanvasWidth * k)), int(std::lround(Screen::kCanvasHeight * k))};
  Camera* camera = Camera::Main(engine);
  Color background = camera ? camera->background : look::kBackground;
  f.background[0] = Byte(background.r);
  f.background[1] = Byte(background.g);
  f.background[2] = Byte(background.b);

  world_.clear();
  ui_.clear();
  walkIndex_ = 0;
  // Roots only, since Collect descends by itself; passing children too would draw them twice.
  for (auto& o : engine.Objects())
    if (!o->Parent()) Collect(*o);

  // World: through the main camera.
  if (camera && !world_.empty()) {
    // std::sort is not stable, so the unique walk index is what keeps sprites with equal z and
    // order from swapping places between frames.
    std::sort(world_.begin(), world_.end(), [](const WorldItem& x, const WorldItem& y) {
      if (x.z != y.z) return x.z > y.z;  // farther (larger z) first, nearer on top
      if (x.order != y.order) return x.order < y.order;
      return x.index < y.index;
    });
    Vec3 eye = camera->Object().WorldPosition();
    float perWorld = k / camera->WorldPerCanvas();  // pixels per world unit
    for (auto& item : world_) {
      auto* r = item.object->Get<SpriteRenderer>();
      Vec3 p = item.object->WorldPosition();
      Vec2 scale = item.object->WorldScale();
      float t = Radians(item.object->WorldRotation());
      float sx = scale.x * r->size.x * perWorld, sy = scale.y * r->size.y * perWorld;
      // perWorld / k is 1 / WorldPerCanvas, so the offset from the camera reaches CanvasToScreen
      // in canvas units rather than pixels.
      Vec2 at = screen.CanvasToScreen({(p.x - eye.x) * perWorld / k, (p.y - eye.y) * perWorld / k});
      // Rotation and scale with y flipped, because pixel rows grow downwards. At 0 degrees local
      // +y maps to (0, -sy), up on the screen; at 90 degrees local +x maps to (0, -sx), so
      // positive angles turn counterclockwise.
      Affine m{std::cos(t) * sx, -std::sin(t) * sy, -std::sin(t) * sx, -std::cos(t) * sy, at.x, at.y};
      DrawSprite(*r->sprite, m, r->color);
      ++stats_.sprites;
    }
  }

  // UI: depth first, in hierarchy order.
  for (GameObject* o : ui_) DrawUiObject(engine, *o);
  // Closes the triangles left after the last label; without a step of their own they would not be
  // drawn.
  Flush();

  uint64_t frame = engine.clock.frame;
  if (frame % 60 == 0) text_.Evict(frame, 600);  // only textures the last frames did not use
  const bool changed = !recordedOnce_ || !f.SameAs(*previous_);
  recordedOnce_ = true;
  return changed;
}

// Compares the cheap parts first and the buffers last. meshStarts is left out because it does not
// affect the picture. Floats are compared by their bits, so 0 and -0 count as a change, which
// costs a redraw but never hides one.
bool Renderer::Frame::SameAs(const Frame& o) const {
  auto sameBytes = [](const auto& x, const auto& y) {
    return x.size() == y.size() &&
           (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(x[0])) == 0);
  };
  if (std::memcmp(&canvas, &o.canvas, sizeof canvas) != 0 ||
      std::memcmp(background, o.background, sizeof background) != 0 || steps.size() != o.steps.size())
    return false;
  for (size_t i = 0; i < steps.size(); ++i) {
    // Compared field by field because a Step can end in padding bytes, whose values memcmp would
    // also see.
    const Step &x = steps[i], &y = o.steps[i];
    if (x.texture != y.texture || x.firstVertex != y.firstVertex || x.vertexCount != y.vertexCount ||
        x.firstIndex != y.firstIndex || x.indexCount != y.indexCount ||
        std::memcmp(&x.to, &y.to, sizeof x.to) != 0 || x.r != y.r || x.g != y.g || x.b != y.b ||
        x.a != y.a)
      return false;
  }
  return sameBytes(vertices, o.vertices) && sameBytes(indices, o.indices);
}

Renderer::Start Renderer::SharedStart(const Frame& a, const Frame& b) {
  Start start;
  if (std::memcmp(&a.canvas, &b.canvas, sizeof a.canvas) != 0 ||
      std::memcmp(a.background, b.background, sizeof a.background) != 0)
    return start;
  // Leaves out the vertex and index counts, so a batch that only grew or shrank at its end can
  // still be shared in part.
  const auto sameHeader = [](const Step& x, const Step& y) {
    return x.texture == y.texture && x.firstVertex == y.firstVertex && x.firstIndex == y.firstIndex &&
           std::memcmp(&x.to, &y.to, sizeof x.to) == 0 && x.r == y.r && x.g == y.g && x.b == y.b &&
           x.a == y.a;
  };
  const auto sameVertex = [](const SDL_Vertex& x, const SDL_Vertex& y) {
    return std::memcmp(&x, &y, sizeof x) == 0;
  };
  for (size_t i = 0; i < a.steps.size() && i < b.steps.size(); ++i) {
    const Step &x = a.steps[i], &y = b.steps[i];
    if (!sameHeader(x, y)) break;
    if (x.texture) {
      ++start.wholeSteps;
      continue;
    }
    // Triangles: the leading indices that are the same and name the same vertices.
    const int most = std::min(x.indexCount, y.indexCount);
    int same = 0;
    for (; same < most; ++same) {
      // Indices count from their step's first vertex, so equal numbers are not enough: the
      // vertices they name must match too. The range checks keep the lookup inside each step's own
      // vertices.
      const int vx = a.indices[size_t(x.firstIndex + same)], vy = b.indices[size_t(y.firstIndex + same)];
      if (vx != vy || vx >= x.vertexCount || vy >= y.vertexCount ||
          !sameVertex(a.vertices[size_t(x.firstVertex + vx)], b.vertices[size_t(y.firstVertex + vy)]))
        break;
    }
    if (same == x.indexCount && same == y.indexCount && x.vertexCount == y.vertexCount) {
      ++start.wholeSteps;
      continue;
    }
    // Only whole meshes: SDL may draw a mesh's triangles together (two as one rectangle).
    int meshes = 0;
    // Falls back to the last mesh boundary at or before the first difference. With meshes starting
    // at 0, 90 and 180 and 150 matching indices, 90 are shared. The list ascends, so the loop can
    // stop early. Only `a` needs its meshStarts filled.
    for (int at : a.meshStarts) {
      if (at > x.firstIndex + same) break;
      if (at >= x.firstIndex) meshes = at - x.firstIndex;
    }
    start.partialIndices = meshes;
    break;
  }
  return start;
}

void Renderer::DrawCanvas(const Frame& f) {
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  SDL_SetRenderDrawColor(sdl_, f.background[0], f.background[1], f.background[2], 255);
  SDL_RenderFillRect(sdl_, &f.canvas);
}

void Renderer::DrawSteps(const Frame& f, const Start& from, const Start& to) {
  // Geometry without a texture takes the renderer's draw blend mode, which DrawCanvas left at
  // NONE; without this the feathered edges would not fade.
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(sdl_, &f.canvas);
  // Includes step to.wholeSteps itself, for its partial indices. An end of {2, 90} draws steps 0
  // and 1 whole and the first 90 indices of step 2; an end of {size, 0} draws everything.
  for (size_t i = from.wholeSteps; i < f.steps.size() && i <= to.wholeSteps; ++i) {
    const Step& step = f.steps[i];
    const int first = i == from.wholeSteps ? from.partialIndices : 0;
    const int end = i == to.wholeSteps ? to.partialIndices : step.indexCount;
    if (step.texture) {
      if (i == to.wholeSteps || first > 0) continue;  // a copy is whole or not there
      // Colour and alpha mod stay on the texture, so they are set before every copy; one text
      // texture may serve several tints.
      SDL_SetTextureColorMod(step.texture, step.r, step.g, step.b);
      SDL_SetTextureAlphaMod(step.texture, step.a);
      SDL_RenderCopy(sdl_, step.texture, nullptr, &step.to);
    } else if (end > first) {
      SDL_RenderGeometry(sdl_, nullptr, f.vertices.data() + step.firstVertex, step.vertexCount,
                         f.indices.data() + step.firstIndex + first, end - first);
    }
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
}

bool Renderer::MakeBackdrop(const Frame& f, const Start& start, int width, int height) {
  // A failure is remembered for the renderer's lifetime, so later frames draw directly instead of
  // trying again.
  if (backdropFailed_) return false;
  if (!backdrop_ || backdropWidth_ != width || backdropHeight_ != height) {
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    // The window's own format, so the copy is a plain one and blending works on the same bits.
    SDL_Window* window = SDL_RenderGetWindow(sdl_);
    Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format)) format = SDL_PIXELFORMAT_ARGB8888;
    backdrop_ = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!backdrop_ && format != SDL_PIXELFORMAT_ARGB8888)
      backdrop_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    backdropWidth_ = width;
    backdropHeight_ = height;
    if (!backdrop_) {
      backdropFailed_ = true;
      return false;
    }
    // The copy must replace the target's pixels, not mix with them, and nearest sampling keeps it
    // exact at equal size.
    SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(backdrop_, SDL_ScaleModeNearest);
  }
  // The caller may be drawing into a texture of its own, so its target is remembered and put back
  // after the backdrop is drawn.
  SDL_Texture* screen = SDL_GetRenderTarget(sdl_);
  if (SDL_SetRenderTarget(sdl_, backdrop_) != 0) {
    backdropFailed_ = true;
    return false;
  }
  DrawCanvas(f);
  DrawSteps(f, Start{}, start);
  SDL_SetRenderTarget(sdl_, screen);
  // What it shows, to tell later frames that start the same.
  Frame& b = backdropFrame_;
  b.canvas = f.canvas;
  std::memcpy(b.background, f.background, sizeof b.background);
  const size_t steps = std::min(f.steps.size(), start.wholeSteps + (start.partialIndices > 0 ? 1 : 0));
  b.steps.assign(f.steps.begin(), f.steps.begin() + long(steps));
  int vertexEnd = 0, indexEnd = 0;
  for (Step& step : b.steps) {
    // The last step is cut to the indices really drawn but keeps its full vertex count, so the
    // indices kept still lie in range.
    if (&step == &b.steps.back() && steps > start.wholeSteps) step.indexCount = start.partialIndices;
    if (!step.texture) {
      vertexEnd = step.firstVertex + step.vertexCount;
      indexEnd = step.firstIndex + step.indexCount;
    }
  }
  // Copied from element 0, so the firstVertex and firstIndex of the kept steps stay valid without
  // adjusting.
  b.vertices.assign(f.vertices.begin(), f.vertices.begin() + vertexEnd);
  b.indices.assign(f.indices.begin(), f.indices.begin() + indexEnd);
  // Not needed: Submit passes this frame to SharedStart as `b`, and mesh boundaries are read from
  // `a`.
  b.meshStarts.clear();
  backdropStart_ = start;
  backdropShown_ = true;
  return true;
}

void Renderer::Submit() {
  const Frame& f = *frame_;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(sdl_, &width, &height);
  // The backdrop when this frame starts as it does; a new one when this frame starts as the
  // one before it did, over enough of it to be worth a copy.
  bool fromBackdrop = backdropShown_ && width == backdropWidth_ && height == backdropHeight_ &&
                      SharedStart(f, backdropFrame_).Covers(backdropStart_);
  // A backdrop that still covers this frame's start is kept even if more could be shared now,
  // which saves redrawing the texture.
  if (!fromBackdrop && !previous_->steps.empty()) {
    const Start shared = SharedStart(f, *previous_);
    size_t indices = 0;
    // Text copies have an index count of 0, so only triangles count towards kBackdropLeast.
    for (size_t i = 0; i < shared.wholeSteps; ++i) indices += size_t(f.steps[i].indexCount);
    indices += size_t(shared.partialIndices);
    if (indices >= kBackdropLeast) fromBackdrop = MakeBackdrop(f, shared, width, height);
    if (!fromBackdrop) backdropShown_ = false;
  }
  Start from;
  if (fromBackdrop) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderCopy(sdl_, backdrop_, nullptr, nullptr);
    from = backdropStart_;
    stats_.fromBackdrop = true;
  } else {
    DrawCanvas(f);
  }
  DrawSteps(f, from, Start{f.steps.size(), 0});
}

void Renderer::DrawUiObject(Engine& engine, GameObject& o) {
  auto* image = o.Get<Image>();
  auto* label = o.Get<TextLabel>();
  if (!image && !label) return;
  const Screen& screen = engine.screen;
  float k = screen.Scale();
  Vec3 c = o.WorldPosition();
  Vec2 scale = o.WorldScale();
  Vec2 size{o.transform.size.x * scale.x, o.transform.size.y * scale.y};
  Vec2 centre = screen.CanvasToScreen({c.x, c.y});
  Vec2 px{std::abs(size.x) * k, std::abs(size.y) * k};

  if (image && image->enabled && size.x != 0 && size.y != 0) {
    ++stats_.images;
    if (image->sprite) {
      DrawSprite(*image->sprite, Affine{px.x, 0, 0, -px.y, centre.x, centre.y}, image->color);
    } else {
      // A radius past half the box draws the box of half (a pill, or a disc).
      float radius = std::min({image->cornerRadius * k, px.x * 0.5f, px.y * 0.5f});
      // The corner arcs use the size class of their full circle: radius 10 is 20 pixels across,
      // class 5, giving 20 segments. The floor of 8 keeps log2 away from zero for square corners.
      int segments = SegmentsFor(int(std::ceil(std::log2(std::max(radius * 2, 8.f)))));
      // Fill and outline go into one mesh, so the backdrop holds both or neither.
      scratch_.Clear();
      RoundedBoxPath(centre, px, radius, segments, path_);
      if (image->color.a > 0) AppendFill(path_, image->color, scratch_);
      if (image->outlineWidth > 0) {
        float w = image->outlineWidth * k;
        // The line sits inside the rectangle.
        RoundedBoxPath(centre, {px.x - w, px.y - w}, std::max(0.f, radius - w * 0.5f), segments, path_);
        AppendStroke(path_, w, image->outlineColor, scratch_);
      }
      // The path is already in pixels and the colours are in the mesh, hence the identity
      // transform and white tint.
      DrawMesh(scratch_, Affine{1, 0, 0, 1, 0, 0}, colors::kWhite);
    }
  }

  if (label && label->enabled && !label->text.empty()) {
    const Vec2 box{std::abs(o.transform.size.x), std::abs(o.transform.size.y)};
    // The size is chosen in the unscaled box and then scaled: a result of 20 with scale.y 1.5 and
    // k 2 becomes 60 pixels.
    const float drawn = label->DrawnFontSize(box, screen.textScale, k * std::abs(scale.y)) * std::abs(scale.y);
    const std::string& shown = label->DrawnText(box, screen.textScale, k * std::abs(scale.y));
    int pixelSize = int(std::lround(drawn * k));
    if (pixelSize <= 0) return;
    int wrap = label->wrap && px.x > 0 ? int(std::floor(px.x)) : 0;
    auto align = label->align == TextLabel::Align::Left    ? TextCache::Align::Left
                 : label->align == TextLabel::Align::Right ? TextCache::Align::Right
                                                           : TextCache::Align::Center;
    const auto& e = text_.Get(shown, label->bold, pixelSize, wrap, align, engine.clock.frame);
    if (!e.texture) return;
    float x = align == TextCache::Align::Left    ? centre.x - px.x * 0.5f
              : align == TextCache::Align::Right ? centre.x + px.x * 0.5f - float(e.width)
                                                 : centre.x - float(e.width) * 0.5f;
    float y = centre.y - float(e.height) * 0.5f;
    // Whole-pixel position and the texture's own size, so the glyphs are copied one to one without
    // resampling.
    SDL_Rect dst{int(std::lround(x)), int(std::lround(y)), e.width, e.height};
    Color col = label->color.Clamped();
    // Triangles gathered so far must become a step before the text does, or they would be painted
    // over it.
    Flush();
    frame_->steps.push_back(
        {e.texture, 0, 0, 0, 0, dst, Byte(col.r), Byte(col.g), Byte(col.b), Byte(col.a)});
    ++stats_.labels;
  }
}

int Renderer::SegmentsForExtent(float pixels) {
  // Rounding up to a power of two lets a sprite keep its tessellation while its size changes a
  // little: 65 to 128 pixels are all class 7, with 36 segments. The floor of 8 also covers an
  // extent of zero.
  return SegmentsFor(std::clamp(int(std::ceil(std::log2(std::max(pixels, 8.f)))), 3, 13));
}

void Renderer::DrawSprite(const Sprite& sprite, const Affine& m, Color tint) {
  // The lengths of the transformed local axes, which rotation does not change: 30 by 40 pixels
  // gives 40 at every angle.
  float extent = std::max(std::hypot(m.a, m.c), std::hypot(m.b, m.d));
  DrawMesh(sprites_->Tessellated(sprite, SegmentsForExtent(extent)), m, tint);
}

void Renderer::DrawMesh(const Mesh& mesh, const Affine& m, Color tint) {
  Color t = tint.Clamped();
  std::vector<SDL_Vertex>& vertices = frame_->vertices;
  // Indices are relative to the open batch, matching the vertex pointer DrawSteps passes. If the
  // batch began at vertex 100 and 130 exist, base is 30 and mesh index 2 is stored as 32.
  int base = int(vertices.size()) - batchVertex_;
  frame_->meshStarts.push_back(int(frame_->indices.size()));
  for (const MeshVertex& v : mesh.vertices) {
    SDL_Vertex out;
    out.position.x = m.a * v.pos.x + m.b * v.pos.y + m.tx;
    out.position.y = m.c * v.pos.x + m.d * v.pos.y + m.ty;
    if (v.feather.x != 0 || v.feather.y != 0) {
      // The direction goes through the matrix without the translation and is then normalised, so
      // the soft edge is one pixel wide however large or stretched the shape is.
      Vec2 f{m.a * v.feather.x + m.b * v.feather.y, m.c * v.feather.x + m.d * v.feather.y};
      f = f.Normalized();
      out.position.x += f.x * kFeatherPixels;
      out.position.y += f.y * kFeatherPixels;
    }
    // The tint is clamped to 0..1, so it can only darken or fade a mesh colour; adding 0.5 rounds,
    // as in 200 * 0.3 = 60.
    out.color = {uint8_t(v.r * t.r + 0.5f), uint8_t(v.g * t.g + 0.5f), uint8_t(v.b * t.b + 0.5f),
                 uint8_t(v.a * t.a + 0.5f)};
    out.tex_coord = {0, 0};
    vertices.push_back(out);
  }
  for (int i : mesh.indices) frame_->indices.push_back(base + i);
  stats_.vertices += mesh.vertices.size();
}

void Renderer::Flush() {
  // Closes the triangles gathered since the last step into one (drawn in one call).
  Frame& f = *frame_;
  const int vertices = int(f.vertices.size()), indices = int(f.indices.size());
  // With no new indices no step is added, so labels in a row, or a second call, leave no empty
  // steps behind.
  if (indices > batchIndex_)
    f.steps.push_back({nullptr, batchVertex_, vertices - batchVertex_, batchIndex_,
                       indices - batchIndex_, SDL_Rect{}, 0, 0, 0, 0});
  else
    f.vertices.resize(size_t(batchVertex_));  // vertices no triangle uses are not drawn
  // Read again from the vector, since the branch above may have shortened it.
  batchVertex_ = int(f.vertices.size());
  batchIndex_ = int(f.indices.size());
}

}  // namespace tl
