#pragma once
// Delayed calls on the world's timed routines. A call tied to a scene object is dropped for good
// once the object is destroyed or deactivated before its time; a tagged call can be cancelled with
// every other call of its tag (`Scheduler::CancelTag`). A wait that is not time-scale dependent
// counts real time, so a paused or slowed game still runs it on time.
#include <string_view>

#include "engine/sched/Scheduler.h"

namespace fc {
class SceneObject;
}

namespace Quarn::Core::Helper {

class CallTiming {
public:
    using Action = fc::Scheduler::Action;

    CallTiming() = delete;

    // Without a world the call cannot be scheduled; the returned id is then empty.
    static fc::RoutineId DelayInvoke(Action action, float delay, const fc::SceneObject& obj, bool timeScaleDependent);
    static fc::RoutineId DelayInvoke(Action action, float delay, std::string_view tag, bool timeScaleDependent);
};

}  // namespace Quarn::Core::Helper
