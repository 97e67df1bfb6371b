// Rough play: seeded random presses, drags, bursts of presses, long holds, typing and
// pasting, keys, pauses and window resizes on every screen of the game and its panels,
// through the real scenes and the scripted pointer. After every event the screen must
// still offer a way on, and after every scene change and at the end the career's save
// must read back and keep the career's invariants.
//
// A screen has a way on when a press in reach of the pointer acts: an element inside the
// canvas, topmost at one of its points, that is a field, a list, a list row or a button
// that accepts presses and has something to do on a click; in the match, the pitch itself
// (a press there that no element takes goes to the game). A screen may be without one
// for a moment (a timed reveal, the wait after a set piece); one without for three
// seconds of frames is a dead end.
//
// TOUCHLINE_ROUGH_EVENTS sets the events per screen (the short form, by default: 300, and
// 100 for the transfer scene);
// TOUCHLINE_ROUGH_SEED adds to every seed, to play other games than the usual ones. A
// failure names its screen and the events played; the same settings replay it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/testing/career_check.h"
#include "app/testing/game_harness.h"
#include "career/testing/career_fixture.h"
#include "career/nrbf.h"
#include "career/player.h"
#include "career/save_file.h"
#include "career/save_system.h"
#include "career/settings_keys.h"
#include "engine/base/utf8.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/dropdown_item.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"
#include "match/commentary.h"

namespace tl {
namespace {

using testing::GameHarness;

/// The seeds' offset: TOUCHLINE_ROUGH_SEED plays other games than the usual ones.
uint64_t SeedOffset() {
  const char* v = std::getenv("TOUCHLINE_ROUGH_SEED");
  return v ? std::strtoull(v, nullptr, 10) : 0;
}

int EventsPerScreen() {
  const char* v = std::getenv("TOUCHLINE_ROUGH_EVENTS");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 300;
}

testing::HarnessOptions InFolder(const std::filesystem::path& folder) {
  testing::HarnessOptions o;
  o.dataDir = folder;
  return o;
}

/// Frames a screen may show no way on before it counts as a dead end.
constexpr int kDeadEndFrames = 180;

using namespace std::string_view_literals;

/// The game's own scenes, in the order a career meets them.
constexpr std::array<std::string_view, 5> kScreens = {"MainMenu", "NewGameStart", "MatchScene",
                                                      "TransferScene", "Hub"};

/// Panels that open and close on the menu's and the hub's buttons.
constexpr std::string_view kPanels[] = {"OptionsPanel", "CreditsPanel", "LeaguePanel", "TrophyRoom",
                                        "NewsPanel",    "StatisticsPanel", "Brokel"};
/// Panels the season shows by itself, counted when they come.
constexpr std::string_view kSeasonPanels[] = {"Sponsorship", "Joueurd'Or", "EuroPanel",
                                              "WorldCupPanel", "EndOfSeason"};

/// Pieces of text nobody types but a clipboard or a platform's input method can deliver:
/// emoji, Arabic, a right-to-left override, a zero-width space, a combining accent, control
/// characters and NUL, a cut sequence, bytes that are no UTF-8, a surrogate, an overlong
/// form, a code point past U+10FFFF, a byte-order mark, quotes, Chinese.
constexpr std::string_view kOddPieces[] = {
    "Zé", "\xF0\x9F\x98\x80", "\xD8\xB9\xD9\x84\xD9\x8A", "\xE2\x80\xAE", "\xE2\x80\x8B",
    "e\xCC\x81", "\t", "\n", "\r", "\0"sv, "\x7F", "\x1B[2J", "\xC3", "\xFF\xFE",
    "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80", "12", "7", "\xEF\xBB\xBF", "\"\\",
    "\xE4\xB8\xAD\xE6\x96\x87", "A"};

/// A paste of odd pieces, now and then followed by 10 000 characters.
std::string OddText(std::mt19937_64& rng) {
  std::string out;
  const int n = std::uniform_int_distribution<int>(1, 12)(rng);
  for (int i = 0; i < n; ++i)
    out += kOddPieces[std::uniform_int_distribution<size_t>(0, std::size(kOddPieces) - 1)(rng)];
  if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) out += std::string(10000, 'W');
  return out;
}

bool InCanvas(Vec2 c) {
  return std::fabs(c.x) < Screen::kCanvasWidth * 0.5f - 1 && std::fabs(c.y) < Screen::kCanvasHeight * 0.5f - 1;
}

/// True when a click on `o` does something.
bool Acts(const GameObject& o) {
  if (const Button* b = o.Get<Button>(); b && b->enabled)
    return b->acceptsPresses && (b->HandlerCount() > 0 || !b->onClick.empty());
  for (bool live : {o.Get<InputField>() && o.Get<InputField>()->enabled,
                    o.Get<Dropdown>() && o.Get<Dropdown>()->enabled,
                    o.Get<DropdownItem>() && o.Get<DropdownItem>()->enabled})
    if (live) return true;
  return false;
}

class Monkey {
 public:
  Monkey(GameHarness& h, uint64_t seed) : h_(h), rng_(seed + SeedOffset()) {
    h.engine().random.Seed(seed + SeedOffset());
  }

