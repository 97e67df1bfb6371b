// The screenshots' PNG files, written with libpng (the desktop's; the page writes none).
#include "engine/render/software_canvas.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tl {

namespace {

// libpng reports errors by longjmp: nothing here may need a destructor.
bool WritePngRows(std::FILE* out, png_uint_32 width, png_uint_32 height, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool SavePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error) {
  // Eight-bit RGBA rows (bytes R, G, B, A), libpng's default compression and filters.
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write the screenshot " + file.string() + ": " + why;
    return false;
  };
  if (!surface) return fail("nothing was drawn");
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return fail(SDL_GetError());
  std::vector<png_bytep> rows(size_t(rgba->h));
  for (int y = 0; y < rgba->h; ++y)
    rows[size_t(y)] = static_cast<png_bytep>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
  std::FILE* out = std::fopen(file.c_str(), "wb");
  const int openError = errno;
  bool ok = out && WritePngRows(out, png_uint_32(rgba->w), png_uint_32(rgba->h), rows.data());
  if (out) ok = std::fclose(out) == 0 && ok;
  SDL_FreeSurface(rgba);
  if (!ok) {
    if (out) std::remove(file.c_str());
    return fail(out ? "the PNG could not be written"
                    : std::string("cannot create the file: ") + std::strerror(openError));
  }
  return true;
}

}  // namespace tl
