#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"

namespace fc {

namespace {
// In play the simulation holds the poses of the last physics step; the authoring tools move
// objects without stepping, so their queries first bring the colliders up to date.
PhysicsSystem& SystemForQuery(World& world) {
    PhysicsSystem& system = PhysicsSystem::Of(world);
    if (world.IsEditMode()) system.SyncTransforms();
    return system;
}
}  // namespace

Transform* RaycastHit::GetTransform() const { return collider ? &collider->GetTransform() : nullptr; }

// Builds a new vector on each call; the overload that fills `out` lets a frequent caller reuse its
// own.
std::vector<Collider*> Physics::OverlapSphere(World& world, Vec3 centre, float radius, uint32_t mask,
                                              QueryTriggers triggers) {
    std::vector<Collider*> out;
    OverlapSphere(world, centre, radius, mask, out, triggers);
    return out;
}

int Physics::OverlapSphere(World& world, Vec3 centre, float radius, uint32_t mask, std::vector<Collider*>& out,
                           QueryTriggers triggers, OverlapHint* hint) {
    out.clear();
    PhysicsSystem& system = SystemForQuery(world);
    thread_local std::vector<ColliderHandle> handles;
    handles.clear();
    system.Simulation().OverlapSphere(centre, radius, mask, handles, triggers, hint);
    for (ColliderHandle h : handles)
        if (Collider* c = system.Resolve(h)) out.push_back(c);
    return int(out.size());
}

bool Physics::Raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask, RaycastHit& hit,
                      QueryTriggers triggers) {
    PhysicsSystem& system = SystemForQuery(world);
    RayHit h;
    if (!system.Simulation().Raycast(origin, direction, maxDistance, mask, h, triggers)) return false;
    Collider* c = system.Resolve(h.collider);
    // An unresolved handle counts as a miss, with no search for another collider behind it. `hit`
    // is written only past this point, so it keeps its old values whenever the result is false.
    if (!c) return false;
    hit.collider = c;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    return true;
}

}  // namespace fc
