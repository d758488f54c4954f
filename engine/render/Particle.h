#pragma once
#include "engine/base/Math.h"

namespace fc {

// One live particle, in world space.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    Color color = Color::White();
    float size = 1;
    float age = 0;
    float lifetime = 1;
    // 0 when born, 1 when it dies.
    float Progress() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

}  // namespace fc
