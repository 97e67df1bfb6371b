// touchline_icon: draws the game's icon with the game's own renderer and sprites (a kit and
// the match ball on a patch of grass) and writes it as PNG at the sizes asked for, in the
// icon theme's folder layout: OUT/hicolor/<size>x<size>/apps/touchline.png.
//
// Usage: touchline_icon DATA_DIR OUT_DIR SIZE...
//
// The renderer paints an opaque frame, so the icon is drawn twice, once on black and once
// on white: a pixel the drawing covers fully is the same on both, a bare one is black on
// one and white on the other, and the difference between the two gives every pixel's
// opacity, the feathered edges included.
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "art/kit_sprites.h"
#include "engine/core/boot.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/software_canvas.h"

namespace {

int Fail(const std::string& reason) {
  std::fprintf(stderr, "touchline_icon: %s\n", reason.c_str());
  return 1;
}

nlohmann::json Rgb255(int r, int g, int b) { return {{"rgb255", {r, g, b}}}; }

// The grass: the pitch's two bands on a rounded square.
nlohmann::json GrassTile() {
  return {{"shapes",
           {{{"shape", "roundedBox"},
             {"size", {0.92, 0.92}},
             {"radius", 0.17},
             {"color", Rgb255(38, 120, 54)},
             {"pattern", {{"kind", "hoops"}, {"count", 4}, {"color", Rgb255(46, 139, 62)}}}}}}};
}

// The white line round the grass's edge.
nlohmann::json GrassLine() {
  return {{"shapes",
           {{{"shape", "roundedBox"},
             {"size", {0.8, 0.8}},
             {"radius", 0.11},
             {"outline", {{"width", 0.022}, {"color", Rgb255(236, 244, 236)}}}}}}};
}

// Below this size the line is thinner than a pixel and only pales the grass.
constexpr int kSmallestWithLine = 32;

// The icon's scene: a camera that shows one world unit across the canvas, the grass and its
// line, the shirt and the ball with its shadow.
const char* kScene = R"({
  "version": 1,
  "objects": [
    {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 0.888889,
                                       "background": [0, 0, 0, 1]}]},
    {"name": "Grass", "components": [{"type": "SpriteRenderer", "sprite": {"sprite": "icon_grass"},
                                      "size": [1, 1], "order": 0}]},
    {"name": "Line", "components": [{"type": "SpriteRenderer", "sprite": {"sprite": "icon_line"},
                                     "size": [1, 1], "order": 1}]},
    {"name": "Kit", "position": [-0.07, 0.07],
     "components": [{"type": "SpriteRenderer", "sprite": {"sprite": "icon_kit"},
                     "size": [0.6, 0.6], "order": 2}]},
    {"name": "BallShadow", "position": [0.225, -0.265],
     "components": [{"type": "SpriteRenderer", "sprite": {"sprite": "ball_shadow"},
                     "size": [0.3, 0.3], "order": 3}]},
    {"name": "Ball", "position": [0.2, -0.2],
     "components": [{"type": "SpriteRenderer", "sprite": {"sprite": "ball"},
                     "size": [0.33, 0.33], "order": 4}]}
  ]
})";

struct Pixels {
  int size = 0;
  std::vector<uint32_t> argb;  // size × size, row by row
};

// Draws the loaded scene on `background` and keeps the square at the canvas's centre,
// `size` pixels across (the canvas's full width).
bool DrawSquare(tl::Engine& engine, tl::SoftwareCanvas& canvas, int size, tl::Color background,
                Pixels& out, std::string* error) {
  tl::Camera* camera = tl::Camera::Main(engine);
  if (!camera) {
    *error = "the icon's scene has no camera";
    return false;
  }
  camera->background = background;
  // The software renderer takes a pixel's corner, not its centre, for where the pixel is;
  // half a pixel's shift puts the drawing square on the pixels, with equal margins.
  camera->Object().transform.position = {-0.5f / size, 0.5f / size, 0};
  // A portrait screen whose canvas is exactly `size` wide, with as many rows above the
  // square as below it.
  int tall = int(size * tl::Screen::kCanvasHeight / tl::Screen::kCanvasWidth) + 2;
  tall += (tall - size) % 2;
  engine.screen.width = size;
  engine.screen.height = tall;
  if (!canvas.Draw(engine, error)) return false;
  SDL_Surface* s = canvas.Surface();
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  out.size = size;
  out.argb.resize(size_t(size) * size);
  int top = (tall - size) / 2;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                  (top + y) * s->pitch);
    std::copy(row, row + size, out.argb.begin() + size_t(y) * size);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

