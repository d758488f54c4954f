#pragma once
// Owns every tween: a pool of slots in fixed blocks (addresses never move), one active list per
// update kind, and the per-target index. Starting and finishing tweens reuses slots, so play
// allocates nothing once the pool has grown to the game's peak.
//
// Safety: a tween whose target object is gone is dropped quietly at its next update; callbacks
// may start, kill or complete any tween (their own included) while tweens are being advanced.
// Tweens started during an advance are first advanced by the next one.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TargetIndex.h"
#include "engine/tween/TweenSlot.h"

namespace fc {

class TweenManager {
public:
    static constexpr uint32_t kNone = TweenSlot::kNone;

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager the shortcut functions use: the latest one made current, else a process-wide one.
    static TweenManager& Current();
    static void SetCurrent(TweenManager* m);

    // Advances every tween of one update kind; each uses the scaled or the real time step.
    void Advance(UpdateKind kind, float scaledDt, float unscaledDt);
    void Advance(UpdateKind kind, float dt) { Advance(kind, dt, dt); }
    // Frame tweens made during a frame start counting with the next frame, so a 0.25 s delayed
    // call made in a per-frame step fires 0.25 s after that frame, never a frame early.
    void BeginFrame() {
        ++_frame;
        _frameOpen = true;
    }

    // New tweens (slot index; the slot's generation makes the handle).
    uint32_t NewValue(const TweenTarget& target, const TweenPlug& plug, ValueMode mode, int components,
                      const float* end, float duration);
    uint32_t NewSequence();
    uint32_t NewInterval(float duration);

    TweenSlot* Find(uint32_t index, uint32_t generation);
    TweenSlot& SlotAt(uint32_t index) { return _blocks[index >> kBlockShift]->slots[index & kBlockMask]; }

    void Kill(uint32_t index, bool complete);
    void SetUpdate(uint32_t index, UpdateKind kind);
    void SetTargetKey(uint32_t index, uint64_t key);
    // Sequence building; false when the child cannot be added (already nested, or the sequence runs).
    bool AddChild(uint32_t sequence, uint32_t child, float at);
    float SequenceLength(uint32_t sequence);
    static float FullDuration(const TweenSlot& s, float length);

    // Kill-by-target costs in proportion to that target's tweens. Returns how many were ended.
    int KillTarget(uint64_t key, bool complete);
    bool IsTweening(uint64_t key);

    size_t ActiveCount() const { return _live; }
    size_t PoolSize() const { return _blocks.size() * kBlockSize; }
    void KillAll();

private:
    uint64_t _frame = 0;
    bool _frameOpen = false;
    static constexpr uint32_t kBlockShift = 8;
    static constexpr uint32_t kBlockSize = 1u << kBlockShift;
    static constexpr uint32_t kBlockMask = kBlockSize - 1;
    struct Block {
        TweenSlot slots[kBlockSize];
        TweenCold cold[kBlockSize];
    };
    struct List {
        std::vector<uint32_t> items;
        size_t holes = 0;
    };
    using ColdFn = TweenCold::Fn TweenCold::*;

    uint32_t Allocate();
    void Release(uint32_t index);
    void Enlist(uint32_t index, UpdateKind kind);
    void Delist(uint32_t index);
    void Index(uint32_t index);
    void Unindex(uint32_t index);
    void Compact(List& list);

    bool StepSimple(TweenSlot& s, double position, Object* target);
    bool Goto(uint32_t index, double position, Object* target);
    bool Start(uint32_t index, Object*& target);
    void ApplyValue(TweenSlot& s, Object* target, float t, int loop);
    bool SeekSequence(uint32_t index, float t, int loop);
    bool SeekChildren(uint32_t index, double timelineTime);
    void RewindChildren(uint32_t index);
    bool Call(uint32_t index, ColdFn fn);
    bool Resolve(TweenSlot& s, Object*& target);
    void CompleteNow(uint32_t index);

    std::vector<std::unique_ptr<Block>> _blocks;
    std::vector<uint32_t> _free;
    List _lists[2];
    TargetIndex _index;
    std::vector<uint32_t> _scratch;
    size_t _live = 0;
    int _depth = 0;
};

}  // namespace fc