  /// The elements a press can reach now, with a point of each that hits it.
  struct Target {
    GameObject* object;
    Vec2 canvas;
  };
  std::vector<Target> Reachable(bool firstOnly = false) {
    Engine& e = h_.engine();
    std::vector<Target> out;
    for (auto& o : e.Objects()) {
      if (o->MarkedForRemoval() || !o->ActiveInHierarchy() || !Acts(*o)) continue;
      const Vec3 c = o->WorldPosition();
      const Vec2 s = o->WorldScale();
      const float hw = 0.5f * o->transform.size.x * std::fabs(s.x);
      const float hh = 0.5f * o->transform.size.y * std::fabs(s.y);
      for (Vec2 k : {Vec2{0, 0}, Vec2{-0.7f, 0}, Vec2{0.7f, 0}, Vec2{0, 0.7f}, Vec2{0, -0.7f}}) {
        const Vec2 p{c.x + k.x * hw, c.y + k.y * hh};
        if (InCanvas(p) && e.ui.ElementAt(e, p) == o.get()) {
          out.push_back({o.get(), p});
          if (firstOnly) return out;
          break;
        }
      }
    }
    return out;
  }

  /// The screen offers a way on now (see the top of the file).
  bool WayOn() {
    Engine& e = h_.engine();
    if (e.ui.OpenList()) return true;  // any press closes it
    if (!Reachable(true).empty()) return true;
    if (e.CurrentScene().Name() == "MatchScene" && e.FindByName(kBallName))
      return e.ui.ElementAt(e, {0, 0}) == nullptr;
    return false;
  }

