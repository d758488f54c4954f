#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/base/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ColliderSlot.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/QueryCallbacks.h"

namespace fc {

PhysicsWorld::PhysicsWorld(const PhysicsLayers* layers) : _layers(layers ? layers : &PhysicsLayers::Current()) {
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    // Pairs are found once per step, tree against tree, not once per moved collider.
    _broadphase->m_deferedcollide = true;
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world =
        std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
    // The filter is in place before any body is added, so no pair is made without it.
    _filter = std::make_unique<PairFilter>(*this);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Resting static colliders keep their bounds; moved ones are refreshed one by one.
    _world->setForceUpdateAllAabbs(false);
    _world->setGravity(ToBt(_gravity));
    _probeShape = std::make_unique<btSphereShape>(1.0f);
    _probe = std::make_unique<btCollisionObject>();
    _probe->setCollisionShape(_probeShape.get());
    // Colliders carry their slot number here, from 0 up, so -1 marks an object without a slot.
    _probe->setUserIndex(-1);
    // Counts the eight objects made above.
    _creations += 8;
}

PhysicsWorld::~PhysicsWorld() {
    // Members are destroyed in reverse order, so the slots and their bodies go before _world.
    // Without this the Bullet world would still list freed bodies when it is torn down.
    for (ColliderSlot& s : _slots) RemoveFromWorld(s);
}

ColliderSlot* PhysicsWorld::Find(ColliderHandle h) {
    // Destroy sets a slot's serial to 0 and reuse gives it a new one. If slot 3 was freed with
    // serial 7 and reused with serial 12, handle {3, 7} finds nothing.
    if (h.serial == 0 || h.slot >= _slots.size() || _slots[h.slot].serial != h.serial) return nullptr;
    return &_slots[h.slot];
}

const ColliderSlot* PhysicsWorld::Find(ColliderHandle h) const { return const_cast<PhysicsWorld*>(this)->Find(h); }

bool PhysicsWorld::IsValid(ColliderHandle h) const { return Find(h) != nullptr; }

ColliderHandle PhysicsWorld::Create(const ColliderDesc& desc, Vec3 position, Quat rotation, Vec3 scale) {
    uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = uint32_t(_slots.size());
        _slots.emplace_back();
    }
    ColliderSlot& s = _slots[index];
    s = ColliderSlot{};
    s.shape = std::make_unique<ColliderShape>(desc.shape, scale, _creations);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape->Get());
    info.m_angularDamping = 0.05f;
    s.body = std::make_unique<btRigidBody>(info);
    ++_creations;
    ++_live;
    return Fill(index, desc, position, rotation, scale);
}

ColliderHandle PhysicsWorld::Renew(ColliderHandle h, const ColliderDesc& desc, Vec3 position, Quat rotation,
                                   Vec3 scale) {
    ColliderSlot* found = Find(h);
    if (!found || found->shape->Kind() != desc.shape.kind || desc.shape.kind == ShapeKind::Mesh) {
        Destroy(h);
        return Create(desc, position, rotation, scale);
    }
    ColliderSlot& s = *found;
    RemoveFromWorld(s);
    std::unique_ptr<ColliderShape> shape = std::move(s.shape);
    std::unique_ptr<btRigidBody> body = std::move(s.body);
    s = ColliderSlot{};
    s.shape = std::move(shape);
    s.body = std::move(body);
    s.shape->Resize(desc.shape, scale);
    // Made again in place: nothing of the last life's motion, forces or rest is left.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape->Get());
    info.m_angularDamping = 0.05f;
    btRigidBody* b = s.body.get();
    b->~btRigidBody();
    new (b) btRigidBody(info);
    return Fill(h.slot, desc, position, rotation, scale);
}

ColliderHandle PhysicsWorld::Fill(uint32_t index, const ColliderDesc& desc, Vec3 position, Quat rotation, Vec3 scale) {
    ColliderSlot& s = _slots[index];
    s.serial = _nextSerial++;
    s.shapeDesc = desc.shape;
    s.shapeDesc.positions = nullptr;
    s.shapeDesc.indices = nullptr;
    s.isTrigger = desc.isTrigger;
    s.layer = desc.layer;
    s.owner = desc.owner;
    s.user = desc.user;
    s.kind = desc.body;
    s.mass = desc.mass;
    s.useGravity = desc.useGravity;
    s.sleepThreshold = desc.sleepThreshold;
    s.position = position;
    s.rotation = rotation.Normalized();
    s.scale = scale;
    s.enabled = desc.enabled;
    s.body->setUserIndex(int(index));
    ApplyBodyKind(s);
    PlaceBody(s);
    AddToWorld(s);
    return {index, s.serial};
}

