// The career record's construction, creation, subscription and scene start.
#include "career/player.h"

#include <array>

#include "career/club_data.h"
#include "career/settings_keys.h"
#include "engine/core/engine.h"

namespace tl {
namespace {

constexpr int kBootPictures = 10;     // "boots_0" … "boots_9", indexed by cleater
constexpr int kSponsorPictures = 3;   // "sponsor_0" … "sponsor_2", indexed by jSp

}  // namespace

Player::Player() = default;  // every default is in the field declarations

Ref<Player>& Player::player(Engine& engine) {
  return engine.services.Get<CareerInstances>().player;
}

void Player::OnCreate() {
  Engine& engine = GetEngine();
  // The configured lists: shared data owned by the engine, never changed while the game runs.
  if (const GameData* data = engine.services.Find<GameData>()) {
    teamList.clear();
    for (const Team& t : data->clubs) teamList.push_back(&t);
    nationalTeams.clear();
    for (const NationalTeam& n : data->nationalTeams) nationalTeams.push_back(&n);
  }
  cleatsIm.clear();
  for (int i = 0; i < kBootPictures; ++i)
    cleatsIm.push_back(engine.sprites.Find("boots_" + std::to_string(i)));
  jerseyIm.clear();
  for (int i = 0; i < kSponsorPictures; ++i)
    jerseyIm.push_back(engine.sprites.Find("sponsor_" + std::to_string(i)));
  cList.reserve(10);

  // With a career under way the reload of the first frame brings the saved value back.
  if (engine.settings.Get(settings_keys::kTutorial) == 1) seasonCheck = 0;
}

void Player::OnEnable() {
  sceneLoadedHook_.subscription = GetEngine().sceneLoaded.Subscribe(
      [this](const Scene& scene, LoadSceneMode mode) { OnSceneLoaded(scene, mode); },
      Object().Life());
}

void Player::OnDisable() { sceneLoadedHook_.subscription.Unsubscribe(); }

void Player::OnSceneStart() {
  Engine& engine = GetEngine();
  // The club comes back from the index that main-menu entry read from the save file.
  // An index outside the club list falls back to the first club.
  if (playerTeamIndex < 0 || std::size_t(playerTeamIndex) >= teamList.size()) playerTeamIndex = 0;
  playerTeam = teamList.empty() ? nullptr : teamList[std::size_t(playerTeamIndex)];

  Ref<Player>& live = player(engine);
  if (live) {
    // A second record, made when the first scene is loaded again: it goes at the end
    // of this frame; the first one keeps the career.
    engine.Destroy(&Object());
  } else {
    live = RefTo(this);
    engine.KeepAcrossScenes(&Object());
  }

  if (engine.settings.Get(settings_keys::kFirstTime) == 0) {
    engine.settings.Set(settings_keys::kInd, 1);
    engine.settings.Set(settings_keys::kDiff, 0);
    engine.settings.Set(settings_keys::kFirstTime, 1);
  }

  for (std::string_view name : kRivalNames) footNames.push_back(MakeText(std::string(name)));
}

void Player::OnDestroy() {
  Ref<Player>& live = player(GetEngine());
  if (live.RawUnchecked() == this) live.Reset();
}

}  // namespace tl