  /// Runs frames, watching for dead ends and scene changes.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      const std::string before = Scene();
      h_.RunFrames(1);
      ASSERT_EQ(h_.engine().FatalError(), "");
      if (Scene() != before) {
        noWayFrames_ = 0;
        ++sceneChanges;
        CheckSave("after entering " + Scene());
      }
      if (WayOn()) {
        noWayFrames_ = 0;
      } else if (++noWayFrames_ == kDeadEndFrames) {
        ADD_FAILURE() << Scene() << " has shown no way on for " << kDeadEndFrames << " frames"
                      << Where();
      }
      for (std::string_view p : kPanels)
        if (h_.Find(std::string(p))) panelsSeen.insert(std::string(p));
      for (std::string_view p : kSeasonPanels)
        if (h_.Find(std::string(p))) panelsSeen.insert(std::string(p));
    }
  }

  /// One random event on the current screen.
  void Event() {
    Engine& e = h_.engine();
    ++events[Scene()];
    std::vector<Target> targets = Reachable();
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); };
    auto anywhere = [&] {
      // Anywhere on the screen, the letterbox and a little beyond its edges included.
      return Vec2{float(pick(-20, e.screen.width + 20)), float(pick(-20, e.screen.height + 20))};
    };
    auto somewhere = [&] {
      if (!targets.empty() && pick(0, 1) == 0)
        return e.screen.CanvasToScreen(targets[size_t(pick(0, int(targets.size()) - 1))].canvas);
      return anywhere();
    };
    const int kind = pick(0, 99);
    if (kind < 35) {  // a tap on a live element
      Vec2 at = somewhere();
      h_.PressScreen(at);
      Frames(pick(1, 3));
      h_.ReleaseScreen(at);
      Frames(1);
    } else if (kind < 50) {  // a tap anywhere
      Vec2 at = anywhere();
      h_.PressScreen(at);
      Frames(1);
      h_.ReleaseScreen(at);
      Frames(1);
    } else if (kind < 65) {  // a drag
      Vec2 from = somewhere(), to = somewhere();
      h_.PressScreen(from);
      Frames(1);
      const int steps = pick(1, 20);
      for (int i = 1; i <= steps; ++i) {
        h_.MoveScreen(from + (to - from) * (float(i) / float(steps)));
        Frames(1);
      }
      h_.ReleaseScreen(to);
      Frames(1);
    } else if (kind < 73) {  // presses in a burst: a double press, a press in a load's frame
      const int n = pick(2, 4);
      for (int i = 0; i < n; ++i) {
        Vec2 at = somewhere();
        h_.PressScreen(at);
        h_.ReleaseScreen(at);
      }
      Frames(pick(1, 2 * n));
    } else if (kind < 78) {  // a long hold
      Vec2 at = somewhere();
      h_.PressScreen(at);
      Frames(pick(20, 90));
      h_.ReleaseScreen(pick(0, 1) ? at : anywhere());
      Frames(1);
    } else if (kind < 85) {  // a wait: timed reveals, set pieces, the ball's run
      Frames(pick(1, 90));
    } else if (kind < 91) {  // typed or pasted text
      if (e.ui.Focused()) {
        h_.TypeText(OddText(rng_));
        if (pick(0, 2) == 0)
          for (int i = pick(1, 5); i > 0; --i) h_.PressBackspace();
      }
      Frames(1);
    } else if (kind < 95) {  // keys and the wheel
      static constexpr SDL_Keycode keys[] = {SDLK_UP, SDLK_DOWN, SDLK_PAGEUP, SDLK_PAGEDOWN,
                                             SDLK_RETURN, SDLK_ESCAPE};
      if (pick(0, 1)) h_.PressKey(keys[pick(0, 5)]);
      else h_.Wheel(pick(-5, 5));
      Frames(1);
    } else if (kind < 98) {  // minimised and restored, pressed in between
      e.NotifyPause(true);
      Vec2 at = somewhere();
      h_.PressScreen(at);
      Frames(pick(1, 5));
      h_.ReleaseScreen(at);
      e.NotifyPause(false);
      Frames(1);
    } else {  // the window resized, from a sliver to a wide desktop
      static constexpr int sizes[][2] = {{540, 960}, {1, 1}, {2000, 300}, {300, 2000},
                                         {1080, 1920}, {720, 1280}, {17, 4000}};
      const auto& s = sizes[pick(0, 6)];
      e.screen.width = s[0];
      e.screen.height = s[1];
      Frames(1);
    }
  }

  /// Plays on towards `target` by the game's own ways (the buttons a player would take).
  void Towards(const std::string& target) {
    const std::string now = Scene();
    if (now == target) return Frames(1);
    if (now == "MatchScene") {
      MatchDrag();
      return;
    }
    std::vector<std::string> route;
    if (now == "MainMenu") {
      route = target == "Hub" ? std::vector<std::string>{"KeepCareer", "Continue", "OptionsClose", "CreditsClose", "NewGame"}
                              : std::vector<std::string>{"StartNewCareer", "OptionsClose", "CreditsClose", "NewGame"};
    } else if (now == "NewGameStart") {
      if (target == "MainMenu") route = {"BackButton"};
      else return FillNewCareer(true);
    } else if (now == "TransferScene") {
      route = {"Sign1", "Sign2", "Sign3", "Sign4", "Sign5"};
    } else if (now == "Hub") {
      if (target == "MatchScene") route = {"Next"};
      else route = {"MainMenuButton", "MenuButton"};
      // What the season opens itself comes first.
      route.insert(route.begin(), {"DorBack", "EosNext", "DeclineDeal", "EuroClose", "WCClose",
                                   "LeagueBack", "TrophyBack", "NewsBack", "StatBack"});
    } else {
      return;
    }
    std::vector<Target> targets = Reachable();
    for (const std::string& name : route)
      for (const Target& t : targets)
        if (t.object->Name() == name) return Tap(t.canvas);
    if (!targets.empty()) Tap(targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(rng_)].canvas);
    else Frames(10);
  }

  /// In the hub: closes what the season opened (the ceremony, the season's end, the boot
  /// deal, the cups) and any open panel until the next-match and menu buttons are in reach;
  /// false if they never are.
  bool ClearHub() {
    static constexpr const char* closers[] = {"DorBack",    "EosNext",    "DeclineDeal", "EuroClose",
                                              "WCClose",    "LeagueBack", "TrophyBack",  "NewsBack",
                                              "StatBack",   "BrokelClose"};
    for (int i = 0; i < 30 && Scene() == "Hub"; ++i) {
      std::vector<Target> targets = Reachable();
      bool next = false, menu = false;
      for (const Target& t : targets) {
        next |= t.object->Name() == "Next";
        menu |= t.object->Name() == "MenuButton";
      }
      if (next && menu && !h_.Find("Sponsorship") && !h_.Find("EndOfSeason")) return true;
      const Target* closer = nullptr;
      for (const char* name : closers)
        for (const Target& t : targets)
          if (!closer && t.object->Name() == name) closer = &t;
      if (closer) Tap(closer->canvas);
      else Frames(10);
    }
    return false;
  }

  /// Reads the save and its backup back and checks the career in them.
  void CheckSave(const std::string& when) {
    for (const auto& file : {SaveFilePath(h_.DataDir()), SaveBackupPath(h_.DataDir())}) {
      if (!std::filesystem::exists(file)) continue;
      std::ifstream in(file, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      std::string error;
      std::optional<PlayerData> record = DecodePlayerData(bytes.str(), &error);
      if (!record) {
        ADD_FAILURE() << file.filename() << " does not read back " << when << ": " << error << Where();
        continue;
      }
      for (const std::string& p : testing::CareerProblems(*record, data_))
        ADD_FAILURE() << file.filename() << " " << when << ": " << p << Where();
    }
  }

  std::string Scene() const { return h_.engine().CurrentScene().Name(); }
  std::string Where() const {
    std::ostringstream s;
    s << " (in " << Scene() << "; replay with the same seed";
    for (auto& [scene, n] : events) s << ", " << scene << " " << n;
    s << ")";
    return s.str();
  }

  std::map<std::string, int> events;
  std::set<std::string> panelsSeen;
  int sceneChanges = 0;

  void Tap(Vec2 canvas) {
    h_.PressCanvas(canvas);
    Frames(1);
    h_.ReleaseCanvas(canvas);
    Frames(1);
  }
  void MatchDrag() {
    Engine& e = h_.engine();
    auto pick = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); };
    if (!Camera::Main(e)) return Frames(1);
    // From anywhere on the pitch towards the goal at the top, some way off; a tap starts a cross.
    Vec2 from{pick(-2, 2), pick(-3, 1)};
    h_.PressWorld(from);
    Frames(1);
    h_.ReleaseWorld(from);
    Frames(1);
    h_.PressWorld(from);
    Frames(1);
    Vec2 to = from + Vec2{pick(-1.5f, 1.5f), pick(-2.5f, -0.5f)};
    for (int i = 1; i <= 6; ++i) {
      h_.MoveWorld(from + (to - from) * (float(i) / 6.f));
      Frames(1);
    }
    h_.ReleaseWorld(to);
    Frames(int(pick(20, 80)));
  }
  /// On the new-game screen: types a name and a number into the empty fields, one a call,
  /// then (with `kickOff`) presses the button.
  void FillNewCareer(bool kickOff) {
    for (const char* field : {"PlayerName", "UniformNumber"}) {
      GameObject* o = h_.Find(field);
      InputField* f = o ? o->Get<InputField>() : nullptr;
      if (!f || !f->text.empty()) continue;
      for (const Target& t : Reachable())
        if (t.object == o) {
          Tap(t.canvas);
          h_.TypeText(std::string(field) == "PlayerName" ? "Rough Rider" : "9");
          return Frames(1);
        }
    }
    if (!kickOff) return;
    for (const Target& t : Reachable())
      if (t.object->Name() == "NextButton") return Tap(t.canvas);
    // Something covers the button (the list is open): a press beside it.
    Tap({0, 900});
  }

 private:
  GameHarness& h_;
  std::mt19937_64 rng_;
  GameData data_ = testing::ConfiguredGameData();
  int noWayFrames_ = 0;
};

class RoughInputTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(RoughInputTest, RandomPlayLeavesAWayOnAndAConsistentCareer) {
  const std::string screen(GetParam());
  // Most presses leave the transfer scene, and each way back is a new career with its
  // tutorial match: the short form gives it a third of the events.
  const bool shortForm = std::getenv("TOUCHLINE_ROUGH_EVENTS") == nullptr;
  const int wanted = screen == "TransferScene" && shortForm ? EventsPerScreen() / 3 : EventsPerScreen();
  RecordProperty("events_per_screen", wanted);
  const uint64_t seed = 1700 + uint64_t(std::find(kScreens.begin(), kScreens.end(), screen) - kScreens.begin());
  const std::filesystem::path folder = testing::MakeTempFolder("touchline-rough");
  std::optional<GameHarness> first(std::in_place, InFolder(folder));
  GameHarness& h = *first;
  Monkey monkey(h, seed);
  h.Load("MainMenu");
  monkey.Frames(1);
  int steps = 0;
  const int maxSteps = wanted * 60;
  while (monkey.events[screen] < wanted && steps++ < maxSteps && !::testing::Test::HasFatalFailure()) {
    if (monkey.Scene() == screen) monkey.Event();
    else monkey.Towards(screen);
  }
  ASSERT_GE(monkey.events[screen], wanted) << "the game never stayed on " << screen << monkey.Where();
  if (screen == "Hub" || screen == "MainMenu") {
    for (std::string_view p : kPanels) {
      bool inThisScene = (p == "OptionsPanel" || p == "CreditsPanel") == (screen == "MainMenu");
      if (inThisScene) {
        EXPECT_TRUE(monkey.panelsSeen.count(std::string(p))) << p << " never opened";
      }
    }
  }
  std::string seen;
  for (const std::string& p : monkey.panelsSeen) seen += " " + p;
  RecordProperty("panels_seen", seen);
  RecordProperty("scene_changes", monkey.sceneChanges);

