#include "app/autoplay.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

#include "career/player.h"
#include "career/team.h"
#include "career/text.h"
#include "engine/core/engine.h"
#include "engine/platform/backend.h"
#include "engine/base/number_format.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/dropdown_item.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_label.h"
#include "match/ball.h"

namespace tl {
namespace {

/// What the bot does with a panel while it is shown.
enum class Role {
  Watch,      // looked at; the scene's own steps then deal with it
  Tap,        // looked at, then tapped away
  Look,       // looked at, then closed with `closer`
  Options,    // the aiming aid and the difficulty set as asked, then closed
  Ceremony,   // `closer` pressed until the panel goes (three reveals, then the close)
  Deal,       // one of the two boot deals taken
  Cup,        // looked at, then `closer` (the back button) until the panel goes
  SeasonEnd,  // the season's line printed, then `closer`
};

/// The panels the bot knows, per scene, in the order it handles them when several show.
struct PanelRule {
  std::string_view scene;
  std::string_view panel;
  std::string_view opener;  // the button that opens it; empty: the game opens it itself
  std::string_view closer;
  Role role;
};

constexpr PanelRule kPanels[] = {
    {"MainMenu", "OptionsPanel", "OptionsButton", "OptionsClose", Role::Options},
    {"MainMenu", "CreditsPanel", "CreditsButton", "CreditsClose", Role::Look},
    {"NewGameStart", "Dropdown List", "", "", Role::Watch},
    {"MatchScene", "ResultPanel", "", "", Role::Tap},
    {"MatchScene", "PausePanel", "", "ResumeButton", Role::Look},  // the app was sent away
    {"Hub", "EndOfSeason", "", "EosNext", Role::SeasonEnd},
    {"Hub", "Joueurd'Or", "", "DorBack", Role::Ceremony},
    {"Hub", "Sponsorship", "", "", Role::Deal},
    {"Hub", "EuroPanel", "Europa", "EuroClose", Role::Cup},
    {"Hub", "WorldCupPanel", "WorldCup", "WCClose", Role::Cup},
    {"Hub", "LeaguePanel", "League", "LeagueBack", Role::Look},
    {"Hub", "TrophyRoom", "TrophyButton", "TrophyBack", Role::Look},
    {"Hub", "NewsPanel", "NewsButton", "NewsBack", Role::Look},
    {"Hub", "StatisticsPanel", "StatsButton", "StatBack", Role::Look},
    {"Hub", "Brokel", "MenuButton", "BrokelClose", Role::Look},
};
constexpr size_t kPanelCount = std::size(kPanels);

/// The hub visit of each season at which the bot opens the hub's panels to look at them.
constexpr int kTourCount = 5;

/// Names the bot gives its footballers.
constexpr const char* kFirstNames[] = {"Alex", "Sam", "Joao", "Luca", "Mateo", "Noah", "Kofi",
                                       "Yuki", "Ivan", "Omar", "Leo", "Ravi", "Tomas", "Emil"};
constexpr const char* kLastNames[] = {"Rivera", "Okafor", "Silva", "Novak", "Berg", "Costa",
                                      "Mensah", "Sato", "Kovac", "Haddad", "Moreau", "Quinn"};

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += "\\\"";
    else if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out + "\"";
}

std::string ClubName(const Team* club) {
  return club && club->teamName ? *club->teamName : std::string();
}

// A file name keeps letters and digits only ("Joueurd'Or" → "JoueurdOr").
std::string FilePart(std::string_view name) {
  std::string out;
  for (char c : name)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out += c;
  return out;
}

// The reputation an offer card shows after its star ("Premiere  ·  ★ 4.5"); -1 when none.
float ShownReputation(const std::string& details, char separator) {
  const std::string star = "\u2605";
  size_t at = details.rfind(star);
  if (at == std::string::npos) return -1;
  std::string number = details.substr(at + star.size());
  for (char& c : number)
    if (c == separator) c = '.';
  try {
    return std::stof(number);
  } catch (...) {
    return -1;
  }
}

}  // namespace

