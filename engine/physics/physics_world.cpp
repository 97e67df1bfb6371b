#include "engine/physics/physics_world.h"

namespace tl {

void PhysicsWorld::Step(Engine&, float) {}
void PhysicsWorld::Reset() {}
void PhysicsWorld::ActivationChanged(GameObject&, bool) {}
void PhysicsWorld::Forget(GameObject&) {}

}  // namespace tl