  // Quitting saves; the save and its backup read back, and so does the career on a new start.
  h.engine().NotifyQuit();
  monkey.CheckSave("after quitting");
  first.reset();
  {
    GameHarness again(InFolder(folder));
    std::optional<PlayerData> loaded = SaveSystem::LoadPlayer(again.engine());
    EXPECT_TRUE(loaded) << "the career's save does not load";
    EXPECT_FALSE(std::filesystem::exists(SaveRejectPath(folder))) << "a save was found unreadable";
    again.Load("MainMenu");
    again.RunFrames(2);
    EXPECT_EQ(again.engine().FatalError(), "");
  }
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, RoughInputTest, ::testing::ValuesIn(kScreens),
                         [](const auto& c) { return std::string(c.param); });

TEST(RoughInputTest, TheSandboxTakesRandomPlay) {
  GameHarness h;
  Monkey monkey(h, 1799);
  h.Load("Sandbox");
  monkey.Frames(1);
  for (int i = 0; i < EventsPerScreen() && !::testing::Test::HasFatalFailure(); ++i) monkey.Event();
  EXPECT_EQ(monkey.Scene(), "Sandbox");
}

TEST(WayOnTest, AScreenWhosePressesAllDoNothingIsADeadEndAndAFieldIsAWayOn) {
  GameHarness h;
  Monkey monkey(h, 1);
  // A full-screen button without a handler takes every press and does nothing.
  h.LoadText("Stuck", R"({"version": 1, "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [{"name": "Blocker", "size": [1080, 1920], "components": [{"type": "Button"}]}]}]})");
  EXPECT_NONFATAL_FAILURE(monkey.Frames(kDeadEndFrames + 1), "has shown no way on");
  h.LoadText("Field", R"({"version": 1, "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [{"name": "Box", "size": [960, 140], "components": [{"type": "InputField"}]}]}]})");
  monkey.Frames(kDeadEndFrames + 1);
  EXPECT_TRUE(monkey.WayOn());
}

