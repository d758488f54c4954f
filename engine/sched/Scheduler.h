#pragma once
// Timed routines: each waits a number of seconds and then runs its action once.
//  - Frame channel: the wait counts scaled game time. Slow channel: it counts real time and
//    ignores the time scale; the slow channel ticks every `SlowTickInterval` seconds of real time
//    (0, the default: every frame).
//  - A routine tied to an owner is checked at scheduling and at every tick of its channel; once
//    the owner is destroyed or inactive it stops for good without running, even if the owner
//    becomes active again.
//  - A routine may carry a tag; CancelTag ends every pending routine of that tag at once.
// The wait counts from the frame in which the routine was scheduled: the tick of that same frame
// does not count, so a wait of 0 runs at the next frame's tick. Routines live in a pool: scheduling
// and running them allocates nothing once the pool has grown.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sched/RoutineOwner.h"
#include "engine/tween/InlineFunction.h"

namespace fc {

enum class RoutineChannel : uint8_t { Frame, Slow };

struct RoutineId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const RoutineId&) const = default;
};

class Scheduler {
public:
    using Action = InlineFunction<void(), 48>;

    RoutineId After(float seconds, Action action, RoutineChannel channel = RoutineChannel::Frame);
    RoutineId After(float seconds, Action action, const RoutineOwner& owner,
                    RoutineChannel channel = RoutineChannel::Frame);
    RoutineId After(float seconds, Action action, std::string_view tag, RoutineChannel channel = RoutineChannel::Frame);

    bool IsPending(RoutineId id) const;
    void Cancel(RoutineId id);
    // Returns how many routines were cancelled.
    int CancelTag(std::string_view tag);
    void CancelAll();
    size_t PendingCount() const { return _pending; }

    // Once per frame: the scaled and the real time step of the frame.
    void Tick(float scaledDt, float unscaledDt);

    float SlowTickInterval() const { return _slowInterval; }
    void SetSlowTickInterval(float seconds) { _slowInterval = seconds > 0 ? seconds : 0; }

private:
    struct Routine {
        Action action;
        RoutineOwner owner;
        float wait = 0;
        float elapsed = 0;
        uint32_t generation = 1;
        int tag = -1;
        RoutineChannel channel = RoutineChannel::Frame;
        bool live = false;
        bool armed = false;  // false until the frame it was scheduled in has ended
    };

    RoutineId Add(float seconds, Action action, const RoutineOwner& owner, int tag, RoutineChannel channel);
    void TickChannel(RoutineChannel channel, float dt);
    void End(uint32_t index);
    int TagId(std::string_view tag);

    std::vector<Routine> _routines{1};  // slot 0 unused: a zero id means none
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _retired;
    std::vector<uint32_t> _order;  // live routines in scheduling order
    std::vector<std::string> _tags;
    size_t _pending = 0;
    float _slowInterval = 0;
    float _slowAccumulated = 0;
    bool _ticking = false;
};

}  // namespace fc
