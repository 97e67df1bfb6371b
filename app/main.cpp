// touchline: the command line, the backend (window or headless) and the frame loop.
#include <CLI/CLI.hpp>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_set>

#include <fcntl.h>
#include <unistd.h>

#include "app/autoplay.h"
#include "app/game_components.h"
#include "awards/career_book.h"
#include "career/save_file.h"
#include "engine/core/boot.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/folder_lock.h"
#include "engine/core/engine.h"
#include "engine/platform/headless_backend.h"
#include "engine/base/number_format.h"
#include "engine/base/utf8.h"
#include "engine/platform/sdl_backend.h"
#include "engine/render/software_canvas.h"
#include "menus/folder_in_use_screen.h"
#include "menus/language_choice.h"

namespace {

volatile std::sig_atomic_t gTerminate = 0;
void OnTerminate(int) { gTerminate = 1; }

/// One line on stderr; the names and paths in it are shown with their control characters
/// written out, so that none can forge a line or drive the terminal.
int Fail(const std::string& reason) {
  std::fprintf(stderr, "touchline: %s\n", tl::WithControlsEscaped(reason).c_str());
  return 1;
}

/// The bounds of the numbers the command line takes.
constexpr unsigned long long kMaxFrames = 1'000'000'000;  // over 190 days at 60 frames a second
constexpr unsigned long long kMaxSeasons = 100;           // far more than a career from 17 to 30
constexpr unsigned long long kMaxSeed = std::numeric_limits<uint64_t>::max();

/// Accepts decimal digits only, from `low` to `high` inclusive, and rewrites the text in plain
/// decimal, so that the conversion after it reads "010" as ten (CLI11's own reads it as octal).
CLI::Validator WholeNumber(unsigned long long low, unsigned long long high) {
  const std::string expected =
      "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        unsigned long long value = 0;
        const char* end = text.data() + text.size();
        auto [stop, problem] = std::from_chars(text.data(), end, value);
        if (text.empty() || problem != std::errc() || stop != end || value < low || value > high)
          return expected;
        text = std::to_string(value);
        return {};
      },
      "", "");
}

/// Screenshots are written as PNG only; another name would get PNG bytes under a wrong name.
CLI::Validator PngName() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::string extension = std::filesystem::path(text).extension().string();
        for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
        return extension == ".png" ? std::string() : "only PNG is written: give a name ending in .png";
      },
      "", "");
}

/// Why a screenshot cannot be written to `file`, told before the run rather than after its
/// last frame (a pipe would even block there): something other than a regular file stands
/// at the name, or its folder is missing. Empty when it can.
std::string ScreenshotTargetProblem(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (fs::is_directory(status)) return "it is a folder: give a file name";
  if (fs::exists(status) && !fs::is_regular_file(status))
    return "it is not a regular file (a device, a pipe or a socket): give a file name";
  const fs::path folder = file.parent_path();
  if (!folder.empty() && !fs::is_directory(folder, ec)) return "there is no folder " + folder.string();
  return {};
}

/// The first option of `app` that `argv` gives more than once ("--frames 3 --frames 4"):
/// which of two values was meant cannot be told, so neither is taken.
std::optional<std::string> RepeatedOption(const CLI::App& app, int argc, char** argv) {
  std::unordered_set<const CLI::Option*> seen;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg.size() < 3 || arg.substr(0, 2) != "--") continue;
    std::string name(arg.substr(0, arg.find('=')));
    const CLI::Option* option = app.get_option_no_throw(name);
    if (option && !seen.insert(option).second) return name;
  }
  return std::nullopt;
}

/// One line for a bad command line, naming what is wrong.
std::string BadCommandLine(const CLI::ParseError& e) {
  std::string what = e.what();
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && what.find(':') != std::string::npos)
    what = what.substr(0, what.find(':')) + ": expected a value after it";
  return "touchline: " + tl::WithControlsEscaped(what) + " (see touchline --help)";
}

}  // namespace

