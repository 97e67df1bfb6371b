// touchline_pictures: the pictures of docs/, made through the real scene files, a
// scripted pointer and keyboard, scripted draws and the software renderer: the menus
// after scripted clicks and typing, and a match played by the careful bot.
// ./scripts/screenshots runs it (and the game itself for the sandbox).
//   touchline_pictures FOLDER
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/testing/game_harness.h"
#include "engine/render/software_canvas.h"
#include "match/testing/match_bot.h"

namespace tl {
namespace {

using testing::GameHarness;

class Pictures {
 public:
  explicit Pictures(std::filesystem::path folder) : folder_(std::move(folder)) {}

  /// The main menu of a first launch and of a career under way, the new-game screen filled
  /// in, the options and the credits after a first launch.
  void Menus() {
    {
      GameHarness h;
      InstallHeadlessScreenshots(h.backend());
      // A career reaches the hub once, so that the menu offers "Continue".
      Enter(h, "MainMenu");
      h.RunFrames(1);
      Shoot(h, "main-menu-first.png");
      h.Click("NewGame");
      h.RunFrames(1);
      Enter(h, "Hub");
      h.RunFrames(1);
      Enter(h, "MainMenu");
      h.RunFrames(1);
      Shoot(h, "main-menu.png");
      h.Click("NewGame");
      h.RunFrames(1);
      Type(h, "PlayerName", "Leo Marchetti");
      Type(h, "UniformNumber", "10");
      h.Click("NationalTeamSelect");
      h.Click("Item 0");
      h.RunFrames(1);
      Shoot(h, "new-game.png");
    }
    for (const char* panel : {"Options", "Credits"}) {
      GameHarness h;
      InstallHeadlessScreenshots(h.backend());
      Enter(h, "MainMenu");
      h.RunFrames(1);
      h.Click(std::string(panel) + "Button");
      h.RunFrames(1);
      Shoot(h, panel == std::string("Options") ? "options.png" : "credits.png");
    }
  }

  /// The national sides' list opened and dragged ten rows down.
  void NationalSidesScrolled() {
    GameHarness h;
    InstallHeadlessScreenshots(h.backend());
    Enter(h, "MainMenu");
    Enter(h, "NewGameStart");
    h.RunFrames(2);
    h.Click("NationalTeamSelect");
    GameObject* row = h.Find("Item 4");
    if (!row) throw std::runtime_error("the national sides' list did not open");
    const Vec2 start = row->WorldPosition().xy();
    h.PressCanvas(start);
    h.RunFrames(1);
    for (int i = 1; i <= 10; ++i) {
      h.MoveScreen(h.engine().screen.CanvasToScreen(start + Vec2{0, 90.f * float(i)}));
      h.RunFrames(1);
    }
    Shoot(h, "new-game-sides.png");
    h.ReleaseCanvas(start + Vec2{0, 900});
    h.RunFrames(1);
  }

  /// The tutorial match of a new career for a side in red: the pitch just after a double
  /// click on "Kick off" (no kick, every touch left, the hint), the mate in the pass, the
  /// cross from the right before its tap, and the result card.
  void FirstMatch() {
    GameHarness h;
    InstallHeadlessScreenshots(h.backend());
    Enter(h, "MainMenu");
    h.RunFrames(1);
    h.Click("NewGame");
    h.RunFrames(1);
    Type(h, "PlayerName", "Leo Marchetti");
    Type(h, "UniformNumber", "10");
    h.Click("NationalTeamSelect");
    h.Click("Item 6");  // Danmark: red and white
    h.RunFrames(1);
    h.engine().random.Seed(7);
    const Vec2 kickOff = h.Find("NextButton")->WorldPosition().xy();
    h.Click("NextButton");
    // The second click of a double click lands on the new pitch.
    h.PressCanvas(kickOff);
    h.RunFrames(1);
    h.ReleaseCanvas(kickOff);
    h.RunFrames(10);
    Shoot(h, "match-tutorial.png");
    testing::MatchBot bot(h);
    bot.atPhase = [&](int phase) {
      h.RunFrames(2);
      if (phase == 3) Shoot(h, "match-mate.png");
      if (phase == 4) Shoot(h, "match-cross-right.png");
    };
    bot.atResult = [&] { Shoot(h, "match-result.png"); };
    bot.Play();
    for (const char* file : {"match-mate.png", "match-cross-right.png", "match-result.png"})
      if (!std::filesystem::exists(folder_ / file))
        throw std::runtime_error(std::string("the tutorial match ended before ") + file + " was taken");
  }

  /// A match with the aiming aid: a shot aimed and under way, a cross aimed, the pass.
  void Match() {
    GameHarness h;
    InstallHeadlessScreenshots(h.backend());
    Enter(h, "MainMenu");
    h.engine().settings.Set("Tutorial", 1);
    h.engine().settings.Set("Ind", 1);
    h.engine().random.Seed(3);
    Enter(h, "MatchScene");
    testing::MatchBot bot(h);
    bot.whileAiming = [&](int phase) {
      if (phase == 2) Shoot(h, "match-cross-aim.png");
      if (phase == 0) Shoot(h, "match-shot-aim.png");
    };
    bot.afterKick = [&](int phase) {
      if (phase == 0) Shoot(h, "match-shot.png");
      if (phase == 3) {
        h.RunFrames(20);
        Shoot(h, "match-pass.png");
      }
    };
    bot.Play();
    for (const char* file : {"match-shot.png", "match-shot-aim.png", "match-cross-aim.png", "match-pass.png"})
      if (!std::filesystem::exists(folder_ / file))
        throw std::runtime_error(std::string("the match ended before ") + file + " was taken");
  }

 private:
  // Loads a scene now, between frames.
  static void Enter(GameHarness& h, const std::string& scene) {
    if (!h.engine().LoadSceneNow(scene)) throw std::runtime_error(h.engine().FatalError());
  }

  static void Type(GameHarness& h, const char* field, const std::string& text) {
    h.Click(field);
    h.TypeText(text);
    h.RunFrames(1);
  }

  void Shoot(GameHarness& h, const char* file) {
    std::string error;
    if (!h.backend().Screenshot(h.engine(), folder_ / file, &error))
      throw std::runtime_error(std::string(file) + ": " + error);
    std::printf("touchline_pictures: %s\n", (folder_ / file).string().c_str());
  }

  std::filesystem::path folder_;
};

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: touchline_pictures FOLDER\n");
    return 2;
  }
  try {
    std::filesystem::create_directories(argv[1]);
    tl::Pictures pictures(argv[1]);
    pictures.Menus();
    pictures.NationalSidesScrolled();
    pictures.Match();
    pictures.FirstMatch();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "touchline_pictures: %s\n", e.what());
    return 1;
  }
  return 0;
}
