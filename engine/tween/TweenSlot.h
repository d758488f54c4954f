#pragma once
// One pooled tween: the hot fields read every update, and the plug that reads and writes its target.
// Internal to the tweening facility; game code holds Tween and Sequence handles instead.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/base/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/TweenTypes.h"

namespace fc {

struct TweenSlot;

enum class TweenKind : uint8_t { Value, Sequence, Interval };
// How a value tween turns its eased fraction into a value.
// Rotations read and write quaternions: Shortest slerps to the target, Euler interpolates the
// angles as numbers (relative and beyond-360 turns), Shake wobbles around the start.
enum class ValueMode : uint8_t { Linear, Shortest, Euler, Punch, Shake, Jump };
enum class SlotState : uint8_t { Free, Live };

// Reads the target's current value into out[0..3]; writes a value to the target.
using TweenCapture = void (*)(TweenSlot& s, Object* target, float* out);
using TweenWrite = void (*)(TweenSlot& s, Object* target, const float* value);

struct TweenPlug {
    TweenCapture capture = nullptr;
    TweenWrite write = nullptr;
    alignas(8) unsigned char data[24] = {};

    template <class T>
    void Set(const T& v) {
        static_assert(sizeof(T) <= sizeof(data) && std::is_trivially_copyable_v<T>);
        std::memcpy(data, &v, sizeof(T));
    }
    template <class T>
    T Get() const {
        static_assert(sizeof(T) <= sizeof(data) && std::is_trivially_copyable_v<T>);
        T v;
        std::memcpy(&v, data, sizeof(T));
        return v;
    }
};

// Callbacks and getter/setter pairs, kept apart from the hot fields.
struct TweenCold {
    using Fn = InlineFunction<void(), 48>;
    Fn onStart, onUpdate, onComplete;
    InlineFunction<void(float*), 48> get;
    InlineFunction<void(const float*), 48> set;
    void Reset() {
        onStart.Reset();
        onUpdate.Reset();
        onComplete.Reset();
        get.Reset();
        set.Reset();
    }
};

struct TweenSlot {
    static constexpr uint32_t kNone = 0xffffffffu;

    double position = 0;  // seconds since the tween was set going, delay included
    float delay = 0;
    float duration = 0;  // one loop; for a sequence, its timeline's length once started
    int32_t loops = 1;   // -1 endless
    int32_t loopIndex = 0;
    float overshoot = kDefaultOvershoot;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    ValueMode mode = ValueMode::Linear;
    TweenKind kind = TweenKind::Value;
    UpdateKind update = UpdateKind::Frame;
    SlotState state = SlotState::Free;
    uint8_t components = 1;
    bool ignoreTimeScale = false;
    bool started = false;
    bool completed = false;
    bool relative = false;
    bool snapping = false;
    bool dropped = false;  // a sequence child whose target is gone
    bool hasStart = false, hasUpdate = false, hasComplete = false;
    bool indexed = false;
    Handle alive;
    float from[4] = {};
    float change[4] = {};  // before the start: the end value (or the offset when relative)
    TweenPlug plug;
    float param[4] = {};  // punch, shake, jump and path settings
    TweenCold* cold = nullptr;

    uint32_t generation = 1;
    uint64_t bornFrame = 0;  // frame it was made in, when made during a frame
    uint32_t listPos = kNone;
    // Sequence links.
    uint32_t parent = kNone;
    uint32_t firstChild = kNone, lastChild = kNone, nextSibling = kNone;
    float seqStart = 0;      // this child's place on its parent's timeline
    float seqLastStart = 0;  // a sequence's last insertion time (joins go there)
    float seqMinLength = 0;  // a sequence's length from intervals
    // Target index links.
    uint64_t targetKey = 0;
    uint32_t targetPrev = kNone, targetNext = kNone;
};

}  // namespace fc