/// A career two matches before the end of a season that has everything: a first-tier club
/// far ahead in its league (a title, then the first European cup), a world cup year, the
/// contract's second season and a footballer of 29 (30 at the tenth match: retirement).
class LateSeasonRoughTest : public testing::CareerTest {};

TEST_F(LateSeasonRoughTest, RandomPlayThroughASeasonsEndKeepsAWayOnAndAConsistentCareer) {
  CareerUnderWay();
  AtClub(ClubWith("Premiere", 4.5f));
  Player& p = player();
  p.playerName = MakeText("Late Bloomer");
  p.playerNumber = MakeText("8");
  p.kitNumber = p.playerNumber;
  p.MatchCount = 8;
  p.playerAge = 29;
  p.Contract = 1;
  p.yearsSinceWorldCup = 3;
  p.playerScore = 4.5f;
  p.ovr = 90;
  p.pT = 200;
  EnterHub();
  Monkey monkey(h(), 1900);
  // Enough presses in the hub for the two matches and the season's end to come about.
  const int wanted = std::max(EventsPerScreen(), 800);
  for (int steps = 0; monkey.events["Hub"] < wanted && steps < wanted * 60 && !HasFatalFailure(); ++steps) {
    if (monkey.Scene() == "Hub") monkey.Event();
    else monkey.Towards("Hub");
  }
  EXPECT_GE(monkey.events["Hub"], wanted) << monkey.Where();
  // The season's own panels came and went.
  for (const char* panel : {"Joueurd'Or", "EndOfSeason"})
    EXPECT_TRUE(monkey.panelsSeen.count(panel)) << panel << " never came" << monkey.Where();
  std::string seen;
  for (const std::string& panel : monkey.panelsSeen) seen += " " + panel;
  RecordProperty("panels_seen", seen);
  engine().NotifyQuit();
  monkey.CheckSave("after quitting");
}

struct Paste {
  const char* name;
  std::string field;     // "PlayerName" or "UniformNumber"
  std::string pasted;    // what the platform delivers
  std::string expected;  // what the field keeps
};

void PrintTo(const Paste& p, std::ostream* os) { *os << p.name; }

std::string Repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

const Paste kPastes[] = {
    {"ControlCharacters", "PlayerName", "Ana\tMa\nri\ra\x1b\x7f\x01", "AnaMaria"},
    {"InvalidUtf8", "PlayerName", "Jo\xC3\x28o\xFF\xED\xA0\x80\xC0\xAF\xF4\x90\x80\x80!", "Jo(o!"},
    {"CutSequenceAtTheEnd", "PlayerName", "Ana\xF0\x9F\x98", "Ana"},
    {"TenThousandCharacters", "PlayerName", std::string(10000, 'W'), std::string(20, 'W')},
    {"Emoji", "PlayerName", Repeat("\xF0\x9F\x98\x80", 30), Repeat("\xF0\x9F\x98\x80", 20)},
    {"RightToLeft", "PlayerName", "\xE2\x80\xAE\xD8\xB9\xD9\x84\xD9\x8A \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
     "\xE2\x80\xAE\xD8\xB9\xD9\x84\xD9\x8A \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
    {"NulBytes", "PlayerName", std::string("Ma\0x\0", 5), "Max"},
    {"CombiningMarks", "PlayerName", Repeat("e\xCC\x81", 15), Repeat("e\xCC\x81", 10)},
    {"QuotesAndBackslashes", "PlayerName", "\"O'Neil\\\"", "\"O'Neil\\\""},
    {"NumberFromNoise", "UniformNumber", std::string("1\0 2\xF0\x9F\x98\x80" "34", 11), "12"},
    {"NumberTenThousandDigits", "UniformNumber", std::string(10000, '9'), "99"},
};

class PasteTest : public ::testing::TestWithParam<Paste> {};

/// Every code point decodes; none is a control character.
bool CleanUtf8(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    uint32_t cp = 0;
    if (!DecodeUtf8(text, at, cp) || cp < 0x20 || cp == 0x7F) return false;
  }
  return true;
}

