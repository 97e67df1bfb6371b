/*
 * Compares the career record's trophy counts with a stored baseline and turns an increase into a
 * short animated overlay. OnCreate takes the baseline; OnFrame flags new trophies in waiting_ and,
 * while nothing is showing, hands one flag to Start. After that OnFrame drives the trophy's
 * height, scale and caption opacity from elapsed real time, until Skip hides the panel and
 * restores the trophy. Play enters the same path from outside.
 */
#include "awards/celebration.h"

#include <algorithm>

#include "career/league_titles.h"
#include "career/player.h"
#include "career/save_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace tl {
namespace {

struct Moment {
  const char* sprite;
  const char* caption;
};

// Indexed by Celebration::Kind.
constexpr Moment kMoments[] = {
    {"trophy_league", "League champions!"},
    {"trophy_cup1", "Champions Cup winners!"},
    {"trophy_cup2", "Euro Cup winners!"},
    {"trophy_world", "World champions!"},
    {"trophy_golden_ball", "The golden ball is yours!"},
};

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

int Celebration::LeagueTitlesNow() const {
  const Player* p = Player::player(GetEngine()).Get();
  return p ? LeagueTitles(PlayerDataFrom(*p)) : 0;
}

void Celebration::OnCreate() {
  const Player* p = Player::player(GetEngine()).Get();
  if (!p) return;
  // Without a record this stays false, so OnFrame never compares later counts with the zero
  // defaults.
  readBefore_ = true;
  titles_ = LeagueTitlesNow();
  firstCups_ = p->ChampL;
  secondCups_ = p->EuroL;
  worldCups_ = p->worldC;
}

void Celebration::OnSceneStart() {
  if (GameObject* o = panel.Get()) o->SetActive(false);
  if (Image* t = trophy.Get()) restY_ = t->Object().transform.position.y;
}

void Celebration::OnFrame() {
  if (const Player* p = Player::player(GetEngine()).Get(); p && readBefore_) {
    // The counts are plain numbers; the league titles are read only at the step they are
    // counted at (the hub's first frame after the tenth match).
    if (p->ChampL > firstCups_) waiting_[int(Kind::FirstCup)] = true;
    if (p->EuroL > secondCups_) waiting_[int(Kind::SecondCup)] = true;
    if (p->worldC > worldCups_) waiting_[int(Kind::WorldCup)] = true;
    firstCups_ = p->ChampL;
    secondCups_ = p->EuroL;
    worldCups_ = p->worldC;
    // titleRead_ limits the title count to one reading per component, since this condition can
    // hold for many frames.
    if (p->MatchCount == kLeagueMatches && !titleRead_) {
      titleRead_ = true;
      if (LeagueTitlesNow() > titles_) waiting_[int(Kind::LeagueTitle)] = true;
    }
  }
  if (!showing_) {
    // The lowest Kind goes first: with LeagueTitle and WorldCup both flagged, the cup's flag stays
    // set until the title's moment has ended.
    for (int k = 0; k < 5; ++k)
      if (waiting_[k]) {
        waiting_[k] = false;
        Start(Kind(k));
        break;
      }
    return;
  }
  const double shown = GetEngine().clock.realTime - startedAt_;
  // The small tolerance keeps rounding in the clock's sum from adding an extra frame.
  if (shown >= seconds - 1e-9) {
    Skip();
    return;
  }
  if (Image* t = trophy.Get()) {
    // With the default values, 0.3 s gives a rise of 0.75: the trophy is 65 units below its place
    // at scale 0.9.
    const float rise = EaseOut(std::clamp(float(shown / riseSeconds), 0.f, 1.f));
    Vec3& at = t->Object().transform.position;
    at.y = restY_ + riseFrom * (1 - rise);
    const float grow = 0.6f + 0.4f * rise;
    t->Object().transform.scale = {grow, grow, 1};
  }
  if (TextLabel* c = caption.Get()) c->color.a = std::clamp(float(shown / riseSeconds), 0.f, 1.f);
}

void Celebration::Play(Kind kind) {
  if (showing_)
    waiting_[int(kind)] = true;
  else
    Start(kind);
}

void Celebration::Start(Kind kind) {
  Engine& engine = GetEngine();
  GameObject* o = panel.Get();
  // Returning before showing_ is set keeps OnFrame from timing an overlay that does not exist.
  if (!o) return;
  const Moment& m = kMoments[int(kind)];
  o->SetActive(true);
  if (Image* t = trophy.Get()) t->sprite = engine.sprites.Find(m.sprite);
  if (TextLabel* c = caption.Get()) {
    c->text = engine.strings.Translate(m.caption);
    c->color.a = 0;
  }
  if (AudioSource* a = cheer.Get()) a->Play();
  showing_ = true;
  startedAt_ = engine.clock.realTime;
}

void Celebration::Skip() {
  if (!showing_) return;
  showing_ = false;
  if (Image* t = trophy.Get()) {
    t->Object().transform.position.y = restY_;
    t->Object().transform.scale = {1, 1, 1};
  }
  if (GameObject* o = panel.Get()) o->SetActive(false);
}

}  // namespace tl
