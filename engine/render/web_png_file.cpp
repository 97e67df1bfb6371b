// The page has no PNG library: a screenshot asked for there says so.
#include "engine/render/software_canvas.h"

namespace tl {

bool SavePng(SDL_Surface*, const std::filesystem::path& file, std::string* error) {
  if (error) *error = "cannot write the screenshot " + file.string() + ": not in the page";
  return false;
}

}  // namespace tl