TEST_P(PasteTest, TheFieldKeepsCleanTextWithinItsLimitAndTheSaveReadsItBack) {
  const Paste& p = GetParam();
  const std::filesystem::path folder = testing::MakeTempFolder("touchline-paste");
  std::string expected;  // what the field holds at kick-off
  {
    GameHarness h(InFolder(folder));
    Monkey monkey(h, 31);
    h.Load("MainMenu");
    monkey.Frames(1);
    h.Click("NewGame");
    h.Click(p.field);
    ASSERT_EQ(h.engine().ui.Focused(), &h.Get<InputField>(p.field));
    h.TypeText(p.pasted);
    h.RunFrames(1);
    const InputField& field = h.Get<InputField>(p.field);
    EXPECT_EQ(field.text, p.expected);
    const std::string shown = p.field == "PlayerName" ? "Text" : "UniText";
    EXPECT_EQ(h.Get<TextLabel>(shown).text, p.expected);
    // Pasted again: it goes on up to the limit and no further.
    h.TypeText(p.pasted);
    h.RunFrames(1);
    EXPECT_EQ(field.text.rfind(p.expected, 0), 0u);
    EXPECT_TRUE(CleanUtf8(field.text));
    EXPECT_LE(CountCodePoints(field.text), field.characterLimit);
    EXPECT_EQ(h.Get<TextLabel>(shown).text, field.text);
    expected = field.text;

    // The new career goes on to the hub with what the field kept.
    int steps = 0;
    while (monkey.Scene() != "Hub" && steps++ < 2000 && !HasFatalFailure()) monkey.Towards("Hub");
    ASSERT_EQ(monkey.Scene(), "Hub");
    h.engine().NotifyQuit();
    monkey.CheckSave("after quitting");
  }
  GameHarness again(InFolder(folder));
  std::optional<PlayerData> saved = SaveSystem::LoadPlayer(again.engine());
  ASSERT_TRUE(saved);
  const Text& kept = p.field == "PlayerName" ? saved->pName : saved->pNumber;
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, expected);
  again.Load("Hub");
  again.RunFrames(3);
  EXPECT_EQ(again.engine().FatalError(), "");
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(OddText, PasteTest, ::testing::ValuesIn(kPastes),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(WindowChangesTest, ResizingAndMinimisingInALoopKeepsEveryButtonWhereThePointerFindsIt) {
  GameHarness h;
  Monkey monkey(h, 77);
  h.Load("MainMenu");
  monkey.Frames(1);
  std::mt19937_64 rng(77);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int clicks = 0;
  for (int round = 0; round < 150 && !HasFailure(); ++round) {
    // A new size: a sliver, a square, landscape or portrait, from 1 pixel to a large desktop.
    h.engine().screen.width = pick(0, 3) == 0 ? pick(1, 40) : pick(200, 4000);
    h.engine().screen.height = pick(0, 3) == 0 ? pick(1, 40) : pick(200, 4000);
    h.engine().NotifyPause(true);
    monkey.Frames(pick(0, 3));
    if (pick(0, 1)) {  // a press while minimised, lifted after the restore
      Vec2 at{float(pick(0, h.engine().screen.width)), float(pick(0, h.engine().screen.height))};
      h.PressScreen(at);
      monkey.Frames(1);
      h.engine().NotifyPause(false);
      h.ReleaseScreen(at);
    } else {
      h.engine().NotifyPause(false);
    }
    monkey.Frames(1);
    // At this size a tap on a button still lands on it: the options open and close.
    if (h.engine().screen.width >= 200 && h.engine().screen.height >= 200 &&
        monkey.Scene() == "MainMenu" && h.Find("OptionsButton") && !h.Find("OptionsPanel")) {
      if (h.Find("CreditsPanel")) h.Click("CreditsClose");  // a press above may have opened it
      if (h.Find("NewCareerPanel")) h.Click("KeepCareer");  // or asked to give up the career
      h.Click("OptionsButton");
      ASSERT_NE(h.Find("OptionsPanel"), nullptr) << h.engine().screen.width << "x" << h.engine().screen.height;
      h.Click("OptionsClose");
      ASSERT_EQ(h.Find("OptionsPanel"), nullptr) << h.engine().screen.width << "x" << h.engine().screen.height;
      ++clicks;
    }
    // Now and then play on through the scenes at the odd size.
    for (int i = pick(0, 4); i > 0; --i) monkey.Towards(std::string(kScreens[size_t(round / 15) % kScreens.size()]));
  }
  EXPECT_GT(clicks, 10);
  RecordProperty("scene_changes", monkey.sceneChanges);
  h.engine().NotifyQuit();
  monkey.CheckSave("after quitting");
}

/// Once the screen has settled, presses and releases each named object's centre in turn,
/// all before the next frame: a double press, or presses that land in the frames of the
/// scene change the first one asks for.
void Burst(GameHarness& h, Monkey& monkey, const std::vector<std::string>& names) {
  h.LetTheSceneSettle();
  for (const std::string& name : names) {
    GameObject* o = h.Find(name);
    ASSERT_NE(o, nullptr) << name;
    const Vec3 p = o->WorldPosition();
    h.PressCanvas({p.x, p.y});
    h.ReleaseCanvas({p.x, p.y});
  }
  monkey.Frames(int(names.size()) * 2 + 30);
}

TEST(OutOfOrderTest, DoublePressesAndPressesDuringSceneChangesActOnce) {
  GameHarness h;
  Monkey monkey(h, 55);
  h.Load("MainMenu");
  monkey.Frames(1);
  auto count = [&] { return h.Get<Player>("Player").MatchCount; };
  auto scene = [&] { return monkey.Scene(); };

  Burst(h, monkey, {"NewGame", "NewGame", "OptionsButton"});
  ASSERT_EQ(scene(), "NewGameStart");
  Burst(h, monkey, {"NextButton", "BackButton"});  // not yet pressable: nothing typed
  ASSERT_EQ(scene(), "MainMenu") << "the back button's press counts";
  Burst(h, monkey, {"NewGame"});
  for (int i = 0; i < 6; ++i) monkey.FillNewCareer(false);
  monkey.Frames(1);
  ASSERT_EQ(scene(), "NewGameStart");
  ASSERT_TRUE(h.Get<Button>("NextButton").acceptsPresses);
  Burst(h, monkey, {"NextButton", "NextButton", "BackButton"});
  ASSERT_EQ(scene(), "MatchScene");
  EXPECT_EQ(h.engine().settings.Get(settings_keys::kTutorial), 0);
  EXPECT_EQ(count(), 0) << "the tutorial match counts no step";

  for (int i = 0; i < 400 && scene() != "TransferScene"; ++i) monkey.Towards("TransferScene");
  ASSERT_EQ(scene(), "TransferScene");
  Burst(h, monkey, {"Sign1", "Sign2", "Sign3", "Sign1"});
  ASSERT_EQ(scene(), "Hub");
  // Next match pressed twice: one match, one step.
  for (int match = 0; match < 3; ++match) {
    ASSERT_TRUE(monkey.ClearHub()) << monkey.Where();
    const int before = count();
    Burst(h, monkey, {"Next", "Next", "MenuButton"});
    if (scene() != "MatchScene") continue;  // the ceremony came first
    EXPECT_EQ(count(), before + 1) << "one match entry for a double press";
    for (int i = 0; i < 400 && scene() == "MatchScene"; ++i) monkey.Towards("Hub");
    ASSERT_EQ(scene(), "Hub");
  }

  // The menu, its main-menu button and the main menu's continue in one go.
  ASSERT_TRUE(monkey.ClearHub()) << monkey.Where();
  h.Click("MenuButton");
  Burst(h, monkey, {"MainMenuButton", "MainMenuButton"});
  ASSERT_EQ(scene(), "MainMenu");
  Burst(h, monkey, {"Continue", "Continue", "NewGame"});
  EXPECT_EQ(scene(), "Hub");
  h.engine().NotifyQuit();
  monkey.CheckSave("after quitting");
}

}  // namespace
}  // namespace tl