void PhysicsWorld::Destroy(ColliderHandle h) {
    ColliderSlot* s = Find(h);
    if (!s) return;
    // The body leaves the world before it is freed, and goes before the shape it points to.
    RemoveFromWorld(*s);
    s->body.reset();
    s->shape.reset();
    s->serial = 0;
    s->user = nullptr;
    _freeSlots.push_back(h.slot);
    --_live;
}

void PhysicsWorld::AddToWorld(ColliderSlot& s) {
    if (s.inWorld || !s.enabled) return;
    _world->addRigidBody(s.body.get(), 1, -1);
    s.inWorld = true;
    List(s);
    ApplyGravity(s);
}

void PhysicsWorld::RemoveFromWorld(ColliderSlot& s) {
    if (!s.inWorld) return;
    _world->removeRigidBody(s.body.get());
    s.inWorld = false;
    Unlist(s);
}

void PhysicsWorld::List(ColliderSlot& s) {
    if (s.layer < 0 || s.layer >= 32) return;
    s.listedLayer = s.layer;
    s.listedResting = s.kind == BodyKind::Static;
    if (s.listedResting)
        _restingByLayer[size_t(s.layer)].push_back(uint32_t(s.body->getUserIndex()));
    else
        ++_movingByLayer[size_t(s.layer)];
}

void PhysicsWorld::Unlist(ColliderSlot& s) {
    if (s.listedLayer < 0) return;
    if (s.listedResting) {
        auto& list = _restingByLayer[size_t(s.listedLayer)];
        auto it = std::find(list.begin(), list.end(), uint32_t(s.body->getUserIndex()));
        if (it != list.end()) list.erase(it);
    } else {
        --_movingByLayer[size_t(s.listedLayer)];
    }
    s.listedLayer = -1;
}

void PhysicsWorld::Rejoin(ColliderSlot& s) {
    if (!s.inWorld) return;
    RemoveFromWorld(s);
    AddToWorld(s);
}

