#include "competitions/world_crown.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "career/player.h"
#include "career/save_system.h"
#include "career/settings_keys.h"
#include "career/team.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

// The season's counts of the world cup's steps: right after the league, or after a
// European cup (the draw then runs at every count from 12 on).
struct Counts {
  int draw, semifinal, final, over;
};
constexpr Counts kAfterLeague{10, 11, 12, 13};
constexpr Counts kAfterEuropeanCup{12, 14, 15, 16};
constexpr int kLastEuropeanCupCount = 12;  // the European cup's final

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

bool Shown(const Ref<GameObject>& object) {
  const GameObject* o = object.Get();
  return o && o->ActiveInHierarchy();
}

void SetText(const Ref<TextLabel>& label, const std::string& text) {
  if (TextLabel* l = label.Get()) l->text = text;
}

std::string TextOf(const Ref<TextLabel>& label) {
  const TextLabel* l = label.Get();
  return l ? l->text : std::string();
}

std::string SideName(const NationalTeam* side) {
  return side ? TextOr(side->nationalTeamName, "") : std::string();
}

// The plates behind the names: dark for a light second colour, light for a dark one.
const Color kDarkPlate = Color::From255(12, 22, 40);
const Color kLightPlate = Color::From255(245, 247, 250);

// A colour reads better on the dark plate than on the light one above this relative
// luminance (where its contrast with the two is the same).
constexpr double kPlateSwitchLuminance = 0.18;

double Linear(float c) { return c <= 0.03928f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

bool ReadsOnDark(Color c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b) > kPlateSwitchLuminance;
}

// A national colour: components on the 0 to 255 scale, at full opacity.
Color Colour255(float r, float g, float b) {
  return Color{float(double(r) / 255.0), float(double(g) / 255.0), float(double(b) / 255.0), 1};
}

}  // namespace

void WorldCrown::OnSceneStart() {
  Engine& engine = GetEngine();
  euroMang = engine.FindRef("EuroMang");
  playerObject = engine.FindRef("Player");
  if (GameObject* o = playerObject.Get())
    if (Player* p = o->Get<Player>()) player = o->RefTo(p);
  const Player* p = player.Get();
  if (!p) {
    Show(worldCPanel, false);  // no career (a hub started on its own): no world cup
    return;
  }
  playerScore = p->soloScore;

  // A new season has begun: a final counted or a semifinal lost in an earlier one no
  // longer holds.
  if (p->MatchCount < kAfterLeague.draw)
    for (std::string_view key : {settings_keys::kWorldCupFinalCounted, settings_keys::kWorldCupSemifinalLost})
      if (engine.settings.Get(key) != 0) engine.settings.Set(key, 0);

  if (!p->isOnWorldC) Show(worldCPanel, false);
}

void WorldCrown::OnFrame() {
  Player* p = player.Get();
  if (!p) return;
  if (p->isOnWorldC) {
    if (wcSteps == 0) {
      WCSteps();
      wcSteps = 1;
    }
    Show(euroMang, false);
    if (!InEuropeanCup()) {
      Show(worldCrownClicker, true);
      Show(europaPanel, false);
      p->DrawTeam = false;
    } else if (p->MatchCount <= kLastEuropeanCupCount) {
      // The European cup comes first.
      Show(worldCrownClicker, false);
      Show(europaClicker, true);
    } else {
      Show(worldCrownClicker, true);
      Show(europaPanel, false);
    }
    // While the side is out the panel cannot stay closed.
    if (eliminated) Show(worldCPanel, true);
  } else {
    if (p->MatchCount < kAfterLeague.draw) Show(europaClicker, false);
    Show(worldCrownClicker, false);
  }

  // The side the panel wears is picked once per world cup, when its button first shows.
  if (Shown(worldCrownClicker) && !p->finded && !p->nationalTeams.empty()) {
    Engine& engine = GetEngine();
    engine.settings.Set(settings_keys::kWcBackgroundTeam,
                        engine.random.Range(0, int(p->nationalTeams.size()) - 1));
    PaintBackground();
    p->finded = true;
  }
}

void WorldCrown::WCOpen() { Show(worldCPanel, true); }

