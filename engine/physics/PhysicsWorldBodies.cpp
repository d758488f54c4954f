// PhysicsWorld: bodies, the step and trigger overlaps.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ColliderSlot.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryCallbacks.h"

namespace fc {

// The new kind goes into the slot first, because the helpers that follow are given nothing but the
// slot. An unknown handle or an unchanged kind returns before any of that work.
void PhysicsWorld::SetBodyKind(ColliderHandle h, BodyKind kind) {
    ColliderSlot* s = Find(h);
    if (!s || s->kind == kind) return;
    s->kind = kind;
    ApplyBodyKind(*s);
    PlaceBody(*s);
    Rejoin(*s);
}

BodyKind PhysicsWorld::GetBodyKind(ColliderHandle h) const {
    const ColliderSlot* s = Find(h);
    return s ? s->kind : BodyKind::Static;
}

// The mass is stored whatever the kind, but is applied at once only to a dynamic body. Otherwise
// it stays in the slot, where a later SetBodyKind to Dynamic passes it on to ApplyBodyKind.
void PhysicsWorld::SetMass(ColliderHandle h, float mass) {
    ColliderSlot* s = Find(h);
    if (!s || s->mass == mass) return;
    s->mass = mass;
    if (s->kind == BodyKind::Dynamic) ApplyBodyKind(*s);
}

void PhysicsWorld::SetUseGravity(ColliderHandle h, bool useGravity) {
    ColliderSlot* s = Find(h);
    if (!s || s->useGravity == useGravity) return;
    s->useGravity = useGravity;
    ApplyGravity(*s);
    // A sleeping body is not simulated, so without waking it the new gravity setting would have no
    // visible effect.
    if (s->kind == BodyKind::Dynamic) s->body->activate(true);
}

void PhysicsWorld::SetSleepThreshold(ColliderHandle h, float threshold) {
    ColliderSlot* s = Find(h);
    if (!s) return;
    s->sleepThreshold = threshold;
    // The threshold is an energy per unit of mass, v * v / 2, while Bullet compares speeds, so it
    // is solved for v: 0.005 gives sqrt(0.01) = 0.1. A negative threshold counts as 0, which keeps
    // the root real.
    float v = std::sqrt(2.0f * std::max(threshold, 0.0f));
    s->body->setSleepingThresholds(v, v);
}

void PhysicsWorld::AddForce(ColliderHandle h, Vec3 force, ForceMode mode) {
    ColliderSlot* s = Find(h);
    if (!s || s->kind != BodyKind::Dynamic) return;
    btRigidBody& b = *s->body;
    float mass = b.getInvMass() > 0 ? 1.0f / b.getInvMass() : 0.0f;
    // Bullet divides by the mass itself, so the two modes that ignore mass multiply by it first:
    // an Acceleration of 10 on mass 2 becomes a force of 20, which gives 10 again. Forces add up
    // until the next step, while impulses change the velocity at once.
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: b.applyCentralForce(ToBt(force * mass)); break;
        case ForceMode::Impulse: b.applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: b.applyCentralImpulse(ToBt(force * mass)); break;
    }
    b.activate(true);
}

