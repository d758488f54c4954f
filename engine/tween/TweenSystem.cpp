#include "engine/tween/TweenSystem.h"

#include <memory>

#include "engine/scene/World.h"

namespace fc {

TweenSystem& TweenSystem::Of(World& world) {
    if (TweenSystem* s = world.GetSystem<TweenSystem>()) return *s;
    TweenSystem* s = world.AddSystem(std::make_unique<TweenSystem>());
    if (world.IsStepping()) s->BeginFrame(world);  // made mid-frame: this frame has begun
    return *s;
}

void TweenSystem::BeforePhysicsStep(World&, float dt) { _tweens.Advance(UpdateKind::Physics, dt, dt); }

void TweenSystem::AfterFrame(World& world) {
    const Time& t = world.GetTime();
    _tweens.Advance(UpdateKind::Frame, t.deltaTime, t.unscaledDeltaTime);
}

}  // namespace fc
