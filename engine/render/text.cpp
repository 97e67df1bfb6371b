/*
 * Turns UTF-8 text into measured lines and cached SDL textures, using faces opened from font files
 * held in memory. TextCache::Get drives the path on a miss: it takes a chain of faces, swaps
 * undrawable code points for a placeholder, wraps the result, draws each line onto one surface and
 * uploads it. One process-wide state owns the file bytes, the faces and the chains, and its open
 * flag must be set before a face can be had. Looking up a letter can itself read more fallback
 * files and lengthen the chains already in use.
 */
#include "engine/render/text.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "engine/base/utf8.h"
#include "engine/platform/atomic_file.h"

namespace tl {
namespace {

struct FontState {
  bool open = false;
  std::vector<char> regular, bold;         // the files, kept for the faces opened from memory
  // Open faces keep reading from these buffers. Growing the outer vector moves the inner ones
  // without moving their bytes, so files can be added while faces are open.
  std::vector<std::vector<char>> fallback;  // in the chain's order after DejaVu
  // Fallback files not read yet: they are large (several megabytes) and most texts never
  // need them, so they are read when a text first asks for a letter DejaVu lacks.
  std::vector<std::string> unread;
  // For example, bold DejaVu at 24 pixels has key (24 * 64 + 0) * 2 + 1 = 3073, and the first
  // fallback in bold has 3075.
  std::map<int, TTF_Font*> faces;          // key: (size * 64 + file) * 2 + bold; file 0 is DejaVu
  std::map<int, FontChain> chains;         // key: size * 2 + bold
  // The faces live as long as the process; they go when it ends.
  ~FontState() { CloseFaces(); }
  // The chains hold the same pointers as `faces` without owning them, so both maps are emptied
  // together. References handed out earlier by Chain() end here too.
  void CloseFaces() {
    for (auto& [key, face] : faces)
      if (face) TTF_CloseFont(face);
    faces.clear();
    chains.clear();
  }
};

FontState& State() {
  static FontState s;
  return s;
}

std::function<void()>& MissingLetterHook() {
  static std::function<void()> hook;
  return hook;
}

bool ReadFile(const std::filesystem::path& path, std::vector<char>& out) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) return false;
  out.assign(bytes->begin(), bytes->end());
  // An empty file counts as unreadable, so no face is opened on zero bytes.
  return !out.empty();
}

// File 0 is DejaVu of the weight asked for; 1.. are the fallbacks, made bold by the font
// library when bold text asks for them.
TTF_Font* Face(int file, bool bold, int pixelSize) {
  FontState& s = State();
  if (!s.open) return nullptr;
  // Chain() clamps to the same range, so a size of 2000 gives 1000 in both maps.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  auto& face = s.faces[((pixelSize * 64) + file) * 2 + (bold ? 1 : 0)];
  // A face that failed to open stays null in the map and is tried again on the next call.
  if (!face) {
    auto& data = file == 0 ? (bold ? s.bold : s.regular) : s.fallback[size_t(file - 1)];
    // SDL reads straight from `data` without copying it. The 1 passed below makes the font close
    // `rw` when it is closed itself.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
    face = TTF_OpenFontRW(rw, 1, pixelSize);
    if (face) TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    if (face && file != 0 && bold) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
  }
  return face;
}

// Reads the fallback files put aside by Open() and adds their faces to every chain opened
// so far; false when there was nothing to read.
bool ReadUnreadFallbacks() {
  FontState& s = State();
  if (s.unread.empty()) return false;
  const size_t before = s.fallback.size();
  for (const std::string& file : s.unread) {
    std::vector<char> data;
    if (ReadFile(file, data)) s.fallback.push_back(std::move(data));
  }
  // The list is emptied even when some files could not be read, so each name is tried once and
  // later misses cost no disk access.
  s.unread.clear();
  for (auto& [key, chain] : s.chains) {
    // Chain() fills an empty chain itself, DejaVu first. Adding a fallback here would put it at
    // position 0, which belongs to DejaVu.
    if (chain.faces.empty()) continue;
    // Undoes the chain key: 49 is size 24 in bold.
    const bool bold = key % 2 == 1;
    for (size_t i = before; i < s.fallback.size(); ++i)
      if (TTF_Font* f = Face(int(i + 1), bold, key / 2)) chain.faces.push_back(f);
  }
  return s.fallback.size() > before;
}

}  // namespace

// ---------------------------------------------------------------- chain

