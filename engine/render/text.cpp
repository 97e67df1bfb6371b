#include "engine/render/text.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "engine/base/utf8.h"

namespace tl {
namespace {

struct FontState {
  bool open = false;
  std::vector<char> regular, bold;  // the files, kept for the faces opened from memory
  std::map<int, TTF_Font*> faces;   // key: size * 2 + bold
  // The faces live as long as the process; they go when it ends.
  ~FontState() {
    for (auto& [key, face] : faces)
      if (face) TTF_CloseFont(face);
  }
};

FontState& State() {
  static FontState s;
  return s;
}

bool ReadFile(const std::filesystem::path& path, std::vector<char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

int TextWidth(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

}  // namespace

// ---------------------------------------------------------------- fonts

std::string Fonts::Folder() {
  if (const char* dir = std::getenv("TOUCHLINE_FONT_DIR"); dir && *dir) return dir;
  return "/usr/share/fonts/truetype/dejavu";
}

bool Fonts::Open(std::string* error) {
  FontState& s = State();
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
  return true;
}

TTF_Font* Fonts::Get(bool bold, int pixelSize) {
  FontState& s = State();
  if (!s.open) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1000);
  auto& face = s.faces[pixelSize * 2 + (bold ? 1 : 0)];
  if (!face) {
    auto& data = bold ? s.bold : s.regular;
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
    face = TTF_OpenFontRW(rw, 1, pixelSize);
    if (face) TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
  }
  return face;
}

void Fonts::Close() {
  FontState& s = State();
  for (auto& [key, face] : s.faces)
    if (face) TTF_CloseFont(face);
  s.faces.clear();
}

// ---------------------------------------------------------------- layout

void ReplaceMissingGlyphs(std::string_view text, TTF_Font* font, std::string& out) {
  out.clear();
  uint32_t placeholder = TTF_GlyphIsProvided32(font, 0x25A1) ? 0x25A1 : '?';
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    if (!DecodeUtf8(text, i, cp)) {
      AppendUtf8(placeholder, out);
      continue;
    }
    if (cp == '\n' || cp == ' ' || TTF_GlyphIsProvided32(font, cp))
      AppendUtf8(cp, out);
    else
      AppendUtf8(placeholder, out);
  }
}

void WrapText(TTF_Font* font, std::string_view text, int maxWidth, std::vector<std::string>& lines) {
  lines.clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view para = text.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                             : end - start);
    if (maxWidth <= 0) {
      lines.emplace_back(para);
    } else {
      std::string line;
      size_t i = 0;
      while (i <= para.size()) {
        size_t space = para.find(' ', i);
        std::string_view word = para.substr(i, space == std::string_view::npos ? std::string_view::npos
                                                                               : space - i);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (line.empty() || TextWidth(font, candidate) <= maxWidth) {
          line = std::move(candidate);
        } else {
          lines.push_back(line);
          line = std::string(word);
        }
        // A word wider than a whole line is cut between code points.
        while (TextWidth(font, line) > maxWidth) {
          size_t cut = 0, at = 0;
          while (at < line.size()) {
            size_t next = NextCodePointStart(line, at);
            if (TextWidth(font, line.substr(0, next)) > maxWidth) break;
            cut = at = next;
          }
          if (cut == 0) cut = NextCodePointStart(line, 0);  // not even one fits: take one anyway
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
  for (auto& [key, slot] : entries_)
    if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
}

const TextCache::Entry& TextCache::Get(std::string_view text, bool bold, int pixelSize,
                                       int wrapWidth, Align align, uint64_t frame) {
  if (text.empty() || pixelSize <= 0) return empty_;
  uint64_t key = std::hash<std::string_view>{}(text);
  key ^= (uint64_t(pixelSize) << 1 | (bold ? 1 : 0)) * 0x9E3779B97F4A7C15ull;
  key ^= (uint64_t(wrapWidth) << 2 | uint64_t(align)) * 0xC2B2AE3D27D4EB4Full;
  auto range = entries_.equal_range(key);
  for (auto it = range.first; it != range.second; ++it) {
    Slot& s = it->second;
    if (s.bold == bold && s.pixelSize == pixelSize && s.wrapWidth == wrapWidth && s.align == align &&
        s.text == text) {
      s.lastUsed = frame;
      return s.entry;
    }
  }
  TTF_Font* font = Fonts::Get(bold, pixelSize);
  if (!font) return empty_;

  ReplaceMissingGlyphs(text, font, clean_);
  WrapText(font, clean_, wrapWidth, lines_);
  int lineHeight = int(std::lround(pixelSize * kLineHeight));
  int width = 1;
  for (auto& l : lines_) width = std::max(width, TextWidth(font, l));
  int height = std::max(1, lineHeight * int(lines_.size()));
  Entry entry;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (canvas) {
    SDL_FillRect(canvas, nullptr, 0);
    int y = 0;
    for (auto& l : lines_) {
      if (!l.empty()) {
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, l.c_str(), SDL_Color{255, 255, 255, 255});
        if (line) {
          SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
          int x = align == Align::Left ? 0 : align == Align::Right ? width - line->w : (width - line->w) / 2;
          SDL_Rect at{x, y + (lineHeight - line->h) / 2, line->w, line->h};
          SDL_BlitSurface(line, nullptr, canvas, &at);
          SDL_FreeSurface(line);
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
  auto it = entries_.emplace(key, Slot{std::string(text), bold, pixelSize, wrapWidth, align, entry, frame});
  return it->second.entry;
}

void TextCache::Evict(uint64_t frame, uint64_t keepFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastUsed + keepFrames < frame) {
      if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tl
