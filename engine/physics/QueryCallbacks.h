#pragma once
// Bullet result callbacks for the world's sphere overlaps and ray casts, filtered by layer mask.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace fc {

class PhysicsWorld;

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    // Shapes that just touch overlap: a probe resting on the ground finds it.
    static constexpr btScalar kTouching = 1e-3f;
    OverlapCallback(const PhysicsWorld& world, const btCollisionObject& probe, uint32_t mask, QueryTriggers triggers,
                    std::vector<ColliderHandle>& out);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override;
    int Found() const { return _found; }

private:
    const PhysicsWorld& _world;
    const btCollisionObject& _probe;
    uint32_t _mask;
    QueryTriggers _triggers;
    std::vector<ColliderHandle>& _out;
    size_t _first;
    int _found = 0;
};

// Whether the sphere touches the triangle-mesh collider `mesh` (within OverlapCallback::kTouching),
// each triangle decided exactly as a contact query decides it, but stopping at the first one that
// touches. `supported` is false for a mesh this walk does not read (then nothing is decided).
// `breakingThreshold` is the contact threshold the query's dispatcher would give the pair.
// `triangle` is a triangle to try first (-1: none); it becomes the one that touched.
bool SphereTouchesMesh(const btCollisionObject& mesh, btSphereShape& sphere, const btTransform& sphereWorld,
                       btScalar breakingThreshold, int& triangle, bool& supported);

class RayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const PhysicsWorld& world, const btVector3& from, const btVector3& to, uint32_t mask,
                QueryTriggers triggers)
        : ClosestRayResultCallback(from, to), _world(world), _mask(mask), _triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;

private:
    const PhysicsWorld& _world;
    uint32_t _mask;
    QueryTriggers _triggers;
};

}  // namespace fc