int FontChain::FaceFor(uint32_t cp) const {
  for (size_t i = 0; i < faces.size(); ++i)
    if (TTF_GlyphIsProvided32(faces[i], cp)) return int(i);
  // The first letter no face has: the fallbacks not read yet may have it. (This chain is
  // one of the open ones, so it grows too.)
  const size_t had = faces.size();
  // Reading may append to this very `faces` vector although the method is const, so only the
  // positions from `had` on still need asking.
  if (!ReadUnreadFallbacks()) return -1;
  for (size_t i = had; i < faces.size(); ++i)
    if (TTF_GlyphIsProvided32(faces[i], cp)) return int(i);
  return -1;
}

void FontChain::Runs(std::string_view line, std::vector<TextRun>& out) const {
  out.clear();
  size_t runStart = 0;
  int runFace = -1;
  for (size_t i = 0; i < line.size();) {
    size_t at = i;
    uint32_t cp = 0;
    bool whole = DecodeUtf8(line, i, cp);
    // A space or a broken sequence stays in the current run, which avoids needless splits. If only
    // face 1 has 漢, "ab 漢c" becomes "ab " in face 0, "漢" in face 1 and "c" in face 0. A letter no
    // face has falls to face 0.
    int face = runFace >= 0 && (!whole || cp == ' ') ? runFace
               : whole                                ? std::max(0, FaceFor(cp))
                                                      : 0;
    if (face != runFace) {
      // DecodeUtf8 has already moved `i` past the new code point, so the old run ends at `at`. The
      // runs are views into `line`, which must outlive them.
      if (runFace >= 0) out.push_back({runFace, line.substr(runStart, at - runStart)});
      runStart = at;
      runFace = face;
    }
  }
  if (runFace >= 0) out.push_back({runFace, line.substr(runStart)});
}

int FontChain::Width(std::string_view line) const {
  if (line.empty() || faces.empty()) return 0;
  static thread_local std::vector<TextRun> runs;
  static thread_local std::string piece;
  Runs(line, runs);
  int total = 0;
  for (const TextRun& r : runs) {
    // SDL_ttf needs a terminated string, which a view into the line is not.
    piece.assign(r.text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(faces[size_t(r.face)], piece.c_str(), &w, &h) == 0) total += w;
  }
  return total;
}

// ---------------------------------------------------------------- fonts

std::string Fonts::Folder() {
  if (const char* dir = std::getenv("TOUCHLINE_FONT_DIR"); dir && *dir) return dir;
  return "/usr/share/fonts/truetype/dejavu";
}

bool Fonts::Open(std::string* error) {
  FontState& s = State();
  // Repeated calls do nothing once both files are in. After a failure the flag is still false, so
  // a later call starts over.
  if (s.open) return true;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("cannot start the font library: ") + TTF_GetError();
    return false;
  }
  std::filesystem::path folder = Folder();
  for (auto [file, buffer] : {std::pair{"DejaVuSans.ttf", &s.regular},
                              std::pair{"DejaVuSans-Bold.ttf", &s.bold}}) {
    if (!ReadFile(folder / file, *buffer)) {
      if (error)
        *error = "font " + (folder / file).string() +
                 " not found; install the Debian package fonts-dejavu-core";
      return false;
    }
  }
  s.open = true;
  ReadFallbacksWhenNeeded(DefaultFallbacks());
  return true;
}

std::vector<std::string> Fonts::DefaultFallbacks() {
  return {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
          "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"};
}

void Fonts::OnMissingLetter(std::function<void()> hook) { MissingLetterHook() = std::move(hook); }

void Fonts::ReadFallbacksWhenNeeded(const std::vector<std::string>& files) {
  FontState& s = State();
  // The faces must close before the buffers they read from are freed by the clear below.
  s.CloseFaces();
  s.fallback.clear();
  s.unread = files;
}

int Fonts::UseFallbacks(const std::vector<std::string>& files) {
  FontState& s = State();
  s.CloseFaces();
  s.fallback.clear();
  // Otherwise files put aside earlier would still join the chains at the next missing letter.
  s.unread.clear();
  for (const std::string& file : files) {
    std::vector<char> data;
    if (ReadFile(file, data)) s.fallback.push_back(std::move(data));
  }
  return int(s.fallback.size());
}

TTF_Font* Fonts::Get(bool bold, int pixelSize) { return Face(0, bold, pixelSize); }

const FontChain& Fonts::Chain(bool bold, int pixelSize) {
  static const FontChain kNone;
  FontState& s = State();
  if (!s.open) return kNone;
  pixelSize = std::clamp(pixelSize, 1, 1000);
  // Map nodes do not move, so the returned reference stays good while other sizes are added, and
  // it sees the fallbacks that ReadUnreadFallbacks appends later.
  FontChain& chain = s.chains[pixelSize * 2 + (bold ? 1 : 0)];
  if (chain.faces.empty()) {
    if (TTF_Font* primary = Face(0, bold, pixelSize)) {
      chain.faces.push_back(primary);
      for (size_t i = 0; i < s.fallback.size(); ++i)
        if (TTF_Font* f = Face(int(i + 1), bold, pixelSize)) chain.faces.push_back(f);
    }
  }
  return chain;
}