void WorldCrown::Back() {
  Player* p = player.Get();
  if (!p) {
    Show(worldCPanel, false);
    return;
  }
  p->finded = true;
  if (!eliminated) {
    // Still in the running: the panel closes and the years until the next world cup
    // start again; the world cup itself goes on.
    Show(worldCPanel, false);
    p->yearsSinceWorldCup = 0;
    return;
  }
  p->MatchCount += 1;
  WCSteps();
  const Counts& counts = InEuropeanCup() ? kAfterEuropeanCup : kAfterLeague;
  if (p->MatchCount >= counts.over) ItsAllOver();
}

void WorldCrown::WCSteps() {
  const Player& p = *player;
  // Each test reads the count afresh; every step repaints the panel.
  if (InEuropeanCup()) {
    if (p.MatchCount >= kAfterEuropeanCup.draw) Match1(), PaintBackground();
    if (p.MatchCount == kAfterEuropeanCup.semifinal) Final(), PaintBackground();
    if (p.MatchCount == kAfterEuropeanCup.final) Champion(), PaintBackground();
  } else {
    if (p.MatchCount == kAfterLeague.draw) Match1(), PaintBackground();
    if (p.MatchCount == kAfterLeague.semifinal) Final(), PaintBackground();
    if (p.MatchCount == kAfterLeague.final) Champion(), PaintBackground();
  }
}

void WorldCrown::Match1() {
  Player& p = *player;
  SetText(wcl1, SideName(p.playerNationalTeam));
  // The call-up clears the draw's flag in every frame while the years read 4, and this
  // screen clears it too while the club plays no European cup, so the flag alone would
  // draw the opponents anew at every visit (after a European cup even twice in one, taking
  // sides off the list again). The draw stored this season stands for the whole world cup:
  // the season's end empties it.
  const bool stored = p.wcleg2 && p.wcleg3 && p.wcleg4;
  if (p.DrawTeam || stored) {
    SetText(wcl2, TextOr(p.wcleg2, ""));
    SetText(wcl3, TextOr(p.wcleg3, ""));
    SetText(wcl4, TextOr(p.wcleg4, ""));
  } else {
    if (p.isOnWorldC) {
      const auto own = std::find(NationalTeams.begin(), NationalTeams.end(), p.playerNationalTeam);
      if (own != NationalTeams.end()) NationalTeams.erase(own);
      Random& random = GetEngine().random;
      for (const Ref<TextLabel>* label : {&wcl2, &wcl3, &wcl4}) {
        if (NationalTeams.empty()) break;  // the scene's check rules this out
        const auto at = NationalTeams.begin() + random.Range(0, int(NationalTeams.size()) - 1);
        SetText(*label, SideName(*at));
        NationalTeams.erase(at);
      }
    }
    p.wcleg2 = MakeText(TextOf(wcl2));
    p.wcleg3 = MakeText(TextOf(wcl3));
    p.wcleg4 = MakeText(TextOf(wcl4));
    p.DrawTeam = true;
  }
  // After a European cup the draw is shown again before the semifinal's and the final's
  // steps: only the draw's own step starts the side's run afresh, and a side out in the
  // semifinal stays out until the world cup ends.
  const Counts& counts = InEuropeanCup() ? kAfterEuropeanCup : kAfterLeague;
  if (p.MatchCount == counts.draw) eliminated = false;
}

void WorldCrown::Final() {
  Player& p = *player;
  const int coin = GetEngine().random.Range(0, 1);
  const std::string side = SideName(p.playerNationalTeam);
  SetText(wcl1, side);
  SetText(wcl2, TextOr(p.wcleg2, ""));
  SetText(wcl3, TextOr(p.wcleg3, ""));
  SetText(wcl4, TextOr(p.wcleg4, ""));
  if (playerScore >= 4.0f) {
    SetText(wcf1, side);
    eliminated = false;
  } else {
    SetText(wcf1, TextOr(p.wcleg2, ""));  // the opponent went through
    eliminated = true;
  }
  // Remembered for the season, so that the hub entered again at the final's count shows
  // the side out, not as a finalist, and the season's summary tells the round.
  Settings& settings = GetEngine().settings;
  const int lostIn = eliminated ? p.playerAge : 0;
  if (settings.Get(settings_keys::kWorldCupSemifinalLost) != lostIn)
    settings.Set(settings_keys::kWorldCupSemifinalLost, lostIn);
  const std::string other = TextOr(coin == 1 ? p.wcleg4 : p.wcleg3, "");
  SetText(wcf2, other);
  p.wcfin = MakeText(other);
}

