#pragma once
// Text with SDL2_ttf: the game's two faces (DejaVu Sans and DejaVu Sans Bold),
// read once into memory and opened at the pixel sizes asked for; UTF-8 lines
// wrapped to a width and aligned; rasterised textures cached until the text,
// the size or the window's scale changes. A code point the font lacks (or a
// broken UTF-8 sequence) is drawn as a placeholder box.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tl {

/// The process's fonts. Open() once before drawing or measuring text.
class Fonts {
 public:
  /// The folder searched: $TOUCHLINE_FONT_DIR, else /usr/share/fonts/truetype/dejavu.
  static std::string Folder();
  /// Reads the two faces; false with an error naming the file and the Debian package.
  static bool Open(std::string* error);
  /// The face at `pixelSize` (opened on first use and kept), or null when not open.
  static TTF_Font* Get(bool bold, int pixelSize);
  /// Closes every face (at exit; drawing caches must be gone).
  static void Close();
};

/// Replaces code points the font lacks and broken UTF-8 with the placeholder.
void ReplaceMissingGlyphs(std::string_view text, TTF_Font* font, std::string& out);
/// Breaks `text` into lines no wider than `maxWidth` pixels (0: no wrapping) at spaces, at
/// explicit line breaks, and inside a word that is wider than a whole line.
void WrapText(TTF_Font* font, std::string_view text, int maxWidth, std::vector<std::string>& lines);

class TextCache {
 public:
  enum class Align { Left, Center, Right };
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The white texture of `text` (multi-line when `wrapWidth` > 0) at `pixelSize`, made on
  /// first use; `frame` marks it used. Null texture for empty text or without fonts.
  const Entry& Get(std::string_view text, bool bold, int pixelSize, int wrapWidth, Align align,
                   uint64_t frame);
  /// Lines are 1.25 × the size apart.
  static constexpr float kLineHeight = 1.25f;
  /// Frees textures not used since `frame` − `keepFrames`.
  void Evict(uint64_t frame, uint64_t keepFrames);
  size_t Size() const { return entries_.size(); }
  /// Textures made so far (a cache miss each).
  uint64_t Rasterised() const { return rasterised_; }

 private:
  struct Slot {
    std::string text;
    bool bold;
    int pixelSize, wrapWidth;
    Align align;
    Entry entry;
    uint64_t lastUsed;
  };
  SDL_Renderer* renderer_;
  std::unordered_multimap<uint64_t, Slot> entries_;
  std::vector<std::string> lines_;
  std::string clean_;
  uint64_t rasterised_ = 0;
  Entry empty_;
};

}  // namespace tl
