#pragma once
// Text with SDL2_ttf: the game's two faces (DejaVu Sans and DejaVu Sans Bold),
// then fallback fonts for what DejaVu lacks (Chinese, Japanese and Korean from
// Droid Sans Fallback, then emoji and symbols from Symbola), read into memory when a
// text first needs a letter DejaVu lacks, and opened at the pixel sizes asked for. Each code point draws in the first
// face of the chain that has it, so a line is a row of runs, one face each;
// measuring and wrapping use the same chain. UTF-8 lines are wrapped to a
// width and aligned; rasterised textures are cached until the text, the size
// or the window's scale changes. A code point no face has (or a broken UTF-8
// sequence) is drawn as a placeholder box. A fallback font that is not
// installed is left out of the chain.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tl {

/// A stretch of one line drawn in one face.
struct TextRun {
  int face = 0;           ///< position in the chain
  std::string_view text;  ///< UTF-8, inside the line
};

/// The faces text of one weight and size draws with, first choice first; faces[0] is DejaVu.
struct FontChain {
  std::vector<TTF_Font*> faces;

  TTF_Font* Primary() const { return faces.empty() ? nullptr : faces.front(); }
  /// The first face that has `cp`, or -1.
  int FaceFor(uint32_t cp) const;
  /// Splits one line into runs: each code point goes to the first face that has it (the
  /// game's face when none has), a space stays in the run it follows.
  void Runs(std::string_view line, std::vector<TextRun>& out) const;
  /// Width in pixels of one line drawn run by run.
  int Width(std::string_view line) const;
};

/// The process's fonts. Open() once before drawing or measuring text.
class Fonts {
 public:
  /// The folder searched: $TOUCHLINE_FONT_DIR, else /usr/share/fonts/truetype/dejavu.
  static std::string Folder();
  /// Reads the two faces; false with an error naming the file and the Debian package. The
  /// default fallbacks are read later, when a text first needs a letter DejaVu lacks.
  static bool Open(std::string* error);
  /// The face at `pixelSize` (opened on first use and kept), or null when not open.
  static TTF_Font* Get(bool bold, int pixelSize);
  /// The chain at `pixelSize` (DejaVu of that weight, then the fallbacks), empty when not open.
  static const FontChain& Chain(bool bold, int pixelSize);
  /// The fallback font files tried, in order (Debian's fonts-droid-fallback, fonts-symbola).
  static std::vector<std::string> DefaultFallbacks();
  /// Reads the fallback faces from `files` in order, leaving out those that cannot be read;
  /// the number read. Replaces the fallbacks of Open() (drawing caches must be gone).
  static int UseFallbacks(const std::vector<std::string>& files);
  /// Puts the fallbacks aside to be read the first time a text needs a letter the faces read
  /// so far lack (what Open() does with the default ones). Drawing caches must be gone.
  static void ReadFallbacksWhenNeeded(const std::vector<std::string>& files);
  /// Runs `hook` the first time a text needs a letter no face has (after this call): a
  /// platform that keeps the fallbacks elsewhere fetches them then (the page).
  static void OnMissingLetter(std::function<void()> hook);
  /// Opens the chain at `pixelSize` and loads and rasterises the glyphs of `characters`
  /// (UTF-8), so that the first text drawn with them finds them ready (a start-up does it
  /// while its window opens). Not while text is drawn elsewhere: the faces are shared.
  static void Warm(bool bold, int pixelSize, std::string_view characters);
  /// Closes every face (at exit; drawing caches must be gone).
  static void Close();
};

/// Replaces code points no face of the chain has and broken UTF-8 with the placeholder.
void ReplaceMissingGlyphs(std::string_view text, const FontChain& chain, std::string& out);
/// Breaks `text` into lines no wider than `maxWidth` pixels (0: no wrapping) at spaces, at
/// explicit line breaks, and inside a word that is wider than a whole line.
void WrapText(const FontChain& chain, std::string_view text, int maxWidth,
              std::vector<std::string>& lines);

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
  /// Frees every texture (the faces are about to change).
  void Clear() { Evict(UINT64_MAX, 0); }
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
  std::vector<TextRun> runs_;
  std::string clean_, piece_;
  uint64_t rasterised_ = 0;
  Entry empty_;
};

}  // namespace tl
