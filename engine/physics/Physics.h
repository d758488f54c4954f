#pragma once
// The game's physics queries against a world's colliders.
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace fc {

class Collider;
class Transform;
class World;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Transform* GetTransform() const;
};

class Physics {
public:
    static constexpr uint32_t kAllLayers = ~0u;

    // Colliders on the layers of `mask` that overlap the sphere, each once.
    static std::vector<Collider*> OverlapSphere(World& world, Vec3 centre, float radius, uint32_t mask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    // The same into a list kept by the caller (cleared first), for probes that run every frame.
    static int OverlapSphere(World& world, Vec3 centre, float radius, uint32_t mask, std::vector<Collider*>& out,
                             QueryTriggers triggers = QueryTriggers::Collide, OverlapHint* hint = nullptr);
    // The nearest collider on the layers of `mask` along the ray, within `maxDistance`.
    static bool Raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask, RaycastHit& hit,
                        QueryTriggers triggers = QueryTriggers::Collide);
};

}  // namespace fc