void WorldCrown::Champion() {
  Player& p = *player;
  Show(worldCPanel, true);
  const std::string side = SideName(p.playerNationalTeam);
  SetText(wcl1, side);
  SetText(wcl2, TextOr(p.wcleg2, ""));
  SetText(wcl3, TextOr(p.wcleg3, ""));
  SetText(wcl4, TextOr(p.wcleg4, ""));
  SetText(wcf2, TextOr(p.wcfin, ""));
  if (GetEngine().settings.Get(settings_keys::kWorldCupSemifinalLost) == p.playerAge) eliminated = true;
  if (eliminated) {
    // Out in the semifinal: the two others play it out.
    SetText(wcf1, TextOr(p.wcleg2, ""));
    const int coin = GetEngine().random.Range(0, 1);
    SetText(wcc1, coin == 1 ? TextOf(wcf1) : TextOf(wcf2));
    return;
  }
  SetText(wcf1, side);
  if (playerScore == 5.0f) {
    SetText(wcc1, side);
    CountWonFinal();
  } else {
    SetText(wcc1, TextOr(p.wcfin, ""));
  }
  eliminated = true;
}

void WorldCrown::CountWonFinal() {
  Player& p = *player;
  Engine& engine = GetEngine();
  // The final's step runs again when the hub is entered again before the back button
  // has moved the count on (an app restart included). The settings store remembers the
  // season of a counted final, by the footballer's age, which rises once a season.
  if (engine.settings.Get(settings_keys::kWorldCupFinalCounted) == p.playerAge) return;
  p.worldC += 1;
  // The win is saved before it is marked counted, so a stop in between cannot lose it.
  SaveSystem::SavePlayer(p);
  engine.settings.Set(settings_keys::kWorldCupFinalCounted, p.playerAge);
}

void WorldCrown::PaintBackground() {
  const Player& p = *player;
  Engine& engine = GetEngine();
  // A stored position outside the list (a damaged settings file) falls back to the first side.
  int index = engine.settings.Get(settings_keys::kWcBackgroundTeam);
  if (index < 0 || std::size_t(index) >= p.nationalTeams.size()) index = 0;
  wcBackgroundFromTeam = p.nationalTeams.empty() ? nullptr : p.nationalTeams[std::size_t(index)];
  if (!p.isOnWorldC || !wcBackgroundFromTeam) return;
  const NationalTeam& side = *wcBackgroundFromTeam;
  const Color primary = Colour255(side.r, side.g, side.b);
  const Color secondary = Colour255(side.r2, side.g2, side.b2);
  if (Image* back = WCBackColor.Get()) back->color = secondary;
  for (const Ref<Image>* stage : {&LastFourColor, &FinalColor, &ChampionColor})
    if (Image* image = stage->Get()) image->color = primary;
  for (const Ref<TextLabel>* label : {&wcl1, &wcl2, &wcl3, &wcl4, &wcf1, &wcf2, &wcc1})
    if (TextLabel* l = label->Get()) l->color = secondary;
  if (Image* emblem = NationalCupEmblem.Get()) emblem->sprite = engine.sprites.Find(side.nationalEmblem);
  const Color plate = ReadsOnDark(secondary) ? kDarkPlate : kLightPlate;
  for (const Ref<Image>& each : namePlates)
    if (Image* image = each.Get()) image->color = plate;
}

void WorldCrown::ItsAllOver() {
  Player& p = *player;
  p.isOnWorldC = false;
  p.yearsSinceWorldCup = 0;
  Show(worldCPanel, false);
}

bool WorldCrown::InEuropeanCup() const {
  const Player* p = player.Get();
  return p && (p->championsL || p->euL);
}

}  // namespace tl
