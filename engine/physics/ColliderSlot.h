#pragma once
// One collider as the physics world keeps it (physics internals only).
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsTypes.h"

namespace fc {

struct ColliderSlot {
    uint32_t serial = 0;  // 0: free
    std::unique_ptr<ColliderShape> shape;
    std::unique_ptr<btRigidBody> body;  // every collider is a body; static ones have no mass
    ShapeDesc shapeDesc;
    bool isTrigger = false;
    bool enabled = true;
    bool inWorld = false;
    int layer = 0;
    uint64_t owner = 0;
    void* user = nullptr;
    BodyKind kind = BodyKind::Static;
    float mass = 1;
    bool useGravity = true;
    float sleepThreshold = 0.005f;
    // The owning object's pose last placed.
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
    // Where the world's per-layer lists hold it while it is in the simulation (-1: nowhere).
    int listedLayer = -1;
    bool listedResting = false;

    ColliderHandle Handle(uint32_t index) const { return {index, serial}; }
};

}  // namespace fc
