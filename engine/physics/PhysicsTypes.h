#pragma once
// Plain descriptions the physics world is built from, and what its steps and queries hand back.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace fc {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// One collider's shape in its object's local space, before the object's scale.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vec3 centre;
    Vec3 size = Vec3::One();  // box: edge lengths
    float radius = 0.5f;      // sphere and capsule
    float height = 2.0f;      // capsule, along y, caps included
    // Triangle mesh (static only); copied when the shape is built.
    const std::vector<Vec3>* positions = nullptr;
    const std::vector<uint32_t>* indices = nullptr;
};

// Static colliders never move by themselves; kinematic bodies follow the poses pushed to them and
// push dynamic ones aside; dynamic bodies move under forces and gravity.
enum class BodyKind { Static, Kinematic, Dynamic };

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Whether queries see trigger volumes.
enum class QueryTriggers { Collide, Ignore };

struct ColliderDesc {
    ShapeDesc shape;
    bool isTrigger = false;
    int layer = 0;
    // Colliders with the same non-zero owner are parts of one body and never pair with each other.
    uint64_t owner = 0;
    void* user = nullptr;  // handed back through UserData()
    BodyKind body = BodyKind::Static;
    float mass = 1;
    bool useGravity = true;
    float sleepThreshold = 0.005f;  // kinetic energy per unit mass below which a body rests
    bool enabled = true;            // false: made out of the simulation until enabled
};

struct ColliderHandle {
    uint32_t slot = 0;
    uint32_t serial = 0;  // 0 means none
    bool operator==(const ColliderHandle&) const = default;
    explicit operator bool() const { return serial != 0; }
};

// A pair that began to overlap in the last step. `trigger` is a trigger volume; `other` may be one too.
struct TriggerEntry {
    ColliderHandle trigger;
    ColliderHandle other;
};

// What a probe that asks again and again (a fruit's ground probe) remembers between its asks:
// the mesh triangle it touched last, tried first next time. It changes no answer, only how soon
// one is found.
struct OverlapHint {
    ColliderHandle collider;
    int triangle = -1;
};

struct RayHit {
    ColliderHandle collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

}  // namespace fc