Autoplay::Autoplay(Engine& engine, Backend& backend, AutoplayOptions options)
    : engine_(engine),
      backend_(backend),
      options_(std::move(options)),
      random_(options_.seed ? *options_.seed : std::random_device{}()),
      hand_(engine),
      match_(engine, hand_, random_),
      panels_(kPanelCount) {
  loaded_ = engine_.sceneLoaded.Subscribe(
      [this](const Scene& scene, LoadSceneMode) { OnSceneLoaded(scene); });
}

// ---------------------------------------------------------------- the frame

void Autoplay::RunFrame() {
  if (Finished()) return;
  hand_.Step();
  engine_.RunFrame(backend_.FrameSeconds());
  ++frames_;
  // The season-end press has taken when its panel has gone (or the scene with it).
  if (!seasonLine_.empty() && (!entered_.empty() || !Shown("EndOfSeason"))) SeasonEnded();
  if (!entered_.empty()) EnterScene();
  Observe();
  Watch();
  if (Finished()) return;
  if (settle_ > 0) {
    if (--settle_ == 0) Shoot("");
    return;
  }
  if (!hand_.Busy()) Plan();
}

void Autoplay::OnSceneLoaded(const Scene& scene) {
  // Only noted here: the scene is taken in after the frame, when its first steps are done.
  entered_ = scene.Name();
  ++sceneEntries_;
}

void Autoplay::EnterScene() {
  if (inMatch_) MatchEnded();
  scene_ = std::move(entered_);
  entered_.clear();
  hand_.Cancel();
  settle_ = kSettleFrames * options_.unhurried;
  for (PanelState& p : panels_) {
    p.shownFrames = 0;
    p.openedThisVisit = false;
  }
  ceremonyPresses_ = 0;
  if (scene_ == "MatchScene") {
    inMatch_ = true;
    match_.Begin();
  }
  // The season's wins are counted from the career as the first hub shows it.
  if (scene_ == "Hub" && !seasonStart_) seasonStart_ = Count();
}

void Autoplay::Observe() {
  // Panels: how long each has shown; its picture once it has settled.
  for (size_t i = 0; i < kPanelCount; ++i) {
    PanelState& state = panels_[i];
    if (kPanels[i].scene != scene_ || !Shown(kPanels[i].panel)) {
      state.shownFrames = 0;
      continue;
    }
    if (state.shownFrames == 0) {
      state.openedThisVisit = true;
      state.pictured = false;
    }
    ++state.shownFrames;
    // The scene's own picture comes first; a panel under another waits to be uncovered.
    if (!state.pictured && state.shownFrames >= kShotFrames && settle_ == 0 && OnTop(kPanels[i].panel)) {
      state.pictured = true;
      Shoot(kPanels[i].panel);
    }
  }
  // The match: what it stands at, for its line when it ends.
  if (inMatch_) {
    if (GameObject* o = engine_.FindByName("Ball(Clone)"))
      if (Ball* ball = o->Get<Ball>()) matchStars_ = ball->score;
    if (Player* record = Record()) {
      matchCount_ = record->MatchCount;
      matchAge_ = record->playerAge;
      matchClub_ = record->playerTeam;
    }
  }
}

