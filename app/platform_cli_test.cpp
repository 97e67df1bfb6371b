// The game's command line around the window, the screenshot and bad data: run as the
// player runs it, checking exit status, messages and the PNG written.
#include <gtest/gtest.h>

#include <SDL.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/testing/harness.h"
#include "engine/testing/run_command.h"

namespace tl {
namespace {

using Outcome = testing::CommandOutcome;

Outcome Touchline(const std::string& env, const std::string& args) {
  return testing::RunCommand("env " + env + " '" TOUCHLINE_BINARY "' " + args);
}

struct Folder {
  std::filesystem::path path = testing::MakeTempFolder("touchline-cli");
  ~Folder() { std::filesystem::remove_all(path); }
};

TEST(PlatformCommandLine, HeadlessScreenshotOfANamedScene) {
  Folder dir;
  auto png = dir.path / "sandbox.png";
  Outcome r = Touchline("", "--headless --frames 3 --scene Sandbox --data-dir '" + dir.path.string() +
                            "' --screenshot '" + png.string() + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, png.string().c_str())) << image.message;
  image.format = PNG_FORMAT_BGRA;  // ARGB8888 words on a little-endian machine
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(image.width), int(image.height), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) << image.message;
  EXPECT_EQ(s->w, 540);
  EXPECT_EQ(s->h, 960);
  // The heading "Sandbox" sits at the top centre; the letterbox-free corners are background.
  auto pixel = [&](int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] &
           0xFFFFFF;
  };
  int bright = 0;
  for (int y = 30; y < 75; ++y)
    for (int x = 170; x < 370; ++x) bright += (pixel(x, y) & 0xFF) > 200;
  EXPECT_GT(bright, 200);
  EXPECT_EQ(pixel(5, 5), 0x0C1628u);
  SDL_FreeSurface(s);
}

TEST(PlatformCommandLine, BadSurroundingsGiveOneClearLine) {
  Folder dir, data;
  std::filesystem::copy(TOUCHLINE_SOURCE_DATA_DIR, data.path / "data",
                        std::filesystem::copy_options::recursive);
  std::ofstream(data.path / "data/sprites/zz_broken.json")
      << R"({"boot_red": {"shapes": [{"shape": "circle", "sheen": 1}]}})";
  Folder sounds;
  std::filesystem::copy(TOUCHLINE_SOURCE_DATA_DIR, sounds.path / "data",
                        std::filesystem::copy_options::recursive);
  std::ofstream(sounds.path / "data/sounds/zz_broken.json")
      << R"({"whistle": {"duration": 0.2, "layers": [{"wave": "sine", "vibrato": 3}]}})";
  std::string d = " --data-dir '" + dir.path.string() + "'";
  struct Case {
    const char* what;
    std::string env, args;
    std::vector<std::string> mustSay;
  };
  const Case cases[] = {
      {"no display", "-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER", "--frames 1" + d,
       {"no display found; run with --headless"}},
      {"no font", "TOUCHLINE_FONT_DIR=/nonexistent", "--headless --frames 1" + d,
       {"DejaVuSans.ttf", "fonts-dejavu-core"}},
      {"bad sprite", "", "--headless --frames 1 --data '" + (data.path / "data").string() + "'" + d,
       {"zz_broken.json", "\"boot_red\"", "\"sheen\""}},
      {"bad sound", "", "--headless --frames 1 --data '" + (sounds.path / "data").string() + "'" + d,
       {"zz_broken.json", "\"whistle\"", "\"vibrato\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome r = Touchline(c.env, c.args);
    EXPECT_EQ(r.status, 1) << r.output;
    for (auto& s : c.mustSay) EXPECT_NE(r.output.find(s), std::string::npos) << r.output;
    // Only our own lines: no library talks on the way out.
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("touchline: ", 0), 0u) << line;
  }
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST(PlatformCommandLine, TheBotPlaysInAWindowThroughThePointerAsHeadless) {
  // The window on SDL's offscreen driver, paced in real time, the bot unhurried so that a
  // person can follow it: it gets through the main menu and the new-game screen into the
  // tutorial match, and what it typed is in the save that quitting writes.
  // The offscreen driver's GL libraries leave a few allocations behind in a windowed run,
  // which the sanitizer build would turn into a failing exit status; leaks are the
  // headless runs' to find.
  Folder dir;
  Outcome r = Touchline("SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0",
                        "--autoplay --frames 900 --seed 1 --data-dir '" + dir.path.string() + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Scene MatchScene loaded"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("autoplay: seasons=0 "), std::string::npos) << r.output;
  Outcome saved = Touchline("", "--dump-save '" + (dir.path / "player.mrd").string() + "'");
  ASSERT_EQ(saved.status, 0) << saved.output;
  EXPECT_EQ(saved.output.find("pName=<null>"), std::string::npos) << saved.output;
  EXPECT_EQ(saved.output.find("pNumber=<null>"), std::string::npos) << saved.output;
}

}  // namespace
}  // namespace tl