void Fonts::Warm(bool bold, int pixelSize, std::string_view characters) {
  const FontChain& chain = Chain(bold, pixelSize);
  if (chain.faces.empty() || characters.empty()) return;
  std::string clean, piece;
  std::vector<TextRun> runs;
  // This lookup also pulls in the unread fallbacks when DejaVu lacks one of the characters, so
  // that cost is paid here as well.
  ReplaceMissingGlyphs(characters, chain, clean);
  chain.Runs(clean, runs);
  for (const TextRun& r : runs) {
    piece.assign(r.text);
    // The picture is thrown away; what stays is the glyphs the font library caches inside the
    // face.
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(chain.faces[size_t(r.face)], piece.c_str(),
                                                      SDL_Color{255, 255, 255, 255}))
      SDL_FreeSurface(surface);
  }
}

void Fonts::Close() { State().CloseFaces(); }

// ---------------------------------------------------------------- layout

void ReplaceMissingGlyphs(std::string_view text, const FontChain& chain, std::string& out) {
  out.clear();
  TTF_Font* font = chain.Primary();
  if (!font) return;
  // U+25A1 is a hollow square; a primary face without it gets a question mark.
  uint32_t placeholder = TTF_GlyphIsProvided32(font, 0x25A1) ? 0x25A1 : '?';
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    if (!DecodeUtf8(text, i, cp)) {
      AppendUtf8(placeholder, out);
      continue;
    }
    // Line breaks pass through unasked because WrapText splits on them afterwards.
    if (cp == '\n' || cp == ' ' || chain.FaceFor(cp) >= 0) {
      AppendUtf8(cp, out);
    } else {
      AppendUtf8(placeholder, out);
      if (std::function<void()>& hook = MissingLetterHook()) {
        // The hook is taken out and cleared before it runs, so it can register a new one without
        // that being wiped.
        std::function<void()> run = std::move(hook);  // once
        hook = nullptr;
        run();
      }
    }
  }
}

