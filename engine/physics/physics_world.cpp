/*
 * Mirrors game objects into a Box2D world and tells their components about sensor crossings and
 * touches. Showing an object gives it a body or fixtures and hiding it takes them out of play; a
 * step then pushes moved objects, simulates, writes bodies back and delivers events, in that
 * order. Raw pointers tie both sides together: a body's user data leads to its BodyEntry, a
 * fixture's to its Collider, so code that destroys a Box2D object must also clear the pointer its
 * component holds.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace tl {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2BodyType ToBox2D(RigidBody::BodyType t) {
  switch (t) {
    case RigidBody::BodyType::Kinematic: return b2_kinematicBody;
    case RigidBody::BodyType::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// Reverses the cast made in CreateFixtures, which stores the collider's address in each fixture.
Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// A body and the object it follows: a RigidBody's, or the static body that holds
// the colliders of an object without one.
struct BodyEntry {
  GameObject* object = nullptr;
  // Shared, so the alive flag can still be read when the object itself may no longer be used.
  std::shared_ptr<Liveness> life;
  RigidBody* rigid = nullptr;
  b2Body* body = nullptr;
  Vec2 lastPos;      // the object's world position when the body last matched it
  float lastRot = 0;  // degrees
  // RigidBody settings last given to Box2D (scripts may change them at run time).
  float drag = 0, mass = 0;
  bool fixedRotation = false, bullet = false, canSleep = true;
};

// What one step reported, told after the step returns.
struct Event {
  enum Kind { SensorEnter, SensorExit, Touch } kind;
  Collider* first;   // the moving body's collider: its object is told first
  Collider* second;
  Vec2 point;        // world units (touches)
  Vec2 normal;       // from first towards second
  // Closing speed along the normal, positive when approaching; both sides of a touch are given the
  // same value.
  float relativeSpeed = 0;
};

// How many fixture contacts two colliders have: an edge chain is several
// fixtures, but an entry or a touch is told once per pair of colliders.
struct PairCount {
  // Change stores the lower address in a, so (x, y) and (y, x) share one count.
  const Collider* a;
  const Collider* b;
  int count;
};

}  // namespace

struct PhysicsWorld::State : b2ContactListener {
  std::unique_ptr<b2World> world;
  // Held by pointer so that an entry keeps its address while the vector grows: body user data and
  // the callers of Find hold raw pointers to it.
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<Event> events, delivering;
  std::vector<PairCount> sensorPairs, touchPairs;
  // While bodies are disabled or destroyed Box2D reports the contacts it drops; those are
  // counted but told to nobody (hiding or removing an object tells no exit).
  bool muted = false;

  State() {
    events.reserve(64);
    delivering.reserve(64);
    sensorPairs.reserve(64);
    touchPairs.reserve(64);
    NewWorld();
  }

  void NewWorld() {
    // The listener belongs to the world, so each new world has to be given it again.
    world = std::make_unique<b2World>(b2Vec2(0, 0));
    world->SetContactListener(this);
  }

  // Finds the body an object owns itself; a collider hosted by a parent's body gives null here.
  BodyEntry* Find(const GameObject& o) {
    for (auto& e : bodies)
      if (e->object == &o) return e.get();
    return nullptr;
  }

  // Adds d to the pair's count and returns the new count. A ball crossing from one chain edge to
  // the next goes 1, 2, 1, and only the first 1 is a new touch. A pair that reaches 0 is erased;
  // an end for an unknown pair returns -1 and stores nothing, so EndContact does not take it for
  // an exit.
  static int Change(std::vector<PairCount>& pairs, const Collider* a, const Collider* b, int d) {
    if (a > b) std::swap(a, b);
    for (size_t i = 0; i < pairs.size(); ++i)
      if (pairs[i].a == a && pairs[i].b == b) {
        int now = pairs[i].count += d;
        if (now <= 0) pairs.erase(pairs.begin() + long(i));
        return now;
      }
    if (d > 0) pairs.push_back({a, b, d});
    return d;
  }

  // The collider on the moving body goes first: a dynamic body before a kinematic or static
  // one, a solid collider before a sensor.
  static bool FirstIsB(b2Fixture* fa, b2Fixture* fb) {
    bool aDyn = fa->GetBody()->GetType() == b2_dynamicBody;
    bool bDyn = fb->GetBody()->GetType() == b2_dynamicBody;
    // A lone dynamic body decides the order; otherwise the sensor flags do, and on a tie fixture A
    // stays first.
    if (aDyn != bDyn) return bDyn;
    return fa->IsSensor() && !fb->IsSensor();
  }

  // Runs while the world is locked inside its step, so it may record but not call into game code.
  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* ca = ColliderOf(fa);
    Collider* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    bool swap = FirstIsB(fa, fb);
    if (fa->IsSensor() || fb->IsSensor()) {
      // Change comes first in the condition so that the count moves even while muted; otherwise
      // later exits would not add up.
      if (Change(sensorPairs, ca, cb, +1) != 1 || muted) return;
      events.push_back({Event::SensorEnter, swap ? cb : ca, swap ? ca : cb, {}, {}, 0});
      return;
    }
    if (Change(touchPairs, ca, cb, +1) != 1 || muted) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    // Two manifold points mean the shapes meet along a side, and their midpoint stands for the
    // touch.
    b2Vec2 point = n >= 2 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0];
    b2Vec2 normal = wm.normal;  // from A towards B
    // Taken at the contact point, so spin counts too, and before the solver has bounced this
    // contact.
    b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(point);
    b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(point);
    // With A moving at 3 along the normal and B at rest this is 3; with B fleeing at 5 it is -2.
    // Swapping both the bodies and the normal would give the same number, so it is computed before
    // the flip.
    float approach = b2Dot(va - vb, normal);
    if (swap) normal = -normal;
    events.push_back({Event::Touch, swap ? cb : ca, swap ? ca : cb, {point.x, point.y},
                      {normal.x, normal.y}, approach});
  }

  void EndContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* ca = ColliderOf(fa);
    Collider* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    if (fa->IsSensor() || fb->IsSensor()) {
      if (Change(sensorPairs, ca, cb, -1) != 0 || muted) return;
      bool swap = FirstIsB(fa, fb);
      events.push_back({Event::SensorExit, swap ? cb : ca, swap ? ca : cb, {}, {}, 0});
      return;
    }
    // Solid contacts have no end notification, but the count must fall to 0 or the next touch of
    // this pair would go untold.
    Change(touchPairs, ca, cb, -1);
  }

  // ---- bodies and fixtures ----

  BodyEntry* CreateBody(GameObject& o, RigidBody* rb) {
    auto entry = std::make_unique<BodyEntry>();
    entry->object = &o;
    entry->life = o.Life();
    entry->rigid = rb;
    Vec3 p = o.WorldPosition();
    b2BodyDef def;
    // Without a RigidBody the body is static and merely carries the object's colliders.
    def.type = rb ? ToBox2D(rb->bodyType) : b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = Radians(o.WorldRotation());
    if (rb) {
      // Velocity set before the body existed, or saved by Reset, takes effect here.
      def.linearVelocity.Set(rb->pendingVelocity.x, rb->pendingVelocity.y);
      def.angularVelocity = Radians(rb->pendingAngular);
      def.linearDamping = rb->linearDrag;
      def.fixedRotation = rb->freezeRotation;
      def.bullet = rb->bullet;
      def.allowSleep = rb->canSleep;
      // Remembered so that PushMovedObjects can spot settings changed later by scripts.
      entry->drag = rb->linearDrag;
      entry->fixedRotation = rb->freezeRotation;
      entry->bullet = rb->bullet;
      entry->canSleep = rb->canSleep;
      entry->mass = rb->mass;
    }
    // Hide and Forget use this to get from a fixture's body to its entry; the address survives the
    // move into the vector.
    def.userData.pointer = reinterpret_cast<uintptr_t>(entry.get());
    entry->body = world->CreateBody(&def);
    entry->lastPos = {p.x, p.y};
    entry->lastRot = o.WorldRotation();
    // From here on the RigidBody's methods act on Box2D instead of the pending values.
    if (rb) rb->body = entry->body;
    bodies.push_back(std::move(entry));
    return bodies.back().get();
  }

  void Enable(BodyEntry& e) {
    if (e.body->IsEnabled()) return;
    // The object may have moved while it was hidden.
    Vec3 p = e.object->WorldPosition();
    e.body->SetTransform({p.x, p.y}, Radians(e.object->WorldRotation()));
    e.lastPos = {p.x, p.y};
    e.lastRot = e.object->WorldRotation();
    e.body->SetEnabled(true);
    e.body->SetAwake(true);
  }

  void Disable(BodyEntry& e) {
    if (!e.body->IsEnabled()) return;
    // Disabling drops the body's contacts at once through EndContact: the pair counts fall, but no
    // exit is queued.
    muted = true;
    e.body->SetEnabled(false);
    muted = false;
  }

  // Mass comes from the RigidBody, spread over its fixtures by their areas.
  static void ApplyMass(BodyEntry& e) {
    if (!e.rigid || e.body->GetType() != b2_dynamicBody) return;
    // Fixtures have density 1, so the mass Box2D computes here equals their total area.
    e.body->ResetMassData();
    b2MassData md;
    e.body->GetMassData(&md);
    // A mass of zero or less counts as 1, the same rule AddImpulse uses before a body exists.
    float m = e.rigid->mass > 0 ? e.rigid->mass : 1.f;
    if (md.mass > 0) {
      float k = m / md.mass;
      // Box2D gives inertia about the body's origin, so the centre's share is taken off, the rest
      // scaled, and the share added back for the new mass. Area 4, inertia 10, centre 1 unit out
      // and mass 2 give (10 - 4) * 0.5 + 2 = 5.
      md.I = (md.I - md.mass * b2Dot(md.center, md.center)) * k + m * b2Dot(md.center, md.center);
    } else {
      md.center.SetZero();
      md.I = 0;
    }
    md.mass = m;
    e.body->SetMassData(&md);
    // Keeps the raw setting, not the corrected m; otherwise a mass of 0 would look changed before
    // every step.
    e.mass = e.rigid->mass;
  }

  void CreateFixtures(Collider& c, BodyEntry& host) {
    GameObject& o = c.Object();
    Vec3 hp3 = host.object->WorldPosition();
    Vec2 hostPos{hp3.x, hp3.y};
    float hostRot = host.object->WorldRotation();
    Vec3 op3 = o.WorldPosition();
    Vec2 objPos{op3.x, op3.y};
    float objRot = o.WorldRotation();
    Vec2 scale = o.WorldScale();
    // A point local to the collider's object, in the host body's frame.
    auto toHost = [&](Vec2 local) {
      // Scale, rotate and move into the world, then undo the host's placement. With no rotation,
      // scale 2, the object at (3, 1) and the host at (1, 1), local (0.5, 0) becomes world (4, 1)
      // and host (3, 0).
      Vec2 inWorld = objPos + Rotated({local.x * scale.x, local.y * scale.y}, objRot);
      Vec2 h = Rotated(inWorld - hostPos, -hostRot);
      return b2Vec2(h.x, h.y);
    };
    b2FixtureDef def;
    def.density = 1;
    def.friction = c.friction;
    def.restitution = c.restitution;
    def.isSensor = c.isSensor;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b2Fixture* first = nullptr;
    auto add = [&](const b2Shape& shape) {
      // Box2D clones the shape, so the callers' local shapes may go out of scope afterwards.
      def.shape = &shape;
      b2Fixture* f = host.body->CreateFixture(&def);
      if (!first) first = f;
    };
    switch (c.shape) {
      case Collider::Shape::Circle: {
        b2CircleShape s;
        s.m_p = toHost(c.offset);
        // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2, -3)
        // gives 1.5.
        s.m_radius = c.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        if (s.m_radius > b2_linearSlop) add(s);
        break;
      }
      case Collider::Shape::Box: {
        // Mirrored objects have negative scale, but half extents must be positive.
        float hx = 0.5f * c.size.x * std::fabs(scale.x), hy = 0.5f * c.size.y * std::fabs(scale.y);
        if (hx > b2_linearSlop && hy > b2_linearSlop) {
          b2PolygonShape s;
          s.SetAsBox(hx, hy, toHost(c.offset), Radians(objRot - hostRot));
          add(s);
        }
        break;
      }
      case Collider::Shape::EdgeChain: {
        // Two-sided edges: a wall stops the ball from either side, whatever the winding.
        size_t n = c.points.size();
        // Four points give 4 edges when looped and 3 when open. Two points give 1 either way, as a
        // closing edge would lie on the first, and the check for n < 2 keeps the unsigned n - 1
        // from wrapping.
        size_t segments = n < 2 ? 0 : (c.loop && n > 2 ? n : n - 1);
        for (size_t i = 0; i < segments; ++i) {
          b2Vec2 a = toHost(c.points[i] + c.offset), b = toHost(c.points[(i + 1) % n] + c.offset);
          // Edges shorter than Box2D's tolerance are left out; the squares are compared to avoid a
          // root.
          if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
          b2EdgeShape s;
          s.SetTwoSided(a, b);
          add(s);
        }
        break;
      }
    }
    // The first fixture stands for the whole chain and marks the collider as built. It stays null
    // if every shape was too small.
    c.fixture = first;
    ApplyMass(host);
  }

  void DestroyFixtures(Collider& c, b2Body* body) {
    muted = true;
    for (b2Fixture* f = body->GetFixtureList(); f;) {
      // Read before the fixture is destroyed, since that frees it. The whole list is walked
      // because an edge chain owns several fixtures.
      b2Fixture* next = f->GetNext();
      if (ColliderOf(f) == &c) body->DestroyFixture(f);
      f = next;
    }
    muted = false;
    c.fixture = nullptr;
  }

  void DestroyBody(BodyEntry& e) {
    // Includes colliders of child objects hosted here; a pointer left set would make Show skip
    // them later.
    for (b2Fixture* f = e.body->GetFixtureList(); f; f = f->GetNext())
      if (Collider* c = ColliderOf(f)) c->fixture = nullptr;
    if (e.rigid) e.rigid->body = nullptr;
    muted = true;
    world->DestroyBody(e.body);
    muted = false;
    // Frees the entry, so the caller's reference is dead once this returns.
    std::erase_if(bodies, [&](const std::unique_ptr<BodyEntry>& p) { return p.get() == &e; });
  }

  void Show(GameObject& o) {
    if (!o.ActiveInHierarchy() || o.MarkedForRemoval() || o.IsTemplate()) return;
    RigidBody* rb = o.Get<RigidBody>();
    BodyEntry* own = Find(o);
    if (own && own->rigid != rb) {  // a RigidBody joined an object that had a static body
      // Clears the colliders' fixture pointers too, so the loop below rebuilds them on the new
      // body.
      DestroyBody(*own);
      own = nullptr;
    }
    if (rb && !own) own = CreateBody(o, rb);
    if (own) Enable(*own);
    for (auto& comp : o.Components()) {
      auto* c = dynamic_cast<Collider*>(comp.get());
      // Colliders that already have fixtures are skipped, which lets Show be called repeatedly.
      if (!c || c->fixture) continue;
      BodyEntry* host = nullptr;
      if (RigidBody* attached = c->AttachedBody()) {
        host = Find(attached->Object());
        if (!host) {
          // A child may be shown before its parent's body exists, so the parent is shown first. If
          // that yields no body, the collider goes without fixtures for now.
          Show(attached->Object());
          host = Find(attached->Object());
        }
      } else {
        // Made for the first collider that needs it, so objects without colliders get no static
        // body.
        if (!own) own = CreateBody(o, nullptr);
        host = own;
      }
      if (host) CreateFixtures(*c, *host);
    }
  }

  void Hide(GameObject& o) {
    if (BodyEntry* own = Find(o)) Disable(*own);
    for (auto& comp : o.Components()) {
      auto* c = dynamic_cast<Collider*>(comp.get());
      if (!c || !c->fixture) continue;
      b2Body* body = static_cast<b2Fixture*>(c->fixture)->GetBody();
      auto* host = reinterpret_cast<BodyEntry*>(body->GetUserData().pointer);
      if (host->object == &o) continue;  // disabled with its body
      // A collider on a child of a body that stays: its fixtures go until it shows again.
      DestroyFixtures(*c, body);
      // Destroying fixtures made Box2D recompute the mass from densities, so the RigidBody's mass
      // is spread over what is left.
      ApplyMass(*host);
    }
  }

  // ---- the step ----

  void PushMovedObjects() {
    for (auto& ep : bodies) {
      BodyEntry& e = *ep;
      // The flag is tested first because the object may be used only while it is alive.
      if (!e.life->alive || !e.object->ActiveInHierarchy()) {
        Disable(e);  // marked by Destroy: skipped by physics from now on
        continue;
      }
      if (!e.body->IsEnabled()) continue;
      if (RigidBody* rb = e.rigid) {
        if (rb->linearDrag != e.drag) e.body->SetLinearDamping(e.drag = rb->linearDrag);
        if (rb->bullet != e.bullet) e.body->SetBullet(e.bullet = rb->bullet);
        if (rb->canSleep != e.canSleep) e.body->SetSleepingAllowed(e.canSleep = rb->canSleep);
        if (rb->freezeRotation != e.fixedRotation) {
          // Box2D recomputes mass from the densities when this flag changes, hence the ApplyMass
          // that follows.
          e.body->SetFixedRotation(e.fixedRotation = rb->freezeRotation);
          ApplyMass(e);
        }
        if (rb->mass != e.mass) ApplyMass(e);
      }
      Vec3 p = e.object->WorldPosition();
      float r = e.object->WorldRotation();
      // Compared with the last synced pose, so an object nobody moved causes no teleport and a
      // sleeping body stays asleep. The margins absorb rounding.
      if (std::fabs(p.x - e.lastPos.x) > 1e-6f || std::fabs(p.y - e.lastPos.y) > 1e-6f ||
          std::fabs(r - e.lastRot) > 1e-4f) {
        e.body->SetTransform({p.x, p.y}, Radians(r));
        e.body->SetAwake(true);
        e.lastPos = {p.x, p.y};
        e.lastRot = r;
      }
    }
  }

  void WriteBackBodies() {
    for (auto& ep : bodies) {
      BodyEntry& e = *ep;
      if (!e.rigid || !e.body->IsEnabled() || !e.body->IsAwake() ||
          e.body->GetType() == b2_staticBody)
        continue;
      GameObject& o = *e.object;
      b2Vec2 p = e.body->GetPosition();
      // The physics is flat, so the object keeps its own z.
      o.SetWorldPosition({p.x, p.y, o.WorldPosition().z});
      if (!e.rigid->freezeRotation) {
        float parentRot = o.Parent() ? o.Parent()->WorldRotation() : 0.f;
        // The body's angle is in world terms: 90 degrees under a parent turned by 30 is stored as
        // 60.
        o.transform.rotation = Degrees(e.body->GetAngle()) - parentRot;
      }
      // Read back from the object, not the body, so rounding in the conversion through the parent
      // is not taken for a move before the next step.
      Vec3 now = o.WorldPosition();
      e.lastPos = {now.x, now.y};
      e.lastRot = o.WorldRotation();
    }
  }
};

namespace {

bool Reachable(const GameObject& o) { return !o.MarkedForRemoval() && o.ActiveInHierarchy(); }

}  // namespace

// Tells every live component of `object`; re-checks the object after each, since a
// notification may hide or remove it.
template <class F>
static void TellObject(GameObject& object, F&& tell) {
  if (!Reachable(object)) return;
  // Indexed, with the size read each round, because a notification may add components and
  // reallocate the list.
  for (size_t i = 0; i < object.Components().size(); ++i) {
    Component* c = object.Components()[i].get();
    if (PhysicsWorld::IsLive(*c)) tell(*c);
    if (!Reachable(object)) return;
  }
}

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to destroy it.
PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::IsLive(const Component& c) { return c.isEnabled_; }

void PhysicsWorld::Step(Engine&, float seconds) {
  State& s = *state_;
  s.PushMovedObjects();
  s.world->Step(seconds, kVelocityIterations, kPositionIterations);
  s.WriteBackBodies();
  // Box2D has returned and its world is unlocked: notifications may change anything now.
  s.delivering.swap(s.events);
  s.events.clear();
  // New events would land in the other vector, so this loop's storage stays put while
  // notifications run.
  for (const Event& e : s.delivering) {
    switch (e.kind) {
      case Event::SensorEnter:
        TellObject(e.first->Object(), [&](Component& c) { c.OnSensorEnter(*e.second); });
        TellObject(e.second->Object(), [&](Component& c) { c.OnSensorEnter(*e.first); });
        break;
      case Event::SensorExit:
        TellObject(e.first->Object(), [&](Component& c) { c.OnSensorExit(*e.second); });
        TellObject(e.second->Object(), [&](Component& c) { c.OnSensorExit(*e.first); });
        break;
      case Event::Touch: {
        Contact first{e.first, e.second, e.point, e.normal, e.relativeSpeed};
        TellObject(e.first->Object(), [&](Component& c) { c.OnContact(first); });
        // Each side sees its own collider first, with the normal pointing away from it.
        Contact second{e.second, e.first, e.point, -e.normal, e.relativeSpeed};
        TellObject(e.second->Object(), [&](Component& c) { c.OnContact(second); });
        break;
      }
    }
  }
  s.delivering.clear();
}

void PhysicsWorld::Reset() {
  State& s = *state_;
  for (auto& e : s.bodies) {
    for (b2Fixture* f = e->body->GetFixtureList(); f; f = f->GetNext())
      if (Collider* c = ColliderOf(f)) c->fixture = nullptr;
    if (e->rigid) {
      // Saved before the body goes, so an object kept across the reset resumes at its old speed
      // when CreateBody runs again.
      b2Vec2 v = e->body->GetLinearVelocity();
      e->rigid->pendingVelocity = {v.x, v.y};
      e->rigid->pendingAngular = Degrees(e->body->GetAngularVelocity());
      e->rigid->body = nullptr;
    }
  }
  s.bodies.clear();
  s.events.clear();
  // A leftover count of 1 would turn the pair's first contact in the new world into 2, and it
  // would not be told.
  s.sensorPairs.clear();
  s.touchPairs.clear();
  s.muted = true;  // the old world's contacts end with it, unreported
  s.NewWorld();
  s.muted = false;
}

void PhysicsWorld::ActivationChanged(GameObject& object, bool active) {
  if (active)
    state_->Show(object);
  else
    state_->Hide(object);
}

// Fixtures on a parent's body are removed singly and that body's mass is spread again; the
// object's own body then goes with everything on it.
void PhysicsWorld::Forget(GameObject& object) {
  State& s = *state_;
  for (auto& comp : object.Components()) {
    auto* c = dynamic_cast<Collider*>(comp.get());
    if (!c || !c->fixture) continue;
    b2Body* body = static_cast<b2Fixture*>(c->fixture)->GetBody();
    auto* host = reinterpret_cast<BodyEntry*>(body->GetUserData().pointer);
    if (host->object == &object) continue;  // goes with the body
    s.DestroyFixtures(*c, body);
    State::ApplyMass(*host);
  }
  if (BodyEntry* own = s.Find(object)) s.DestroyBody(*own);
}

// Each entry owns one body, and the two are created and removed together.
size_t PhysicsWorld::BodyCount() const { return state_->bodies.size(); }

}  // namespace tl
