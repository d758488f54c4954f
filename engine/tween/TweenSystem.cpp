/*
 * Gives a world its own TweenManager and advances it from the world's physics and frame hooks.
 */
#include "engine/tween/TweenSystem.h"

#include <memory>

#include "engine/scene/World.h"

namespace fc {

FC_REGISTER_WORLD_SYSTEM(TweenSystem, SystemOrder::Tweens);

TweenSystem& TweenSystem::Of(World& world) {
    if (TweenSystem* s = world.GetSystem<TweenSystem>()) return *s;
    return *world.AddSystem(std::make_unique<TweenSystem>());  // a world made before registration
}

// The step serves as both scaled and real time, so ignoring the time scale changes nothing here.
void TweenSystem::BeforePhysicsStep(World&, float dt) { _tweens.Advance(UpdateKind::Physics, dt, dt); }

void TweenSystem::AfterFrame(World& world) {
    const Time& t = world.GetTime();
    _tweens.Advance(UpdateKind::Frame, t.deltaTime, t.unscaledDeltaTime);
}

}  // namespace fc
