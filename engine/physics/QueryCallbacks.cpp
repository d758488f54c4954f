/*
 * Filters and collects what Bullet finds during a world query. For each candidate Bullet first
 * asks needsCollision, which hands the layer and trigger rules to PhysicsWorld::QueryAccepts;
 * overlap contacts that pass then arrive in addSingleResult, which turns them into handles in the
 * caller's list.
 */
#include "engine/physics/QueryCallbacks.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace fc {

// _first marks where this query's results begin, so handles already in the list are kept and do
// not count as duplicates.
OverlapCallback::OverlapCallback(const PhysicsWorld& world, const btCollisionObject& probe, uint32_t mask,
                                 QueryTriggers triggers, std::vector<ColliderHandle>& out)
    : _world(world), _probe(probe), _mask(mask), _triggers(triggers), _out(out), _first(out.size()) {}

bool OverlapCallback::needsCollision(btBroadphaseProxy* proxy) const {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o && o != &_probe && _world.QueryAccepts(*o, _mask, _triggers);
}

// Bullet may pass the probe as either object, so the other one is picked by comparing addresses.
btScalar OverlapCallback::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                          const btCollisionObjectWrapper* b, int, int) {
    if (cp.getDistance() > kTouching) return 0;
    const btCollisionObject* other =
        a->getCollisionObject() == &_probe ? b->getCollisionObject() : a->getCollisionObject();
    ColliderHandle h = _world.HandleOf(*other);
    // One collider gives several contact points; list it once.
    if (std::find(_out.begin() + std::ptrdiff_t(_first), _out.end(), h) == _out.end()) {
        _out.push_back(h);
        ++_found;
    }
    return 0;
}

bool RayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o && _world.QueryAccepts(*o, _mask, _triggers);
}

}  // namespace fc