// The icon with its opacity, from the drawings on black and on white.
SDL_Surface* Combine(const Pixels& onBlack, const Pixels& onWhite) {
  int n = onBlack.size;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return nullptr;
  for (int y = 0; y < n; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < n; ++x) {
      uint32_t b = onBlack.argb[size_t(y) * n + x], w = onWhite.argb[size_t(y) * n + x];
      int spread = 0;  // how much of the background shows, summed over the three channels
      for (int shift : {16, 8, 0}) spread += int((w >> shift) & 0xFF) - int((b >> shift) & 0xFF);
      int alpha = std::clamp(255 - (spread + 1) / 3, 0, 255);
      uint32_t pixel = uint32_t(alpha) << 24;
      for (int shift : {16, 8, 0}) {
        int c = alpha == 0 ? 0 : std::min(255, int(((b >> shift) & 0xFF) * 255 + alpha / 2) / alpha);
        pixel |= uint32_t(c) << shift;
      }
      row[x] = pixel;
    }
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Fail("usage: touchline_icon DATA_DIR OUT_DIR SIZE...");
  const std::filesystem::path data = argv[1], out = argv[2];
  std::vector<int> sizes;
  for (int i = 3; i < argc; ++i) {
    std::string_view text = argv[i];
    int size = 0;
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (problem != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024)
      return Fail("a size is a whole number from 16 to 1024, not " + std::string(text));
    sizes.push_back(size);
  }

  // The engine wants a player's folder for its settings; the icon leaves nothing in it.
  std::string scratchName = (std::filesystem::temp_directory_path() / "touchline-icon-XXXXXX").string();
  if (!mkdtemp(scratchName.data())) return Fail("cannot make a temporary folder");
  const std::filesystem::path scratch = scratchName;
  struct RemoveAtEnd {
    std::filesystem::path folder;
    ~RemoveAtEnd() {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  } removeAtEnd{scratch};

  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  tl::Engine engine;
  tl::BootOptions boot;
  boot.gameData = data;
  boot.playerData = scratch;
  boot.seed = 1;
  boot.echoLog = false;
  std::string error;
  if (!tl::BootEngine(engine, boot, &error)) return Fail(error);
  engine.sprites.Add("icon_grass", GrassTile());
  engine.sprites.Add("icon_line", GrassLine());
  // The floodlight gold of the game's main buttons, in stripes of its night navy.
  engine.sprites.Add("icon_kit", tl::MakeKitSprite("stripes", tl::Color::From255(255, 196, 0),
                                                   tl::Color::From255(12, 22, 40)));
  if (!engine.LoadSceneFromText("Icon", kScene)) return Fail(engine.FatalError());

  tl::SoftwareCanvas canvas;
  tl::GameObject* line = engine.FindByName("Line");
  for (int size : sizes) {
    if (line) line->SetActive(size >= kSmallestWithLine);
    Pixels onBlack, onWhite;
    if (!DrawSquare(engine, canvas, size, tl::Color{0, 0, 0, 1}, onBlack, &error) ||
        !DrawSquare(engine, canvas, size, tl::Color{1, 1, 1, 1}, onWhite, &error))
      return Fail(error);
    SDL_Surface* icon = Combine(onBlack, onWhite);
    if (!icon) return Fail(std::string("cannot make the icon's surface: ") + SDL_GetError());
    auto folder = out / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool saved = tl::SavePng(icon, folder / "touchline.png", &error);
    SDL_FreeSurface(icon);
    if (!saved) return Fail(error);
  }
  return 0;
}