void Autoplay::Watch() {
  // Progress is anything a person would see move on: another scene, a panel shown or
  // gone, the season's count, the set piece, its touches and its points.
  uint64_t key = sceneEntries_;
  auto mix = [&key](uint64_t v) { key = key * 1000003u ^ v; };
  for (size_t i = 0; i < kPanelCount; ++i) mix(panels_[i].shownFrames > 0 ? i + 1 : 0);
  if (Player* record = Record()) mix(uint64_t(record->MatchCount) + 7);
  if (inMatch_)
    if (GameObject* o = engine_.FindByName("Ball(Clone)"))
      if (Ball* ball = o->Get<Ball>()) {
        mix(uint64_t(ball->shtLimit) + 11);
        mix(uint64_t(ball->touchCount) + 13);
        mix(uint64_t(ball->score) + 17);
      }
  mix(uint64_t(ceremonyPresses_));
  if (key != progressKey_) {
    progressKey_ = key;
    stillFrames_ = 0;
    return;
  }
  if (++stillFrames_ < uint64_t(options_.stallSeconds) * 60) return;
  std::string open;
  for (size_t i = 0; i < kPanelCount; ++i)
    if (panels_[i].shownFrames > 0) open += (open.empty() ? "" : ", ") + std::string(kPanels[i].panel);
  std::string why = "autoplay: nothing moved on for " + std::to_string(options_.stallSeconds) +
                    " s in " + (scene_.empty() ? std::string("no scene") : scene_);
  if (Player* record = Record()) why += " at count " + std::to_string(record->MatchCount);
  if (!open.empty()) why += " with " + open + " open";
  why += "; last tried: " + (doing_.empty() ? std::string("nothing") : doing_);
  if (inMatch_)
    if (GameObject* o = engine_.FindByName("Ball(Clone)"))
      if (Ball* ball = o->Get<Ball>())
        why += " (set piece " + std::to_string(ball->shtLimit + 1) + ", touch " +
               std::to_string(ball->touchCount) + " of " + std::to_string(ball->touchLimit) + ")";
  Shoot("stuck");
  Fail(why);
}

void Autoplay::Fail(const std::string& why) {
  if (failure_.empty()) failure_ = why;
  hand_.Cancel();
}

// ---------------------------------------------------------------- seeing

Player* Autoplay::Record() const { return Player::player(engine_).Get(); }

bool Autoplay::Shown(std::string_view name) const { return engine_.FindByName(name) != nullptr; }

std::string Autoplay::LabelText(std::string_view name) const {
  GameObject* o = engine_.FindByName(name);
  TextLabel* label = o ? o->Get<TextLabel>() : nullptr;
  return label ? label->text : std::string();
}

bool Autoplay::OnTop(std::string_view panel) const {
  GameObject* o = engine_.FindByName(panel);
  if (!o) return false;
  // What a press at the panel's middle would land on: the panel (or one of its own
  // elements), or nothing that takes presses at all.
  GameObject* hit = engine_.ui.ElementAt(engine_, o->WorldPosition().xy());
  for (GameObject* up = hit; up; up = up->Parent())
    if (up == o) return true;
  return hit == nullptr;
}

std::optional<Vec2> Autoplay::Pressable(GameObject* object) const {
  if (!object) return std::nullopt;
  const Vec2 canvas = object->WorldPosition().xy();
  if (std::abs(canvas.x) > Screen::kCanvasWidth / 2 || std::abs(canvas.y) > Screen::kCanvasHeight / 2)
    return std::nullopt;
  // Something else on top (a panel's backdrop) takes the press: the button is covered.
  if (engine_.ui.ElementAt(engine_, canvas) != object) return std::nullopt;
  // A faded button takes presses without effect; a person sees it and does not try.
  if (Button* b = object->Get<Button>(); b && !b->acceptsPresses) return std::nullopt;
  return engine_.screen.CanvasToScreen(canvas);
}

std::optional<Vec2> Autoplay::Pressable(std::string_view name) const {
  return name.empty() ? std::nullopt : Pressable(engine_.FindByName(name));
}

bool Autoplay::Press(std::string_view name) {
  std::optional<Vec2> at = Pressable(name);
  if (!at) return false;
  doing_ = "pressing " + std::string(name) + " in " + scene_;
  hand_.Tap(*at);
  hand_.Wait(6 * options_.unhurried);
  return true;
}

// ---------------------------------------------------------------- deciding

void Autoplay::Plan() {
  if (HandleOpenPanel()) return;
  if (scene_ == "MainMenu") PlanMainMenu();
  else if (scene_ == "NewGameStart") PlanNewGame();
  else if (scene_ == "MatchScene") PlanMatch();
  else if (scene_ == "TransferScene") PlanTransfer();
  else if (scene_ == "Hub") PlanHub();
  else doing_ = "looking for a way on from " + scene_;
}

