#include "engine/physics/PhysicsSystem.h"

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace fc {

namespace {

// Index 5 with generation 2 becomes 0x0000000500000002.
uint64_t KeyOf(const Object& o) {
    Handle h = o.GetHandle();
    return (uint64_t(h.index) << 32) | h.generation;
}

// The body a collider belongs to, unless it is the one leaving.
Rigidbody* BodyFor(const Collider& c, const Rigidbody* leaving) {
    // The walk starts at the collider's own object, so the nearest body wins. A leaving body is
    // passed over and the search goes on to its ancestors.
    for (Transform* t = &c.GetTransform(); t; t = t->Parent())
        if (auto* rb = t->GetSceneObject().GetComponent<Rigidbody>(); rb && rb != leaving) return rb;
    return nullptr;
}

}  // namespace

PhysicsSystem::PhysicsSystem() = default;

// The first collider on the body's own object carries the body; the others follow it.
bool PhysicsSystem::WantsPrimary(const Collider& c, const Rigidbody* rb) {
    return rb && &rb->GetSceneObject() == &c.GetSceneObject() && (!rb->_primary || rb->_primary == &c);
}

PhysicsSystem::~PhysicsSystem() {
    // Colliders may outlive the system, so their link back to it is cleared.
    for (Collider* c : _colliders) {
        c->_system = nullptr;
        c->_registryIndex = -1;
    }
}

FC_REGISTER_WORLD_SYSTEM(PhysicsSystem, SystemOrder::Physics);

PhysicsSystem& PhysicsSystem::Of(World& world) {
    if (PhysicsSystem* s = world.GetSystem<PhysicsSystem>()) return *s;
    return *world.AddSystem(std::make_unique<PhysicsSystem>());  // a world made before registration
}

PhysicsSystem* PhysicsSystem::Find(const World& world) { return world.GetSystem<PhysicsSystem>(); }

void PhysicsSystem::Add(Collider& c) {
    if (c._system == this) {
        if (c._parked) Renew(c);
        _sim.SetEnabled(c._handle, true);
        return;
    }
    Rigidbody* rb = BodyFor(c, nullptr);
    Create(c, rb, WantsPrimary(c, rb));
}

ColliderDesc PhysicsSystem::DescOf(const Collider& c, Rigidbody* rb, bool primary) const {
    ColliderDesc d;
    d.shape = c.Shape();
    d.isTrigger = c._isTrigger;
    d.layer = c.GetSceneObject().Layer();
    d.owner = rb ? KeyOf(*rb) : KeyOf(c.GetSceneObject());
    d.user = const_cast<Collider*>(&c);
    d.body = !rb ? BodyKind::Static : primary ? rb->Kind() : BodyKind::Kinematic;
    if (primary) {
        d.mass = rb->_mass;
        d.useGravity = rb->_useGravity;
        d.sleepThreshold = rb->_sleepThreshold;
    }
    return d;
}

void PhysicsSystem::Create(Collider& c, Rigidbody* rb, bool primary, bool enabled) {
    Transform& t = c.GetTransform();
    ColliderDesc d = DescOf(c, rb, primary);
    d.enabled = enabled;
    if (primary) rb->_primary = &c;
    c._handle = _sim.Create(d, t.Position(), t.Rotation(), t.LossyScale());
    c._system = this;
    c._boundBody = rb;
    c._isPrimary = primary;
    c._writtenPosition = t.Position();
    c._writtenRotation = t.Rotation();
    c._registryIndex = int(_colliders.size());
    _colliders.push_back(&c);
}

// As Create at this moment, on the body kept: the collider's fields, its object's layer and pose,
// and the body it belongs to now (handles were renewed since, so the binding is found again).
void PhysicsSystem::Renew(Collider& c) {
    Transform& t = c.GetTransform();
    Rigidbody* rb = BodyFor(c, nullptr);
    const bool primary = WantsPrimary(c, rb);
    ColliderDesc d = DescOf(c, rb, primary);
    d.enabled = false;
    if (primary) rb->_primary = &c;
    c._handle = _sim.Renew(c._handle, d, t.Position(), t.Rotation(), t.LossyScale());
    c._boundBody = rb;
    c._isPrimary = primary;
    c._writtenPosition = t.Position();
    c._writtenRotation = t.Rotation();
    c._parked = false;
}

void PhysicsSystem::PrepareAhead(World&, SceneObject& root) {
    _found.clear();
    root.GetComponentsInChildren<Collider>(_found, true);
    for (Collider* c : _found) {
        if (c->_system == this) continue;
        Rigidbody* rb = BodyFor(*c, nullptr);
        Create(*c, rb, WantsPrimary(*c, rb), false);
        c->_parked = true;
    }
    // Bodies are bound again when the copy comes to life, as a new copy's are.
    for (Collider* c : _found)
        if (Rigidbody* rb = c->_boundBody.Get()) rb->_primary = nullptr;
}

void PhysicsSystem::Remove(Collider& c) {
    if (c._system == this) _sim.SetEnabled(c._handle, false);
}

void PhysicsSystem::Forget(Collider& c) {
    if (c._system != this) return;
    Destroy(c);
}

void PhysicsSystem::Destroy(Collider& c) {
    _sim.Destroy(c._handle);
    // Frees the role, so that a later Add or RebindBodies can give it to another collider.
    if (c._isPrimary && c._boundBody && c._boundBody->_primary == &c) c._boundBody->_primary = nullptr;
    int i = c._registryIndex;
    // The last entry fills the gap: with five entries and i = 1, entry 4 moves to 1 and is told
    // so. If the collider is itself the last, it is written onto itself, so its index must be set
    // to -1 after this, not before.
    _colliders[size_t(i)] = _colliders.back();
    _colliders[size_t(i)]->_registryIndex = i;
    _colliders.pop_back();
    c._system = nullptr;
    c._handle = {};
    c._registryIndex = -1;
    c._boundBody = nullptr;
    c._isPrimary = false;
}

void PhysicsSystem::Rebuild(Collider& c) {
    if (c._system != this) return;
    // Enabled state, body and role are read first because Destroy wipes them. Create puts the
    // collider into the simulation, so a disabled one is switched off again afterwards.
    bool enabled = _sim.IsEnabled(c._handle);
    Rigidbody* rb = c._boundBody.Get();
    bool primary = c._isPrimary;
    Destroy(c);
    Create(c, rb, primary);
    if (!enabled) _sim.SetEnabled(c._handle, false);
}

void PhysicsSystem::RebindBodies(SceneObject& root, const Rigidbody* leaving) {
    std::vector<Collider*> found;
    root.GetComponentsInChildren<Collider>(found, true);
    for (Collider* c : found) {
        if (c->_system != this || c->_parked) continue;  // a parked one is bound when it comes back
        Rigidbody* rb = BodyFor(*c, leaving);
        bool primary = WantsPrimary(*c, rb) && (c->_isPrimary || !rb->_primary);
        if (c->_boundBody == rb && primary == c->_isPrimary) continue;
        bool enabled = _sim.IsEnabled(c->_handle);
        Destroy(*c);
        Create(*c, rb, primary);
        if (!enabled) _sim.SetEnabled(c->_handle, false);
    }
}

Collider* PhysicsSystem::Resolve(ColliderHandle h) const {
    if (!_sim.IsValid(h)) return nullptr;
    auto* c = static_cast<Collider*>(_sim.UserData(h));
    // The collider must still carry this very handle, so one from before a rebuild gives null.
    return c && c->_handle == h ? c : nullptr;
}

void PhysicsSystem::PhysicsStep(World&, float dt) {
    // Poses are read back before delivery, so reactions find transforms where the step left them.
    PushPoses();
    _sim.Step(dt);
    PullPoses();
    DeliverEntries();
}

void PhysicsSystem::PushPoses() {
    for (Collider* c : _colliders) {
        if (!_sim.IsEnabled(c->_handle)) continue;
        const Transform& t = c->GetTransform();
        Vec3 p = t.Position();
        Quat r = t.Rotation();
        int layer = c->GetSceneObject().Layer();
        if (layer != _sim.Layer(c->_handle)) _sim.SetLayer(c->_handle, layer);
        // Scale is pushed ahead of the early exit below, so dynamic bodies pick it up as well.
        _sim.SetScale(c->_handle, t.LossyScale());
        // A dynamic body goes where its transform was put only when something else moved it.
        if (_sim.GetBodyKind(c->_handle) == BodyKind::Dynamic && p == c->_writtenPosition && r == c->_writtenRotation)
            continue;
        _sim.SetPose(c->_handle, p, r);
        c->_writtenPosition = p;
        c->_writtenRotation = r;
    }
}

void PhysicsSystem::PullPoses() {
    for (Collider* c : _colliders) {
        // Follower parts are not written back: their transforms move with the body's, and the next
        // push hands those poses over.
        if (!c->_isPrimary || !_sim.IsMoving(c->_handle)) continue;
        Vec3 p;
        Quat r;
        _sim.GetPose(c->_handle, p, r);
        Transform& t = c->GetTransform();
        t.SetPositionAndRotation(p, r);
        // Remember what the transform reads back, so that only a real move counts as one.
        c->_writtenPosition = t.Position();
        c->_writtenRotation = t.Rotation();
    }
}

void PhysicsSystem::DeliverEntries() {
    // Entries stay as they are until the next step, whatever the reactions do.
    const std::vector<TriggerEntry>& entries = _sim.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        TriggerEntry e = entries[i];
        // Both sides hear of the entry. The second call resolves the handles afresh, since
        // reactions to the first may have destroyed either collider.
        Deliver(e.trigger, e.other);
        Deliver(e.other, e.trigger);
    }
}

void PhysicsSystem::Deliver(ColliderHandle to, ColliderHandle from) {
    Collider* self = Resolve(to);
    Collider* other = Resolve(from);
    // A reaction may have switched either side off in the meantime.
    if (!self || !other || !self->IsActiveAndEnabled() || !other->IsActiveAndEnabled()) return;
    if (!_sim.IsEnabled(to) || !_sim.IsEnabled(from)) return;
    SceneObject& o = self->GetSceneObject();
    // A reaction may destroy the other collider, so it is watched through a Ref and checked before
    // each call.
    Ref<Collider> otherRef(other);
    // Components added by a reaction lie past this count and are not called for this entry; the
    // second bound covers a list that shrinks.
    size_t count = o.Components().size();
    for (size_t i = 0; i < count && i < o.Components().size(); ++i) {
        Component* c = o.Components()[i].get();
        if (!c->IsActiveAndEnabled() || !otherRef) continue;
        c->OnTriggerEntry(*otherRef);
    }
}

}  // namespace fc