void PhysicsWorld::ApplyBodyKind(ColliderSlot& s) {
    btRigidBody& b = *s.body;
    if (s.kind == BodyKind::Dynamic && s.shape->Kind() == ShapeKind::Mesh) {
        Log::Main().Warning("A triangle-mesh collider cannot be a dynamic body; it stays kinematic");
        s.kind = BodyKind::Kinematic;
    }
    // The old kind's flags are cleared so that none linger after a change. They are written back
    // only after setMassProps, which marks a body of zero mass static; otherwise a kinematic body
    // would end up static too.
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (s.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (s.kind == BodyKind::Dynamic) {
        // Bullet reads a mass of 0 as immovable, so a dynamic body gets at least a tiny one.
        float mass = std::max(s.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        s.shape->Get()->calculateLocalInertia(mass, inertia);
        b.setMassProps(mass, inertia);
        float thin = s.shape->ThinHalfExtent();
        // A step longer than the shape's thin half extent is swept, so fast bodies do not pass
        // through walls. With 0.5 the sweep starts beyond 0.5 units per step and uses a sphere of
        // radius 0.4.
        b.setCcdMotionThreshold(thin);
        b.setCcdSweptSphereRadius(thin * 0.8f);
        // The plain setter is ignored while a body is in DISABLE_DEACTIVATION, so one that was
        // kinematic needs the forced call.
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0);
    } else {
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.setCcdMotionThreshold(0);
        flags |=
            s.kind == BodyKind::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
        // A kinematic body always takes part; a static one rests (and is woken by nothing).
        b.forceActivationState(s.kind == BodyKind::Kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    b.setCollisionFlags(flags);
    b.updateInertiaTensor();
    // Energy per unit mass is v²/2, so the speed is sqrt(2e): the default 0.005 gives sqrt(0.01) =
    // 0.1. The same number bounds linear and angular speed.
    float v = std::sqrt(2.0f * std::max(s.sleepThreshold, 0.0f));
    b.setSleepingThresholds(v, v);
}

void PhysicsWorld::ApplyGravity(ColliderSlot& s) {
    btRigidBody& b = *s.body;
    if (s.kind != BodyKind::Dynamic) return;
    if (s.useGravity) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(ToBt(_gravity));
    } else {
        // The flag also keeps Bullet from restoring world gravity when the body re-enters the
        // world.
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::PlaceBody(ColliderSlot& s) {
    // An unrotated object at (0, 2, 0) with a scaled centre of (0, 1, 0) puts the body at (0, 3,
    // 0).
    btTransform t(ToBt(s.rotation), ToBt(s.position + s.rotation * s.shape->ScaledCentre()));
    btRigidBody& b = *s.body;
    b.setWorldTransform(t);
    // Bullet works out a kinematic body's velocity from the gap between its interpolation
    // transform and its new one. Overwriting the former in the world would make the body seem
    // still to whatever it pushes.
    if (s.kind != BodyKind::Kinematic || !s.inWorld) b.setInterpolationWorldTransform(t);
    if (s.kind == BodyKind::Dynamic) b.activate(true);
    // The world refreshes only active bodies' bounds, so a moved static one would still be found
    // at its old place.
    if (s.inWorld && s.kind == BodyKind::Static) _world->updateSingleAabb(&b);
}

void PhysicsWorld::SetEnabled(ColliderHandle h, bool enabled) {
    ColliderSlot* s = Find(h);
    if (!s || s->enabled == enabled) return;
    s->enabled = enabled;
    if (enabled) {
        // Placed while still outside the world, a kinematic body also has its interpolation
        // transform reset, so a move made while disabled does not count as speed.
        PlaceBody(*s);
        AddToWorld(*s);
    } else {
        RemoveFromWorld(*s);
    }
}

bool PhysicsWorld::IsEnabled(ColliderHandle h) const {
    const ColliderSlot* s = Find(h);
    return s && s->enabled;
}

void* PhysicsWorld::UserData(ColliderHandle h) const {
    const ColliderSlot* s = Find(h);
    return s ? s->user : nullptr;
}

void PhysicsWorld::SetPose(ColliderHandle h, Vec3 position, Quat rotation) {
    ColliderSlot* s = Find(h);
    if (!s) return;
    rotation = rotation.Normalized();
    // The slot stores normalised rotations, so the incoming one is normalised before comparing.
    if (s->position == position && s->rotation == rotation) return;
    s->position = position;
    s->rotation = rotation;
    PlaceBody(*s);
}

void PhysicsWorld::SetScale(ColliderHandle h, Vec3 scale) {
    ColliderSlot* s = Find(h);
    if (!s || !s->shape->Resize(s->shapeDesc, scale)) return;
    s->scale = scale;
    if (s->kind == BodyKind::Dynamic) ApplyBodyKind(*s);  // new inertia
    PlaceBody(*s);
    // PlaceBody refreshes bounds for static bodies only; this covers the other kinds.
    if (s->inWorld) _world->updateSingleAabb(s->body.get());
}

void PhysicsWorld::SetShape(ColliderHandle h, const ShapeDesc& shape) {
    ColliderSlot* s = Find(h);
    if (!s) return;
    if (shape.kind != s->shape->Kind()) {
        Log::Main().Warning("A collider keeps the kind of shape it was made with");
        return;
    }
    // Copied field by field so that the slot's mesh pointers stay null.
    s->shapeDesc.centre = shape.centre;
    s->shapeDesc.size = shape.size;
    s->shapeDesc.radius = shape.radius;
    s->shapeDesc.height = shape.height;
    if (!s->shape->Resize(s->shapeDesc, s->scale)) return;
    if (s->kind == BodyKind::Dynamic) ApplyBodyKind(*s);
    PlaceBody(*s);
    if (s->inWorld) _world->updateSingleAabb(s->body.get());
}

bool PhysicsWorld::GetPose(ColliderHandle h, Vec3& position, Quat& rotation) const {
    const ColliderSlot* s = Find(h);
    if (!s) return false;
    const btTransform& t = s->body->getWorldTransform();
    rotation = FromBt(t.getRotation());
    // Undoes PlaceBody's offset: a body at (0, 3, 0) with centre (0, 1, 0) gives back (0, 2, 0).
    // The rotation must be read first, as it turns the centre.
    position = FromBt(t.getOrigin()) - rotation * s->shape->ScaledCentre();
    return true;
}

void PhysicsWorld::SetTrigger(ColliderHandle h, bool isTrigger) {
    ColliderSlot* s = Find(h);
    if (!s || s->isTrigger == isTrigger) return;
    s->isTrigger = isTrigger;
    // Sets or clears the no-contact flag; rejoining then lets the filter judge the body's pairs
    // again.
    ApplyBodyKind(*s);
    Rejoin(*s);
}

bool PhysicsWorld::IsTrigger(ColliderHandle h) const {
    const ColliderSlot* s = Find(h);
    return s && s->isTrigger;
}

void PhysicsWorld::SetLayer(ColliderHandle h, int layer) {
    ColliderSlot* s = Find(h);
    if (!s || s->layer == layer) return;
    s->layer = layer;
    Rejoin(*s);
}

int PhysicsWorld::Layer(ColliderHandle h) const {
    const ColliderSlot* s = Find(h);
    // -1 lies outside the layer range, so a dead handle cannot pass for layer 0.
    return s ? s->layer : -1;
}

}  // namespace fc