bool Autoplay::HandleOpenPanel() {
  for (size_t i = 0; i < kPanelCount; ++i) {
    const PanelRule& rule = kPanels[i];
    PanelState& state = panels_[i];
    if (rule.scene != scene_ || state.shownFrames == 0) continue;
    // A panel under another is dealt with once the one over it has gone.
    if (!OnTop(rule.panel)) continue;
    if (state.shownFrames < kLookFrames * options_.unhurried || !state.pictured) {
      doing_ = "looking at " + std::string(rule.panel);
      return true;  // the panel is being looked at: nothing else is pressed meanwhile
    }
    switch (rule.role) {
      case Role::Watch:
        break;
      case Role::Tap:
        if (GameObject* card = engine_.FindByName(rule.panel)) {
          doing_ = "tapping " + std::string(rule.panel) + " away";
          hand_.Tap(engine_.screen.CanvasToScreen(card->WorldPosition().xy()));
          hand_.Wait(kLookFrames * options_.unhurried);
          return true;
        }
        break;
      case Role::Look:
      case Role::Cup:
        if (Press(rule.closer)) {
          hand_.Wait(kLookFrames * options_.unhurried);
          return true;
        }
        break;
      case Role::Options: {
        // The check marks show how each option stands: a shown tick is on.
        auto on = [&](std::string_view check) {
          GameObject* o = engine_.FindByName(check);
          Image* tick = o ? o->Get<Image>() : nullptr;
          return tick && tick->color.a > 0.5f;
        };
        optionsDone_ = true;
        if (options_.aimingAid && on("CheckInd") != *options_.aimingAid && Press("IndButton")) return true;
        if (options_.hard && on("CheckDiff") != *options_.hard && Press("DiffButton")) return true;
        if (Press(rule.closer)) return true;
        break;
      }
      case Role::Ceremony:
        if (Press(rule.closer)) {
          ++ceremonyPresses_;
          hand_.Wait(kLookFrames * options_.unhurried);
          return true;
        }
        break;
      case Role::Deal: {
        const char* deal = std::uniform_int_distribution<int>(0, 1)(random_) == 0 ? "DealOne" : "DealTwo";
        if (Press(deal) || Press("DealOne") || Press("DealTwo") || Press("DeclineDeal")) return true;
        break;
      }
      case Role::SeasonEnd:
        // The season's line is told once the press has ended the season, so that a
        // season is told once even when the game is quit with this panel open.
        if (Press(rule.closer)) {
          seasonLine_ = SeasonLine();
          return true;
        }
        break;
    }
    // Shown but its button is not to be pressed: whatever covers it is handled first,
    // and the watchdog ends the run if nothing ever does.
  }
  return false;
}

void Autoplay::PlanMainMenu() {
  const bool wantsOptions = options_.aimingAid || options_.hard;
  if (!optionsDone_ && (wantsOptions || !menuToured_) && Press("OptionsButton")) return;
  if (!creditsSeen_ && Press("CreditsButton")) {
    creditsSeen_ = true;
    return;
  }
  menuToured_ = true;
  // A career under way is carried on; otherwise a new one begins (and once the bot has
  // chosen a new career, the menu's question whether to give up the old one is answered).
  if (newCareer_ && Press("StartNewCareer")) return;
  if (!newCareer_ && Press("Continue")) return;
  if (Press("NewGame")) {
    newCareer_ = true;
    name_.clear();
    number_.clear();
    side_ = -1;
  }
}

