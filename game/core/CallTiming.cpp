/*
 * Puts a delayed action on a scheduler, either owned by a scene object or filed under a tag. The
 * owner form reaches the scheduler through the object's world; the tag form has no object to ask,
 * so it takes the current one, which may be null.
 */
#include "game/core/CallTiming.h"

#include "engine/sched/SchedulerSystem.h"

namespace Quarn::Core::Helper {

namespace {
fc::RoutineChannel ChannelFor(bool timeScaleDependent) {
    return timeScaleDependent ? fc::RoutineChannel::Frame : fc::RoutineChannel::Slow;
}
}  // namespace

fc::RoutineId CallTiming::DelayInvoke(Action action, float delay, const fc::SceneObject& obj, bool timeScaleDependent) {
    fc::Scheduler& routines = fc::SchedulerSystem::Of(obj.GetWorld()).Routines();
    return routines.After(delay, std::move(action), fc::OwnerOf(obj), ChannelFor(timeScaleDependent));
}

fc::RoutineId CallTiming::DelayInvoke(Action action, float delay, std::string_view tag, bool timeScaleDependent) {
    fc::Scheduler* routines = fc::SchedulerSystem::Current();
    if (!routines) return {};
    return routines->After(delay, std::move(action), tag, ChannelFor(timeScaleDependent));
}

}  // namespace Quarn::Core::Helper
