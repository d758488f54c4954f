/*
 * Passes Bullet's broadphase question on to PhysicsWorld::ShouldPair, reading each proxy's client
 * object as a collision object; a proxy without one pairs with nothing.
 */
#include "engine/physics/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/PhysicsWorld.h"

namespace fc {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    return oa && ob && _world.ShouldPair(*oa, *ob);
}

}  // namespace fc