void Autoplay::PlanNewGame() {
  if (name_.empty()) {
    std::uniform_int_distribution<size_t> first(0, std::size(kFirstNames) - 1);
    std::uniform_int_distribution<size_t> last(0, std::size(kLastNames) - 1);
    name_ = std::string(kFirstNames[first(random_)]) + " " + kLastNames[last(random_)];
    number_ = std::to_string(std::uniform_int_distribution<int>(1, 99)(random_));
  }
  // The name and the number: tap the field, type, look that it shows.
  const std::tuple<const char*, const char*, const std::string*> fields[] = {
      {"PlayerName", "Text", &name_}, {"UniformNumber", "UniText", &number_}};
  for (auto [field, shown, text] : fields) {
    if (!LabelText(shown).empty()) continue;
    if (Press(field)) {
      hand_.Type(*text);
      hand_.Wait(6 * options_.unhurried);
      doing_ = std::string("typing into ") + field;
    }
    return;
  }
  // The national side: open the list, bring the chosen row into view, tap it.
  GameObject* select = engine_.FindByName("NationalTeamSelect");
  Dropdown* sides = select ? select->Get<Dropdown>() : nullptr;
  if (!sides) return;
  if (side_ < 0 && !sides->options.empty()) {
    side_ = std::uniform_int_distribution<int>(0, int(sides->options.size()) - 1)(random_);
    sideName_ = sides->options[size_t(side_)];
  }
  if (LabelText("Caption") != sideName_) {
    GameObject* list = engine_.ui.OpenList();
    if (!list) {
      Press("NationalTeamSelect");
      return;
    }
    int firstShown = -1, lastShown = -1;
    float rowHeight = 0;
    for (GameObject* row : list->Children()) {
      DropdownItem* item = row->Get<DropdownItem>();
      if (!item || !row->ActiveInHierarchy()) continue;
      if (item->index == side_) {
        if (std::optional<Vec2> at = Pressable(row)) {
          doing_ = "picking " + sideName_;
          hand_.Tap(*at);
          hand_.Wait(6);
        }
        return;
      }
      if (firstShown < 0) firstShown = item->index;
      lastShown = item->index;
      rowHeight = row->transform.size.y;
    }
    if (firstShown < 0 || rowHeight <= 0) return;
    // Drag the list: up brings later rows into view, down earlier ones.
    int rows = side_ > lastShown ? std::min(side_ - lastShown, lastShown - firstShown)
                                 : -std::min(firstShown - side_, lastShown - firstShown);
    Vec2 centre = list->WorldPosition().xy();
    std::vector<Vec2> path;
    for (int i = 0; i <= 8; ++i)
      path.push_back(engine_.screen.CanvasToScreen(
          {centre.x, centre.y - rowHeight * float(rows) * 0.5f + rowHeight * float(rows) * float(i) / 8}));
    path.push_back(path.back());
    doing_ = "scrolling the list of national sides";
    hand_.Drag(path);
    hand_.Wait(4);
    return;
  }
  Press("NextButton");
}

void Autoplay::PlanMatch() {
  doing_ = "playing the match";
  match_.Plan();
}

void Autoplay::PlanTransfer() {
  // The offer that shows the best reputation; the first such card when several do.
  int best = -1;
  float bestRep = -1;
  for (int card = 1; card <= 5; ++card) {
    const std::string n = std::to_string(card);
    if (!Pressable("Sign" + n)) continue;
    float rep = ShownReputation(LabelText("OfferDetails" + n), engine_.decimalSeparator);
    if (rep > bestRep) bestRep = rep, best = card;
  }
  if (best < 0) {
    doing_ = "looking for an offer to sign";
    return;
  }
  Press("Sign" + std::to_string(best));
}

void Autoplay::PlanHub() {
  Player* record = Record();
  const int count = record ? record->MatchCount : 0;
  const int season = SeasonOf(count);

  if (retiring_) {
    // The retirement shows the career's statistics with the way to a new game.
    if (Pressable("NewGameButton")) {
      retired_ = true;
      done_ = true;
    } else {
      doing_ = "waiting for the retirement to show";
    }
    return;
  }
  if (count == 0 && options_.seasons > 0 && totals_.seasons >= options_.seasons) {
    done_ = true;
    return;
  }
  // From 30 the footballer retires once a season is over.
  if (count == 0 && record && record->playerAge >= 30 && Press("Retire")) {
    retiring_ = true;
    return;
  }
  // The cups: each panel looked at once a visit.
  for (size_t i = 0; i < kPanelCount; ++i) {
    const PanelRule& rule = kPanels[i];
    if (rule.scene != "Hub" || rule.role != Role::Cup || panels_[i].openedThisVisit) continue;
    if (Press(rule.opener)) return;
  }
  // Once a season, at the same match, the hub's panels are opened to look at them.
  if (count == kTourCount)
    for (size_t i = 0; i < kPanelCount; ++i) {
      const PanelRule& rule = kPanels[i];
      if (rule.scene != "Hub" || rule.role != Role::Look || panels_[i].touredSeason == season) continue;
      if (Press(rule.opener)) {
        panels_[i].touredSeason = season;
        return;
      }
    }
  Press("Next");
}

