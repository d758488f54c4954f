#pragma once
// Decides, when two colliders' bounds first meet, whether Bullet tracks the pair at all.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace fc {

class PhysicsWorld;

class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : _world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const PhysicsWorld& _world;
};

}  // namespace fc