Vec3 PhysicsWorld::Velocity(ColliderHandle h) const {
    const ColliderSlot* s = Find(h);
    return s ? FromBt(s->body->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::SetVelocity(ColliderHandle h, Vec3 velocity) {
    ColliderSlot* s = Find(h);
    if (!s || s->kind != BodyKind::Dynamic) return;
    s->body->setLinearVelocity(ToBt(velocity));
    s->body->activate(true);
}

bool PhysicsWorld::IsSleeping(ColliderHandle h) const {
    const ColliderSlot* s = Find(h);
    return s && s->kind == BodyKind::Dynamic && s->body->getActivationState() == ISLAND_SLEEPING;
}

// Active means not yet put to sleep, so a body that has just come to rest still counts as moving
// for a while.
bool PhysicsWorld::IsMoving(ColliderHandle h) const {
    const ColliderSlot* s = Find(h);
    return s && s->kind == BodyKind::Dynamic && s->inWorld && s->body->isActive();
}

void PhysicsWorld::SetGravity(Vec3 g) {
    _gravity = g;
    _world->setGravity(ToBt(g));
    // Bullet's setGravity also overwrites the gravity of active bodies, so each collider's own
    // setting has to be applied after it. A serial of 0 marks a slot that is not in use.
    for (ColliderSlot& s : _slots)
        if (s.serial && s.inWorld) ApplyGravity(s);
}

// With 0 as the substep limit Bullet takes one step of exactly dt rather than splitting it into
// fixed ones. When dt is 0 or less nothing is simulated, but overlaps are still gathered.
void PhysicsWorld::Step(float dt) {
    // An empty world has nothing to simulate (a level between loads, a test without bodies).
    if (dt > 0 && _world->getNumCollisionObjects() > 0) _world->stepSimulation(dt, 0, dt);
    // The simulation has finished: dynamic bodies now rest where Bullet put them.
    for (ColliderSlot& s : _slots)
        if (s.serial && s.kind == BodyKind::Dynamic && s.inWorld && s.body->isActive()) {
            Quat r = FromBt(s.body->getWorldTransform().getRotation());
            s.rotation = r;
            // The body's origin is the centre of the shape, so the turned offset is taken off to
            // get the collider's own position. With a centre of (0, 1, 0) and a body at (0, 5, 0),
            // no rotation gives (0, 4, 0), and a quarter turn about z gives (1, 5, 0).
            s.position = FromBt(s.body->getWorldTransform().getOrigin()) - r * s.shape->ScaledCentre();
        }
    GatherOverlaps();
}

void PhysicsWorld::GatherOverlaps() {
    _triggers.BeginStep();
    int n = _dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        int ia = m->getBody0()->getUserIndex(), ib = m->getBody1()->getUserIndex();
        // The user index is the slot's place in _slots; a negative one belongs to an object
        // without a slot.
        if (ia < 0 || ib < 0) continue;
        const ColliderSlot& a = _slots[size_t(ia)];
        const ColliderSlot& b = _slots[size_t(ib)];
        if (!a.isTrigger && !b.isTrigger) continue;
        bool touching = false;
        // Bullet keeps contact points for shapes that are merely close, with a positive distance,
        // so a manifold alone proves no overlap. One point that penetrates is enough.
        for (int p = 0; p < m->getNumContacts() && !touching; ++p) touching = m->getContactPoint(p).getDistance() < 0;
        if (!touching) continue;
        // The trigger is passed first. When both are triggers the lower serial takes that role, so
        // the result does not depend on the order in which Bullet holds the two bodies.
        if (a.isTrigger && (!b.isTrigger || a.serial < b.serial))
            _triggers.Add(a.Handle(uint32_t(ia)), b.Handle(uint32_t(ib)));
        else
            _triggers.Add(b.Handle(uint32_t(ib)), a.Handle(uint32_t(ia)));
    }
    _triggers.EndStep();
}

bool PhysicsWorld::ShouldPair(const btCollisionObject& oa, const btCollisionObject& ob) const {
    int ia = oa.getUserIndex(), ib = ob.getUserIndex();
    if (ia < 0 || ib < 0) return false;
    const ColliderSlot& a = _slots[size_t(ia)];
    const ColliderSlot& b = _slots[size_t(ib)];
    // Owner 0 means no owner, so two such colliders are not taken for parts of the same one.
    if (a.owner != 0 && a.owner == b.owner) return false;
    if (!_layers->Meet(a.layer, b.layer)) return false;
    // Trigger volumes report bodies (kinematic or dynamic); solid pairs matter only when one moves freely.
    if (a.isTrigger || b.isTrigger) return a.kind != BodyKind::Static || b.kind != BodyKind::Static;
    return a.kind == BodyKind::Dynamic || b.kind == BodyKind::Dynamic;
}

bool PhysicsWorld::QueryAccepts(const btCollisionObject& o, uint32_t mask, QueryTriggers triggers) const {
    int i = o.getUserIndex();
    if (i < 0) return false;
    const ColliderSlot& s = _slots[size_t(i)];
    // The range check must come before the shift, since shifting a 32-bit value by a negative
    // count or by 32 and more is undefined.
    if (s.layer < 0 || s.layer >= 32 || !((mask >> s.layer) & 1u)) return false;
    return !(s.isTrigger && triggers == QueryTriggers::Ignore);
}

ColliderHandle PhysicsWorld::HandleOf(const btCollisionObject& o) const {
    int i = o.getUserIndex();
    if (i < 0) return {};
    return _slots[size_t(i)].Handle(uint32_t(i));
}

int PhysicsWorld::OverlapSphere(Vec3 centre, float radius, uint32_t mask, std::vector<ColliderHandle>& out,
                                QueryTriggers triggers, OverlapHint* hint) const {
    if (!(radius >= 0) || mask == 0) return 0;
    _probeShape->setUnscaledRadius(std::max(radius, 1e-4f));
    _probe->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    if (int found = 0; OverlapResting(mask, out, triggers, hint, found)) return found;
    OverlapCallback cb(*this, *_probe, mask, triggers, out);
    cb.m_closestDistanceThreshold = OverlapCallback::kTouching;
    _world->contactTest(_probe.get(), cb);
    return cb.Found();
}

// The crowd's ground probes ask for a layer that holds the track's ground mesh and nothing that
// moves: the broadphase, which holds every fruit beside the probe, has nothing to add, and the
// first touching triangle settles the answer.
bool PhysicsWorld::OverlapResting(uint32_t mask, std::vector<ColliderHandle>& out, QueryTriggers triggers,
                                  OverlapHint* hint, int& found) const {
    constexpr size_t kFew = 8;
    size_t listed = 0;
    for (int l = 0; l < 32; ++l) {
        if (!((mask >> l) & 1u)) continue;
        if (_movingByLayer[size_t(l)] > 0) return false;
        listed += _restingByLayer[size_t(l)].size();
    }
    if (listed > kFew) return false;
    for (int l = 0; l < 32; ++l)
        if ((mask >> l) & 1u)
            for (uint32_t i : _restingByLayer[size_t(l)])
                if (_slots[i].shape->Kind() != ShapeKind::Mesh) return false;
    // As the contact test sees it: the probe's box against each collider's box in the broadphase.
    btVector3 boxMin, boxMax;
    _probeShape->getAabb(_probe->getWorldTransform(), boxMin, boxMax);
    const btDbvtVolume probeBox = btDbvtVolume::FromMM(boxMin, boxMax);
    const bool relative =
        (_dispatcher->getDispatcherFlags() & btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD) != 0;
    found = 0;
    for (int l = 0; l < 32; ++l) {
        if (!((mask >> l) & 1u)) continue;
        for (uint32_t i : _restingByLayer[size_t(l)]) {
            const ColliderSlot& s = _slots[i];
            const btRigidBody& body = *s.body;
            auto* proxy = static_cast<const btDbvtProxy*>(body.getBroadphaseHandle());
            if (!proxy || !proxy->leaf || !Intersect(proxy->leaf->volume, probeBox)) continue;
            if (!QueryAccepts(body, mask, triggers)) continue;
            const btScalar threshold =
                relative ? btMin(_probeShape->getContactBreakingThreshold(gContactBreakingThreshold),
                                 body.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold))
                         : gContactBreakingThreshold;
            bool supported = false;
            const ColliderHandle handle = s.Handle(i);
            int triangle = hint && hint->collider == handle ? hint->triangle : -1;
            const bool touches =
                SphereTouchesMesh(body, *_probeShape, _probe->getWorldTransform(), threshold, triangle, supported);
            if (touches && hint) *hint = {handle, triangle};
            if (!supported) {
                out.resize(out.size() - size_t(found));
                found = 0;
                return false;
            }
            if (touches) {
                out.push_back(handle);
                ++found;
            }
        }
    }
    return true;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask, RayHit& hit,
                           QueryTriggers triggers) const {
    Vec3 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || !(maxDistance > 0) || mask == 0) return false;
    // The cap keeps the end point finite when the caller passes an infinite distance.
    float length = std::min(maxDistance, 1e6f);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(*this, from, to, mask, triggers);
    _world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.collider = HandleOf(*cb.m_collisionObject);
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    // Bullet reports the hit as a fraction of the ray: 0.25 of a ray of length 20 is a distance of
    // 5. On a miss, hit is left untouched.
    hit.distance = cb.m_closestHitFraction * length;
    return true;
}

}  // namespace fc