int Run(int argc, char** argv) {
  CLI::App app{"Touchline: a football career game of drag-and-release set pieces.", "touchline"};
  bool headless = false, autoplay = false;
  std::optional<unsigned long long> frames, seasons;
  std::optional<uint64_t> seed;
  std::optional<std::string> dataDir, data, scene, lang, screenshot, screenshotDir, dumpSave,
      careerBook;
  const std::string botGroup = "The built-in bot";
  app.add_flag("--headless", headless, "no window and no audio device; frames at a fixed 1/60 s");
  app.add_option("--frames", frames,
                 "stop after N frames, 1 to " + std::to_string(kMaxFrames) +
                     " (then quit normally, saving as on quit)")
      ->type_name("N")
      ->check(WholeNumber(1, kMaxFrames));
  app.add_option("--seed", seed, "seed the random source, 0 to " + std::to_string(kMaxSeed))
      ->type_name("N")
      ->check(WholeNumber(0, kMaxSeed));
  app.add_option("--data-dir", dataDir, "the player's data folder (save file and settings)")
      ->type_name("DIR");
  app.add_option("--data", data, "the game's own data files")->type_name("DIR");
  app.add_option("--scene", scene, "start in this scene instead of \"MainMenu\"")->type_name("NAME");
  app.add_option("--lang", lang,
                 "the language, en or de (default: the one chosen in the options, else the "
                 "system's)")
      ->type_name("CODE");
  app.add_option("--screenshot", screenshot, "after the last frame, write what the screen shows (PNG)")
      ->type_name("FILE.png")
      ->check(PngName());
  app.add_flag("--autoplay", autoplay,
               "the bot plays from the main menu: a new career (or the saved one), every\n"
               "match, transfer, ceremony, cup and season end, until --seasons or retirement;\n"
               "one line per match and per season end, then one line for the run")
      ->group(botGroup);
  app.add_option("--seasons", seasons,
                 "with --autoplay: how many seasons, 1 to " + std::to_string(kMaxSeasons) +
                     " (default: until retirement at 30)")
      ->type_name("N")
      ->check(WholeNumber(1, kMaxSeasons))
      ->group(botGroup);
  app.add_option("--screenshot-dir", screenshotDir,
                 "with --autoplay: one PNG per scene entered and per panel opened,\n"
                 "named <n>-<Scene>[-<panel>].png")
      ->type_name("DIR")
      ->group(botGroup);
  app.add_option("--dump-save", dumpSave, "print the save record of FILE and exit")->type_name("FILE");
  app.add_option("--career-book", careerBook,
                 "write the book of the career saved in the data folder (see --data-dir) as\n"
                 "one self-contained HTML page, and exit")
      ->type_name("FILE.html");
  app.set_version_flag("--version", std::string("touchline ") + TOUCHLINE_VERSION);
  if (auto repeated = RepeatedOption(app, argc, argv)) {
    std::fprintf(stderr, "touchline: %s is given more than once: give it once (see touchline --help)\n",
                 repeated->c_str());
    return 2;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s\n", BadCommandLine(e).c_str());
    return 2;
  }

  // The bot's options go with the bot, which starts at the main menu.
  const char* clash =
      !autoplay && seasons        ? "--seasons needs --autoplay"
      : !autoplay && screenshotDir ? "--screenshot-dir needs --autoplay"
      : autoplay && scene          ? "--scene cannot go with --autoplay: the bot starts at the main menu"
      : autoplay && dumpSave       ? "--dump-save cannot go with --autoplay"
      : autoplay && careerBook     ? "--career-book cannot go with --autoplay"
      : dumpSave && careerBook     ? "--career-book cannot go with --dump-save"
                                   : nullptr;
  if (clash) {
    std::fprintf(stderr, "touchline: %s (see touchline --help)\n", clash);
    return 2;
  }

  if (screenshot) {
    if (std::string problem = ScreenshotTargetProblem(*screenshot); !problem.empty())
      return Fail("cannot write the screenshot " + *screenshot + ": " + problem);
  }

  if (dumpSave) {
    std::ostringstream problems;
    int status = tl::DumpSaveFile(*dumpSave, std::cout, problems);
    std::istringstream lines(problems.str());
    for (std::string line; std::getline(lines, line);) Fail(line);
    return status;
  }
  auto gameData = tl::ResolveGameDataFolder(data, argv[0]);
  if (!gameData)
    return Fail(data ? "no game data (scenes/) in " + *data : "the game's data files are missing");

  if (headless) {
    // No window and no audio device; screenshots draw through a software renderer.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  } else if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY") &&
             !SDL_getenv("XDG_RUNTIME_DIR")) {
    // Without a runtime folder no Wayland display can be reached, and the Wayland library's
    // attempt prints its own complaint before our one line; only X11 is left to try.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }

  std::string error;
  if (careerBook) {
    // The book only reads the data folder: nothing is made or written there.
    auto savedIn = tl::FindPlayerDataFolder(dataDir, &error);
    if (!savedIn) return Fail("career book not written: " + error);
    std::string warning;
    if (!tl::WriteCareerBookOfSave(*savedIn, *gameData, *careerBook,
                                   tl::DecimalSeparatorFromLocale(), &error, &warning))
      return Fail("career book not written: " + error);
    if (!warning.empty()) Fail(warning);
    std::printf("career book: %s\n", tl::WithControlsEscaped(*careerBook).c_str());
    return 0;
  }
  tl::UnwritableFolder unwritable;
  auto playerData = tl::ResolvePlayerDataFolder(dataDir, &error, &unwritable);
  // A folder that takes no file (a full disk, a read-only one): without a window that is
  // all; a window says it and waits for the player to quit. Nothing is written there.
  const bool cannotWrite = !playerData && !unwritable.folder.empty() && !headless;
  if (!playerData && !cannotWrite) return Fail(error);
  if (cannotWrite) {
    Fail(error);
    playerData = unwritable.folder;
  }

  // One game at a time on a data folder: a second would overwrite the first one's career.
  // The lock is held until the process ends, however it ends.
  tl::FolderLock folderLock;
  pid_t holder = 0;
  std::string lockError;
  const tl::FolderLock::Outcome locked =
      cannotWrite ? tl::FolderLock::Outcome::kHeld : folderLock.Acquire(*playerData, &holder, &lockError);
  // A lock that cannot be taken lets no game start: without it a second game could run on
  // the folder and overwrite this one's career. A window shows why and waits to be quit.
  const bool lockBroken = locked == tl::FolderLock::Outcome::kError;
  if (lockBroken) {
    Fail(lockError);
    if (headless) return 1;
  }
  const bool refused = cannotWrite || locked == tl::FolderLock::Outcome::kBusy || lockBroken;
  // The screen of a game that found its folder unusable, whose one way on is to quit.
  const std::string refusal = cannotWrite ? "FolderNotWritable" : "FolderInUse";
  if (locked == tl::FolderLock::Outcome::kBusy) {
    Fail("the data folder " + playerData->string() + " is in use by another Touchline" +
         (holder ? " (process " + std::to_string(holder) + ")" : std::string()) +
         "; close that game first, or give this one another --data-dir");
    // Without a window that is all; a window shows it and waits for the player to quit.
    if (headless) return 1;
  }

  // From here on a quit asked for by the system (SIGTERM, SIGINT, or SIGHUP when the
  // terminal goes) ends the game the normal way, saving, even while it still boots.
  std::signal(SIGTERM, OnTerminate);
  std::signal(SIGINT, OnTerminate);
  std::signal(SIGHUP, OnTerminate);
  tl::Engine engine;
  tl::BootOptions boot;
  boot.gameData = *gameData;
  boot.playerData = *playerData;
  boot.language = lang.value_or("");
  if (seed) boot.seed = *seed;
  boot.logToFile = !headless && !refused;  // the log is the other game's
  tl::HeadlessBackend headlessBackend;
  tl::SdlBackend windowBackend;
  {
    // The engine boots on a thread of its own while the window opens (they share nothing);
    // a broken data file is said before a missing display, as without the thread.
    tl::BackgroundBoot booting(engine, boot, tl::RegisterGame,
                               refused ? refusal : scene.value_or("MainMenu"));
    std::string windowError;
    tl::SdlBackend::Options windowOptions;
    windowOptions.engineBooting = true;
    const bool windowOpen = headless || windowBackend.Open(engine, windowOptions, &windowError);
    if (!booting.Finish(&error)) return Fail(error);
    if (!windowOpen) return Fail(windowError);
    if (!headless) windowBackend.EngineBooted(engine);
  }
  if (!lang) tl::LanguageChoice::ApplyStored(engine);  // --lang wins over the stored choice
  if (lockBroken) engine.services.Emplace<tl::FolderRefusal>(tl::FolderRefusal{lockError});

  engine.decimalSeparator = tl::DecimalSeparatorFromLocale();
  tl::Backend* backend = &headlessBackend;
  if (headless) {
    tl::InstallHeadlessScreenshots(headlessBackend);
  } else {
    backend = &windowBackend;
  }
  engine.backend = backend;

  std::optional<tl::Autoplay> bot;
  if (autoplay && !refused) {
    tl::AutoplayOptions options;
    options.seasons = int(seasons.value_or(0));
    options.seed = seed;
    options.out = &std::cout;
    if (!headless) options.unhurried = 3;  // a person watching can follow each press
    if (screenshotDir) {
      std::error_code ec;
      std::filesystem::create_directories(*screenshotDir, ec);
      if (!std::filesystem::is_directory(*screenshotDir))
        return Fail("cannot make the screenshot folder " + *screenshotDir +
                    (ec ? ": " + ec.message() : ": a file of that name is there"));
      options.screenshotDir = *screenshotDir;
    }
    // The bot watches from the first scene on.
    bot.emplace(engine, *backend, std::move(options));
  }

  if (cannotWrite) engine.services.Get<tl::UnwritableFolder>() = unwritable;
  if (!engine.LoadSceneNow(refused ? refusal : scene.value_or("MainMenu"))) return 1;
  unsigned long long frame = 0;
  while (!engine.QuitRequested()) {
    if (frames && frame >= *frames) break;
    if (bot) {
      bot->RunFrame();
      if (bot->Finished()) break;
    } else {
      engine.RunFrame(backend->FrameSeconds());
    }
    ++frame;
    if (gTerminate) break;
  }
  if (!engine.FatalError().empty()) return 1;
  engine.NotifyQuit();
  if (bot) {
    if (!bot->Failure().empty()) return Fail(bot->Failure());
    bot->Finish();
  }
  if (screenshot && !backend->Screenshot(engine, *screenshot, &error)) return Fail(error);
  return refused ? 1 : 0;
}

/// A standard stream the game was started without (`>&-`) would hand its number to the next
/// file opened, and printed lines would land in that file (the lock, a save's temporary). Each
/// missing one is taken by /dev/null, opened for reading only, so that writing to it fails.
void HoldMissingStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int held = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (held != -1 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
}

int main(int argc, char** argv) {
  HoldMissingStandardStreams();
  // A write to a peer that has gone (the display's socket when the X server dies, a closed
  // pipe on standard output) is an error its caller handles, not a signal that ends the game
  // before it can save or say why.
  std::signal(SIGPIPE, SIG_IGN);
  int status = Run(argc, argv);
  // Whatever was printed must have reached standard output: a run whose lines were lost
  // (a full disk, a closed output) has not done what it was asked.
  std::cout.flush();
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int why = flushed ? 0 : errno;
  if (!flushed || std::ferror(stdout) || !std::cout) {
    Fail(std::string("standard output could not be written") +
         (why ? ": " + std::string(std::strerror(why)) : " (a full disk, or a closed output)"));
    if (status == 0) status = 1;
  }
  return status;
}
