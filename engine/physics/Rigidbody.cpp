/*
 * Holds the settings of a body and forwards them to the simulation through the collider that
 * carries it, _primary. Setters store the value before forwarding it, so it is kept even when
 * there is no collider or physics system yet. Velocity, forces and sleep state are not stored here
 * but go straight to the PhysicsWorld. Enabling or removing the component has PhysicsSystem bind
 * the object's colliders anew.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace fc {

FC_REGISTER_COMPONENT(Rigidbody);

namespace {
// Null when there is no collider or its world has no physics system; callers then skip the
// simulation or return a default.
PhysicsWorld* SimulationOf(const Collider* c) {
    PhysicsSystem* s = c ? PhysicsSystem::Find(c->GetWorld()) : nullptr;
    return s ? &s->Simulation() : nullptr;
}
}  // namespace

ColliderHandle Rigidbody::Body() const { return _primary ? _primary->Handle() : ColliderHandle{}; }

void Rigidbody::SetMass(float mass) {
    _mass = mass;
    if (PhysicsWorld* w = SimulationOf(_primary.Get())) w->SetMass(Body(), mass);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    // Kind() reads this field, so it must be set before the call below.
    _isKinematic = isKinematic;
    if (PhysicsWorld* w = SimulationOf(_primary.Get())) w->SetBodyKind(Body(), Kind());
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (PhysicsWorld* w = SimulationOf(_primary.Get())) w->SetUseGravity(Body(), useGravity);
}

void Rigidbody::SetSleepThreshold(float threshold) {
    _sleepThreshold = threshold;
    if (PhysicsWorld* w = SimulationOf(_primary.Get())) w->SetSleepThreshold(Body(), threshold);
}

Vec3 Rigidbody::Velocity() const {
    PhysicsWorld* w = SimulationOf(_primary.Get());
    return w ? w->Velocity(Body()) : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (PhysicsWorld* w = SimulationOf(_primary.Get())) w->SetVelocity(Body(), velocity);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (PhysicsWorld* w = SimulationOf(_primary.Get())) w->AddForce(Body(), force, mode);
}

bool Rigidbody::IsSleeping() const {
    PhysicsWorld* w = SimulationOf(_primary.Get());
    return w && w->IsSleeping(Body());
}

void Rigidbody::Fields(FieldVisitor& v) {
    v.Field("mass", _mass);
    v.Field("isKinematic", _isKinematic);
    v.Field("useGravity", _useGravity);
    v.Field("sleepThreshold", _sleepThreshold);
}

void Rigidbody::OnEnable() { PhysicsSystem::Of(GetWorld()).RebindBodies(GetSceneObject()); }

void Rigidbody::OnDestroyStep() {
    // Cleared before rebinding, so Body() gives an empty handle from here on.
    _primary = nullptr;
    if (GetSceneObject().IsDestroyPending()) return;  // its colliders go with it
    if (PhysicsSystem* s = PhysicsSystem::Find(GetWorld())) s->RebindBodies(GetSceneObject(), this);
}

}  // namespace fc
