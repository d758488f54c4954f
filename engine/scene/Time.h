#pragma once
#include <cstdint>

namespace fc {

// Frame time as the components see it. Inside a physics step `deltaTime` is the fixed step.
struct Time {
    float deltaTime = 0;          // scaled
    float unscaledDeltaTime = 0;  // real frame time
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double time = 0;  // scaled seconds since start
    double unscaledTime = 0;
    double fixedTime = 0;
    int64_t frameCount = 0;
    bool inPhysicsStep = false;
};

}  // namespace fc