void WrapText(const FontChain& chain, std::string_view text, int maxWidth,
              std::vector<std::string>& lines) {
  auto TextWidth = [&chain](std::string_view s) { return chain.Width(s); };
  lines.clear();
  size_t start = 0;
  // With `<=`, text ending in a line break still gives a last empty line: "a\n" becomes "a" and
  // "". Empty text gives one empty line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view para = text.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                             : end - start);
    if (maxWidth <= 0) {
      lines.emplace_back(para);
    } else if (!para.empty() && para[0] != ' ' && TextWidth(para) <= maxWidth) {
      // The whole paragraph fits: word by word it would be one line too (each line measured
      // on the way is a start of this one, and a start is never wider than the whole), but
      // after one measurement instead of one per word. (A leading blank is dropped below.)
      lines.emplace_back(para);
    } else {
      std::string line;
      size_t i = 0;
      while (i <= para.size()) {
        size_t space = para.find(' ', i);
        std::string_view word = para.substr(i, space == std::string_view::npos ? std::string_view::npos
                                                                               : space - i);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // An empty line accepts any word, even one too wide, and leaves the cutting to the loop
        // below.
        if (line.empty() || TextWidth(candidate) <= maxWidth) {
          line = std::move(candidate);
        } else {
          lines.push_back(line);
          line = std::string(word);
        }
        // A word wider than a whole line is cut between code points.
        while (TextWidth(line) > maxWidth) {
          size_t cut = 0, at = 0;
          // Finds the longest start that fits. With letters 10 pixels wide and a limit of 35,
          // "abcdefgh" yields "abc" and "def", while "gh" stays in `line` for the next word to
          // join.
          while (at < line.size()) {
            size_t next = NextCodePointStart(line, at);
            if (TextWidth(line.substr(0, next)) > maxWidth) break;
            cut = at = next;
          }
          if (cut == 0) cut = NextCodePointStart(line, 0);  // not even one fits: take one anyway
          // A single code point wider than the limit stays whole; cutting it off would leave an
          // empty line behind.
          if (cut >= line.size()) break;
          lines.push_back(line.substr(0, cut));
          line.erase(0, cut);
        }
        if (space == std::string_view::npos) break;
        i = space + 1;
      }
      lines.push_back(line);
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

// ---------------------------------------------------------------- cache

TextCache::~TextCache() {
  // SDL frees a renderer's textures along with it, so the cache has to go before its renderer.
  for (auto& [key, slot] : entries_)
    if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
}

const TextCache::Entry& TextCache::Get(std::string_view text, bool bold, int pixelSize,
                                       int wrapWidth, Align align, uint64_t frame) {
  if (text.empty() || pixelSize <= 0) return empty_;
  // The hash only narrows the search. Different requests may share a key, so the loop below
  // compares the text and every setting before reusing a slot.
  uint64_t key = std::hash<std::string_view>{}(text);
  key ^= (uint64_t(pixelSize) << 1 | (bold ? 1 : 0)) * 0x9E3779B97F4A7C15ull;
  key ^= (uint64_t(wrapWidth) << 2 | uint64_t(align)) * 0xC2B2AE3D27D4EB4Full;
  auto range = entries_.equal_range(key);
  for (auto it = range.first; it != range.second; ++it) {
    Slot& s = it->second;
    if (s.bold == bold && s.pixelSize == pixelSize && s.wrapWidth == wrapWidth && s.align == align &&
        s.text == text) {
      // Refreshing the frame is what keeps a texture in use from being dropped by Evict.
      s.lastUsed = frame;
      return s.entry;
    }
  }
  const FontChain& chain = Fonts::Chain(bold, pixelSize);
  TTF_Font* font = chain.Primary();
  // Nothing is stored in this case, so the same text is drawn properly once the fonts are open.
  if (!font) return empty_;

  ReplaceMissingGlyphs(text, chain, clean_);
  WrapText(chain, clean_, wrapWidth, lines_);
  int lineHeight = int(std::lround(pixelSize * kLineHeight));
  // Starting at 1 keeps the surface valid when every line is blank. At size 24 the line height is
  // 30, so three lines make it 90 high.
  int width = 1;
  for (auto& l : lines_) width = std::max(width, chain.Width(l));
  int height = std::max(1, lineHeight * int(lines_.size()));
  Entry entry;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (canvas) {
    SDL_FillRect(canvas, nullptr, 0);
    int y = 0;
    for (auto& l : lines_) {
      if (l.empty()) {
        y += lineHeight;
        continue;
      }
      chain.Runs(l, runs_);
      // Most direct case: the line lies wholly in DejaVu, so it is rendered in one go and centred
      // in its height.
      if (runs_.size() == 1 && runs_[0].face == 0) {
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, l.c_str(), SDL_Color{255, 255, 255, 255});
        if (line) {
          // Copies colour and alpha unchanged. Blending onto the clear canvas would turn
          // half-transparent white into grey, and drawing the texture would then dim the glyph
          // edges a second time.
          SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
          int x = align == Align::Left ? 0 : align == Align::Right ? width - line->w : (width - line->w) / 2;
          SDL_Rect at{x, y + (lineHeight - line->h) / 2, line->w, line->h};
          SDL_BlitSurface(line, nullptr, canvas, &at);
          SDL_FreeSurface(line);
        }
      } else {
        // Runs side by side on the game face's baseline.
        int lineWidth = chain.Width(l);
        int x = align == Align::Left ? 0 : align == Align::Right ? width - lineWidth : (width - lineWidth) / 2;
        // Faces differ in ascent, so tops are not aligned. With line height 30, font height 28 and
        // ascent 22, the first baseline is at 1 + 22 = 23, and a fallback of ascent 20 starts at
        // 3.
        int baseline = y + (lineHeight - TTF_FontHeight(font)) / 2 + TTF_FontAscent(font);
        for (const TextRun& r : runs_) {
          TTF_Font* face = chain.faces[size_t(r.face)];
          piece_.assign(r.text);
          SDL_Surface* run = TTF_RenderUTF8_Blended(face, piece_.c_str(), SDL_Color{255, 255, 255, 255});
          if (!run) continue;
          SDL_SetSurfaceBlendMode(run, SDL_BLENDMODE_NONE);
          SDL_Rect at{x, baseline - TTF_FontAscent(face), run->w, run->h};
          SDL_BlitSurface(run, nullptr, canvas, &at);
          x += run->w;
          SDL_FreeSurface(run);
        }
      }
      y += lineHeight;
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    entry.width = width;
    entry.height = height;
    SDL_FreeSurface(canvas);
  }
  ++rasterised_;
  // An entry is stored even if its texture could not be made, so the failure is not repeated each
  // frame. The returned reference survives later insertions and ends when Evict erases the slot.
  auto it = entries_.emplace(key, Slot{std::string(text), bold, pixelSize, wrapWidth, align, entry, frame});
  return it->second.entry;
}

void TextCache::Evict(uint64_t frame, uint64_t keepFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Adding on the left avoids going below zero in the first frames. At frame 100 with 60 to
    // keep, a texture last used at 39 goes and one used at 40 stays.
    if (it->second.lastUsed + keepFrames < frame) {
      if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tl
