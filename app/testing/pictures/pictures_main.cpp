// touchline_pictures: runs every picture case (see pictures.h) and fails when one fails
// or when there is none to run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/testing/pictures/pictures.h"
#include "engine/render/software_canvas.h"

namespace tl::pictures {
namespace {

struct Folders {
  std::filesystem::path docs;
  std::filesystem::path more;  // empty: the further states are not written
};

// Built on the first call and shared: main fills it in before the cases run, and the Shoot
// functions read it.
Folders& TheFolders() {
  static Folders folders;
  return folders;
}

// Draws the current screen, recolours it in place when seenWith is given, then saves it. A failure
// marks the running case as failed but does not stop it.
void Write(Engine& engine, const std::filesystem::path& file,
           const Deficiency* seenWith = nullptr) {
  SoftwareCanvas canvas;
  std::string error;
  bool drawn = canvas.Draw(engine, &error);
  if (drawn && seenWith) {
    SDL_Surface* s = canvas.Surface();
    for (int y = 0; y < s->h; ++y) {
      // The pitch counts bytes and may exceed four per pixel times the width, so the row offset is
      // added before the cast.
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        const uint32_t p = row[x];
        // Red, green and blue sit in bits 16, 8 and 0: 0xFF336699 gives 51, 102 and 153.
        const Color c = AsSeenWith(Color::From255(float((p >> 16) & 255), float((p >> 8) & 255),
                                                  float(p & 255)),
                                   *seenWith);
        // Without the clamp a value above 1 would spill into the next channel's bits; 0.5 becomes
        // 127.5 and rounds to 128.
        auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
        row[x] = (p & 0xff000000u) | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
      }
    }
  }
  // When drawing failed, nothing is saved and error keeps the drawing's message.
  if (!drawn || !SavePng(canvas.Surface(), file, &error)) {
    ADD_FAILURE() << file.string() << ": " << error;
    return;
  }
  std::printf("touchline_pictures: %s\n", file.string().c_str());
}

}  // namespace

void Shoot(Engine& engine, const std::string& file) { Write(engine, TheFolders().docs / file); }

void ShootMore(Engine& engine, const std::string& file) {
  if (!TheFolders().more.empty()) Write(engine, TheFolders().more / file);
}

void ShootAsSeenWith(Engine& engine, const std::string& file, Deficiency deficiency) {
  Write(engine, TheFolders().docs / file, &deficiency);
}

}  // namespace tl::pictures

int main(int argc, char** argv) {
  // Set before InitGoogleTest so that a flag on the command line can still override it.
  GTEST_FLAG_SET(brief, true);  // the pictures' names and any failure, not every case
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has removed its own flags by now, so DOCS, MORE and a filter leave argc at 3.
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: touchline_pictures DOCS [MORE] [--gtest_filter=...]\n");
    return 2;
  }
  auto& folders = tl::pictures::TheFolders();
  folders.docs = argv[1];
  if (argc == 3) folders.more = argv[2];
  std::error_code error;
  // create_directories also returns false for a folder that already exists, so only a set error
  // code counts as failure.
  for (const auto& folder : {folders.docs, folders.more})
    if (!folder.empty() && !std::filesystem::create_directories(folder, error) && error) {
      std::fprintf(stderr, "touchline_pictures: %s: %s\n", folder.string().c_str(), error.message().c_str());
      return 1;
    }
  const int failed = RUN_ALL_TESTS();
  // A filter that matches nothing can still let RUN_ALL_TESTS return 0, so the count is checked
  // separately.
  if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
    std::fprintf(stderr, "touchline_pictures: no picture case to run\n");
    return 1;
  }
  return failed;
}
