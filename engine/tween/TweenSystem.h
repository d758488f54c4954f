#pragma once
// The world's tweens: physics-step tweens advance before the components' physics steps, frame
// tweens after the per-frame steps. The shortcut functions use the current world's system, which
// every world installs when it is made.
#include "engine/scene/WorldSystem.h"
#include "engine/tween/TweenManager.h"

namespace fc {

class TweenSystem final : public WorldSystem {
public:
    TweenSystem() { TweenManager::SetCurrent(&_tweens); }

    static TweenSystem& Of(World& world);
    TweenManager& Tweens() { return _tweens; }

    void BeginFrame(World&) override { _tweens.BeginFrame(); }
    void BeforePhysicsStep(World& world, float dt) override;
    void AfterFrame(World& world) override;

private:
    TweenManager _tweens;
};

}  // namespace fc
