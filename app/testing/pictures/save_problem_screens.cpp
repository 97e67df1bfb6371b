// The save-failure banner where it shows on the screens a player meets while saves fail:
// the hub, a match (in English and German), the transfer screen, the main menu and the
// new-game screen, as further states.
#include <gtest/gtest.h>

#include <cerrno>

#include "app/testing/pictures/pictures.h"
#include "career/testing/career_fixture.h"
#include "engine/platform/atomic_file.h"

namespace tl {
namespace {

using pictures::ShootMore;

class SaveProblemScreens : public testing::CareerTest {};

TEST_F(SaveProblemScreens, TheBannerOnEachScreen) {
  CareerUnderWay();
  AtClub(ClubWith("Premiere", 4.5f));
  player().playerName = MakeText("Ana Ferreira");
  player().MatchCount = 3;
  FileSteps& steps = engine().services.Emplace<FileSteps>();
  steps.failWith = ENOSPC;
  steps.before = [](FileStep s) {
    return s == FileStep::kWrite ? FileSteps::Outcome::kFail : FileSteps::Outcome::kGo;
  };
  EnterHub();
  h().RunFrames(30);
  ShootMore(engine(), "save-problem-hub.png");
  EnterMatch();
  h().RunFrames(30);
  ShootMore(engine(), "save-problem-match.png");
  h().Load("TransferScene");
  h().RunFrames(30);
  ShootMore(engine(), "save-problem-transfer.png");
  h().Load("MainMenu");
  h().RunFrames(30);
  ShootMore(engine(), "save-problem-main-menu.png");
  h().Load("NewGameStart");
  h().RunFrames(30);
  ShootMore(engine(), "save-problem-new-game.png");
  engine().SetLanguage("de");
  EnterMatch();
  h().RunFrames(30);
  ShootMore(engine(), "save-problem-match-de.png");
}

}  // namespace
}  // namespace tl
