/*
 * Registers a system that gives a world its own Scheduler, and ticks it from AfterFrame with the
 * scaled and the real time step. Routines reach it through Of or Current, and OwnerOf supplies the
 * handle and test that tie them to a scene object.
 */
#include "engine/sched/SchedulerSystem.h"

#include <memory>

#include "engine/scene/World.h"

namespace fc {

FC_REGISTER_WORLD_SYSTEM(SchedulerSystem, SystemOrder::Scheduler);

SchedulerSystem& SchedulerSystem::Of(World& world) {
    if (SchedulerSystem* s = world.GetSystem<SchedulerSystem>()) return *s;
    return *world.AddSystem(std::make_unique<SchedulerSystem>());  // a world made before registration
}

Scheduler* SchedulerSystem::Current() {
    World* w = World::Current();
    return w ? &Of(*w).Routines() : nullptr;
}

void SchedulerSystem::AfterFrame(World& world) {
    const Time& t = world.GetTime();
    _routines.Tick(t.deltaTime, t.unscaledDeltaTime);
}

namespace {
bool SceneObjectActive(const Object& o) {
    // An object of another type counts as inactive, which stops the routine.
    const auto* so = dynamic_cast<const SceneObject*>(&o);
    return so && so->ActiveInHierarchy() && !so->IsDestroyPending();
}
}  // namespace

RoutineOwner OwnerOf(const SceneObject& object) { return {object.GetHandle(), SceneObjectActive}; }

}  // namespace fc
