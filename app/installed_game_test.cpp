// The game as `cmake --install` lays it out: installed into a temporary root with DESTDIR
// and run from there, away from the build folder and the source tree, as a player's
// system runs it.
#include <gtest/gtest.h>

#include <png.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include <sys/wait.h>

#include "engine/testing/harness.h"
#include "engine/testing/run_command.h"

namespace tl {
namespace {

using Outcome = testing::CommandOutcome;
using testing::Quoted;
using testing::RunCommand;

class InstalledGame : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testing::MakeTempFolder("touchline-install");
    Outcome installed = RunCommand("env DESTDIR=" + Quoted(root) + " '" TOUCHLINE_CMAKE_COMMAND
                            "' --install '" TOUCHLINE_BUILD_DIR "'");
    ASSERT_EQ(installed.status, 0) << installed.output;
    binary = root / std::filesystem::path(TOUCHLINE_INSTALL_BINDIR).relative_path() / "touchline";
    share = root / std::filesystem::path(TOUCHLINE_INSTALL_DATADIR).relative_path();
    data = share / "touchline" / "data";
    ASSERT_TRUE(std::filesystem::is_regular_file(binary)) << installed.output;
    // The game starts from a folder of its own, with no data of any kind in it.
    work = root / "work";
    std::filesystem::create_directories(work);
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  /// Runs `program` from the work folder with no player folder set by the environment.
  Outcome Touchline(const std::string& program, const std::string& args) {
    return RunCommand("cd " + Quoted(work) + " && env -u TOUCHLINE_DATA_DIR " + program + " " + args);
  }

  std::filesystem::path root, binary, share, data, work;
};

/// The share of pixels unlike the top-left one, and how many colours there are.
struct Variety {
  double unlikeCorner = 0;
  size_t colours = 0;
};

// A picture read as 0xAARRGGBB pixels, row after row.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(w) + size_t(x)]; }
};

std::optional<Picture> LoadArgb(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.string().c_str())) return std::nullopt;
  image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  Picture p;
  p.w = int(image.width);
  p.h = int(image.height);
  p.pixels.resize(size_t(p.w) * size_t(p.h));
  if (!png_image_finish_read(&image, nullptr, p.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return p;
}

Variety Measure(const Picture& s) {
  Variety v;
  auto pixel = [&](int x, int y) {
    return s.At(x, y);
  };
  std::set<uint32_t> colours;
  size_t unlike = 0;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      colours.insert(pixel(x, y));
      unlike += pixel(x, y) != pixel(0, 0);
    }
  v.unlikeCorner = double(unlike) / (double(s.w) * s.h);
  v.colours = colours.size();
  return v;
}

TEST_F(InstalledGame, RunsFromItsPrefixOnTheDataInstalledWithIt) {
  // It carries no way back to the source tree the build came from.
  std::string bytes(std::filesystem::file_size(binary), '\0');
  std::ifstream(binary, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
  const std::string_view source = TOUCHLINE_SOURCE_DATA_DIR;
  EXPECT_EQ(memmem(bytes.data(), bytes.size(), source.data(), source.size()), nullptr);

  auto shot = root / "menu.png";
  Outcome r = Touchline(Quoted(binary), "--headless --frames 60 --data-dir " + Quoted(root / "player") +
                                            " --screenshot " + Quoted(shot));
  ASSERT_EQ(r.status, 0) << r.output;
  auto s = LoadArgb(shot);
  ASSERT_TRUE(s) << shot;
  EXPECT_EQ(s->w, 540);
  EXPECT_EQ(s->h, 960);
  // The main menu: its heading, buttons and their words, not one flat colour.
  Variety v = Measure(*s);
  EXPECT_GT(v.unlikeCorner, 0.02);
  EXPECT_GT(v.colours, 50u);

  // It was the installed copy of the data that it read: spoilt, the game stops on it.
  std::ofstream(data / "scenes" / "MainMenu.json") << "{";
  Outcome spoilt = Touchline(Quoted(binary), "--headless --frames 1 --data-dir " + Quoted(root / "player"));
  EXPECT_EQ(spoilt.status, 1) << spoilt.output;
  EXPECT_NE(spoilt.output.find((data / "scenes" / "MainMenu.json").string()), std::string::npos)
      << spoilt.output;
}

TEST_F(InstalledGame, StartedThroughThePathItLeavesTheWorkingFoldersDataAlone) {
  // A data/ folder where the player happens to stand is not the game's.
  std::filesystem::create_directories(work / "data" / "scenes");
  std::ofstream(work / "data" / "scenes" / "MainMenu.json") << "{";
  Outcome r = Touchline("env PATH=" + Quoted(binary.parent_path()) + " touchline",
                        "--headless --frames 2 --data-dir " + Quoted(root / "player"));
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(InstalledGame, BringsItsLauncherEntryIconsAndMetainfo) {
  EXPECT_TRUE(std::filesystem::is_regular_file(share / "applications" / "touchline.desktop"));
  EXPECT_TRUE(std::filesystem::is_regular_file(share / "metainfo" / TOUCHLINE_APPSTREAM_ID ".metainfo.xml"));
  // Every icon is as large as its folder says, clear in the corners and solid in the middle.
  int icons = 0;
  for (const auto& entry : std::filesystem::directory_iterator(share / "icons" / "hicolor")) {
    std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    int size = std::stoi(name);
    EXPECT_EQ(name, std::to_string(size) + "x" + std::to_string(size));
    auto icon = LoadArgb(entry.path() / "apps" / "touchline.png");
    ASSERT_TRUE(icon) << entry.path();
    auto alpha = [&](int x, int y) { return icon->At(x, y) >> 24; };
    EXPECT_EQ(icon->w, size);
    EXPECT_EQ(icon->h, size);
    EXPECT_EQ(alpha(0, 0), 0u);
    EXPECT_EQ(alpha(size - 1, size - 1), 0u);
    EXPECT_EQ(alpha(size / 2, size / 2), 255u);
    EXPECT_GT(Measure(*icon).colours, 20u);
    ++icons;
  }
  EXPECT_GE(icons, 5);
}

}  // namespace
}  // namespace tl
