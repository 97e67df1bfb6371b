/*
 * Passes the app's pause and quit events on to SaveSystem for the player found at creation, with
 * one live manager per engine recorded in CareerInstances.
 */
#include "career/sl_manager.h"

#include "career/player.h"
#include "career/save_system.h"
#include "engine/core/engine.h"

namespace tl {

Ref<SLManager>& SLManager::slmanager(Engine& engine) {
  return engine.services.Get<CareerInstances>().slmanager;
}

void SLManager::OnCreate() {
  Engine& engine = GetEngine();
  if (GameObject* o = engine.FindByName("Player"))
    if (Player* p = o->Get<Player>()) player = o->RefTo(p);
  Ref<SLManager>& live = slmanager(engine);
  if (live) {
    engine.Destroy(&Object());
    return;
  }
  live = RefTo(this);
  engine.KeepAcrossScenes(&Object());
}

void SLManager::OnPause(bool) { SavePlayer(); }

void SLManager::OnQuit() { SavePlayer(); }

void SLManager::OnDestroy() {
  Ref<SLManager>& live = slmanager(GetEngine());
  // A duplicate destroyed in OnCreate comes through here too and must not clear the live
  // instance's reference.
  if (live.RawUnchecked() == this) live.Reset();
}

void SLManager::SavePlayer() {
  // Without a player there is nothing to save.
  if (const Player* p = player.Get()) SaveSystem::SavePlayer(*p);
}

void SLManager::LoadPlayer() { (void)SaveSystem::LoadPlayer(GetEngine()); }

}  // namespace tl
