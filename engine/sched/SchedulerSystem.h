#pragma once
// The world's timed routines, ticked once per frame after the per-frame steps.
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldSystem.h"
#include "engine/sched/Scheduler.h"

namespace fc {

class SchedulerSystem final : public WorldSystem {
public:
    static SchedulerSystem& Of(World& world);
    // The current world's scheduler; null without a world.
    static Scheduler* Current();
    Scheduler& Routines() { return _routines; }

    void AfterFrame(World& world) override;

private:
    Scheduler _routines;
};

// Ties a routine to a scene object: it stops once the object is destroyed (or about to be at the
// end of the frame) or is not active in the hierarchy.
RoutineOwner OwnerOf(const SceneObject& object);

}  // namespace fc