// ---------------------------------------------------------------- telling

int Autoplay::SeasonOf(int matchCount) const {
  // Careers begin at 17 and the age rises at the hub visit after the tenth match.
  Player* record = Record();
  const int age = record ? record->playerAge : 17;
  return matchCount >= 10 ? age - 17 : age - 16;
}

Autoplay::Counters Autoplay::Count() const {
  Counters c;
  if (Player* r = Record()) {
    c.titles = r->premiereC + r->premiereSubC + r->elLigoC + r->ligaEinsC + r->ligueUneC +
               r->serieUnC + r->turkiyeC + r->turkiyeAltC;
    c.cups = r->ChampL + r->EuroL;
    c.worldCups = r->worldC;
    c.goldenBalls = r->hasDor;
  }
  return c;
}

void Autoplay::MatchEnded() {
  inMatch_ = false;
  // The season of the match: the age rises only at the hub visit after the tenth match.
  const int season = matchCount_ <= 10 ? matchAge_ - 16 : matchAge_ - 17;
  Line("match season=" + std::to_string(season) + " n=" + std::to_string(matchCount_) +
       " stars=" + std::to_string(matchStars_) + " club=" + Quoted(ClubName(matchClub_)));
  ++totals_.matches;
  totals_.stars += matchStars_;
  ++seasonMatches_;
  seasonStars_ += matchStars_;
}

std::string Autoplay::SeasonLine() const {
  Player* record = Record();
  if (!record) return {};
  const Counters now = Count();
  const Counters start = seasonStart_.value_or(now);
  return "season season=" + std::to_string(record->playerAge - 17) +
       " matches=" + std::to_string(seasonMatches_) + " stars=" + std::to_string(seasonStars_) +
       " titles=" + std::to_string(now.titles - start.titles) +
       " cups=" + std::to_string(now.cups - start.cups) +
       " worldcups=" + std::to_string(now.worldCups - start.worldCups) +
       " goldenballs=" + std::to_string(now.goldenBalls - start.goldenBalls) +
       " age=" + std::to_string(record->playerAge) + " ovr=" +
       FormatFloat(record->ovr, '.') + " club=" + Quoted(ClubName(record->playerTeam));
}

void Autoplay::SeasonEnded() {
  Line(seasonLine_);
  seasonLine_.clear();
  ++totals_.seasons;
  seasonMatches_ = seasonStars_ = 0;
  seasonStart_ = Count();
}

void Autoplay::Finish() {
  if (finished_) return;
  finished_ = true;
  const Counters c = Count();
  Player* record = Record();
  Line("autoplay: seasons=" + std::to_string(totals_.seasons) +
       " matches=" + std::to_string(totals_.matches) + " stars=" + std::to_string(totals_.stars) +
       " titles=" + std::to_string(c.titles) + " cups=" + std::to_string(c.cups) +
       " worldcups=" + std::to_string(c.worldCups) + " goldenballs=" + std::to_string(c.goldenBalls) +
       " age=" + std::to_string(record ? record->playerAge : 17) +
       " club=" + Quoted(ClubName(record ? record->playerTeam : nullptr)));
}

void Autoplay::Line(const std::string& line) {
  if (options_.out) *options_.out << line << '\n' << std::flush;
}

void Autoplay::Shoot(std::string_view panel) {
  if (options_.screenshotDir.empty() || scene_.empty()) return;
  char number[16];
  std::snprintf(number, sizeof number, "%04d", ++shots_);
  std::string file = std::string(number) + "-" + FilePart(scene_);
  if (!panel.empty()) file += "-" + FilePart(panel);
  std::string error;
  if (!backend_.Screenshot(engine_, options_.screenshotDir / (file + ".png"), &error))
    Fail("autoplay: " + error);
}

}  // namespace tl
