#pragma once
// Small shared types of the tweening facility.
#include <cstdint>

#include "engine/base/Object.h"

namespace fc {

enum class LoopType : uint8_t {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every second loop runs back to the start value
    Incremental,  // every loop continues from where the last one ended
};

// Which step advances a tween.
enum class UpdateKind : uint8_t { Frame, Physics };

enum class RotateMode : uint8_t {
    Shortest,   // the shortest way to the target rotation
    Beyond360,  // Euler angles interpolated as numbers: a 360 turn goes all the way round
};

// What a tween animates. `alive` decides whether the tween may still run (a destroyed object drops
// it quietly); `key` groups tweens for kill-by-target and the "is tweening" test.
struct TweenTarget {
    Handle alive;
    uint64_t key = 0;

    static TweenTarget Of(const Object& o) { return {o.GetHandle(), KeyOf(&o)}; }
    // A plain piece of data (a material, a field) kept alive by its owner object.
    static TweenTarget Of(const void* data, Handle owner) { return {owner, KeyOf(data)}; }
    static uint64_t KeyOf(const void* p) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)); }
};

}  // namespace fc
